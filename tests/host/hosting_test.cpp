// Dialog calls in processes of their own, on the offscreen platform or without any
// display, with a stand-in dialog that accepts or rejects itself.
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QTemporaryDir>
#include <clocale>

namespace {

// Runs the probe program in a child process for each scenario and compares the labelled lines it
// prints with expected values. hostingProbe completes the environment, starts the child and checks
// that it ended with exit code 0; the tests then pick lines by prefix and compare whole lists, so
// a missing, extra or reordered line fails too. A process per scenario keeps one case's
// application, locale and variables out of the next. Across the scenarios a rejected dialog yields
// 1001, an accepted one 1000, and a call that shows no dialog 1.
const QStringList noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Takes the environment by value, so the defaults go into a copy and a scenario's own LANG or
// platform wins over them. The checks are EXPECT rather than ASSERT because ASSERT cannot be used
// in a function that returns a value; after a failure the caller still gets the output to compare.
ProbeRun hostingProbe(const QStringList& arguments, ProbeEnvironment environment = {}) {
    if (!environment.set.contains("LANG")) {
        environment.set.insert("LANG", "C");
    }
    // LC_ALL and LC_MESSAGES outrank LANG, so an inherited value would defeat the LANG chosen
    // above.
    environment.unset << "LC_ALL"
                      << "LC_MESSAGES"
                      << "LD_LIBRARY_PATH";
    // Both lists count: a case that unsets the variable, as noDisplay does, wants Qt to choose by
    // itself, and an offscreen default would let its dialog open.
    if (!environment.unset.contains("QT_QPA_PLATFORM") &&
        !environment.set.contains("QT_QPA_PLATFORM")) {
        environment.set.insert("QT_QPA_PLATFORM", "offscreen");
    }
    ProbeRun run = runProbe(QStringLiteral(HOSTING_PROBE), arguments, environment);
    EXPECT_TRUE(run.finished);
    // The child's error output goes into the failure message, as it is otherwise lost with the
    // process.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return run;
}

TEST(Hosting, RefusesNullSettingsBeforeBinding) {
    const ProbeRun run = hostingProbe({"null-settings"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1"});
    // Refusal has to come early: the probe must report that nothing was bound, not just that no
    // dialog appeared.
    EXPECT_EQ(linesWith(run.lines, "bound: "), QStringList{"no"});
    EXPECT_EQ(linesWith(run.lines, "dialogs: "), QStringList{"0"});
}

TEST(Hosting, HostApplicationModeWithoutApplicationShowsNothing) {
    const ProbeRun run = hostingProbe({"host-null"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1"});
    EXPECT_EQ(linesWith(run.lines, "record: "), QStringList{"unchanged"});
    EXPECT_EQ(linesWith(run.lines, "dialogs: "), QStringList{"0"});
}

TEST(Hosting, HostApplicationModeRefusesAHostThatIsNotTheApplication) {
    const ProbeRun run = hostingProbe({"host-not-application"});
    // Two results mean two calls, both refused. The list stands in parentheses because the
    // preprocessor would take the comma between its braces for a new macro argument.
    EXPECT_EQ(linesWith(run.lines, "result: "), (QStringList{"1", "1"}));
    EXPECT_EQ(linesWith(run.lines, "record: "), (QStringList{"unchanged", "unchanged"}));
    EXPECT_EQ(linesWith(run.lines, "dialogs: "), QStringList{"0"});
}

// The name becomes part of the test's name, so it may hold only letters and digits. The
// environment is written as the variables to set, then the names to unset.
struct DeclineCase {
    const char* name;
    QStringList arguments;
    ProbeEnvironment environment;
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const DeclineCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class OwnApplicationDeclines : public ::testing::TestWithParam<DeclineCase> {};

// Qt would abort the host's process or misbehave; the host gets 1 and lives on.
TEST_P(OwnApplicationDeclines, WithResultOneAndNoWindow) {
    const ProbeRun run = hostingProbe(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1"});
    EXPECT_EQ(linesWith(run.lines, "record: "), QStringList{"unchanged"});
    // A declined call must also let go of what it loaded on the way to declining.
    EXPECT_EQ(linesWith(run.lines, "libraries: "), QStringList{"released"});
    EXPECT_EQ(linesWith(run.lines, "dialogs: "), QStringList{"0"});
}

// NoDisplayAtAll sets nothing and removes all three names in noDisplay. The Wayland cases that
// name wayland-0 also point XDG_RUNTIME_DIR at a missing directory, since the socket is looked up
// there and a developer's running compositor would otherwise answer. ApplicationAlreadyExists
// passes an empty environment and so gets the offscreen platform: there the existing application,
// not the display, is the reason to decline.
INSTANTIATE_TEST_SUITE_P(
    Situations, OwnApplicationDeclines,
    ::testing::Values(DeclineCase{"NoDisplayAtAll", {"own", "accept"}, {{}, noDisplay}},
                      DeclineCase{"UnreachableXServer",
                                  {"own", "accept"},
                                  {{{"DISPLAY", ":4093"}}, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}}},
                      DeclineCase{"XcbChosenWithoutDisplay",
                                  {"own", "accept"},
                                  {{{"QT_QPA_PLATFORM", "xcb"}}, {"DISPLAY", "WAYLAND_DISPLAY"}}},
                      // Wayland only counts with its plugin and a compositor that answers.
                      DeclineCase{"StaleWaylandVariableWithoutX",
                                  {"own", "accept"},
                                  {{{"WAYLAND_DISPLAY", "wayland-0"},
                                    {"XDG_RUNTIME_DIR", "/nonexistent-runtime"}},
                                   {"DISPLAY", "QT_QPA_PLATFORM"}}},
                      DeclineCase{
                          "WaylandChosenWithoutCompositor",
                          {"own", "accept"},
                          {{{"QT_QPA_PLATFORM", "wayland"}}, {"DISPLAY", "WAYLAND_DISPLAY"}}},
                      DeclineCase{"PlatformListOfWhichNoneAnswers",
                                  {"own", "accept"},
                                  {{{"QT_QPA_PLATFORM", "wayland;xcb"},
                                    {"WAYLAND_DISPLAY", "wayland-0"},
                                    {"XDG_RUNTIME_DIR", "/nonexistent-runtime"}},
                                   {"DISPLAY"}}},
                      DeclineCase{"ApplicationAlreadyExists", {"within-application"}, {}}),
    [](const ::testing::TestParamInfo<DeclineCase>& info) { return std::string(info.param.name); });

// Qt's application sets the C locale from the environment (setlocale(LC_ALL, "")); a host
// that printed 1.5 must not print 1,5 after the call, nor read "2.5" as 2.
TEST(Hosting, OwnApplicationLeavesTheHostsLocaleSignalsAndEnvironmentAsTheyWere) {
    // Asks only whether the locale is installed; without it the child would stay in C and the test
    // would pass without proving anything.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/install-deps.sh "
                        "generates it)";
    }
    // The locale belongs to the whole process, so the trial above must not leak into tests that
    // run later.
    std::setlocale(LC_ALL, "C");
    ProbeEnvironment environment;
    // With this in the child's environment, setlocale(LC_ALL, "") would switch to the decimal
    // comma. hostingProbe keeps it, because LANG is already set.
    environment.set.insert("LANG", "de_DE.UTF-8");
    const ProbeRun run = hostingProbe({"own-state", "reject", "accept"}, environment);
    const QStringList before = linesWith(run.lines, "before: ");
    // Must be fatal, since before[0] is read next.
    ASSERT_EQ(before.size(), 1);
    // Shows that the probe really started in the C locale; had it started in German, equal lines
    // before and after would prove nothing. Only the start is compared because the rest of the
    // line varies with the process.
    EXPECT_TRUE(before[0].startsWith("printf 1.5 strtod 2.5 C C C C C de_DE.UTF-8"))
        << before[0].toStdString();
    EXPECT_EQ(linesWith(run.lines, "after: "), before);
    EXPECT_EQ(linesWith(run.lines, "result: "), (QStringList{"1001", "1000"}));
}

// Each argument after the scenario name is one call, so reject and accept give 1001 then 1000, and
// only the accepted call changes the record. The second call succeeds only if the first left no
// application behind.
TEST(Hosting, TwoOwnApplicationCallsInARowEachCleanUp) {
    const ProbeRun run = hostingProbe({"own", "reject", "accept"});
    EXPECT_EQ(linesWith(run.lines, "result: "), (QStringList{"1001", "1000"}));
    EXPECT_EQ(linesWith(run.lines, "record: "), (QStringList{"unchanged", "changed"}));
    EXPECT_EQ(linesWith(run.lines, "application: "), (QStringList{"none", "none"}));
    EXPECT_EQ(linesWith(run.lines, "libraries: "), (QStringList{"released", "released"}));
    EXPECT_EQ(linesWith(run.lines, "active: "), (QStringList{"yes", "yes"}));
    EXPECT_EQ(linesWith(run.lines, "parent: "), (QStringList{"none", "none"}));
}

// Where the platform has no foreign windows the window id is ignored.
TEST(Hosting, OwnApplicationIgnoresAWindowItCannotWrap) {
    const ProbeRun run = hostingProbe({"own-with-window", "0x1234", "reject"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1001"});
    EXPECT_EQ(linesWith(run.lines, "record: "), QStringList{"unchanged"});
    EXPECT_EQ(linesWith(run.lines, "parent: "), QStringList{"none"});
}

// The counterpart of the own-application runs: here the application must be alive after each call,
// as the module may not destroy one it did not create.
TEST(Hosting, HostApplicationModeUsesAndKeepsTheHostsApplication) {
    const ProbeRun run = hostingProbe({"host-app", "reject", "accept"});
    EXPECT_EQ(linesWith(run.lines, "result: "), (QStringList{"1001", "1000"}));
    EXPECT_EQ(linesWith(run.lines, "record: "), (QStringList{"unchanged", "changed"}));
    EXPECT_EQ(linesWith(run.lines, "application: "), (QStringList{"alive", "alive"}));
    EXPECT_EQ(linesWith(run.lines, "libraries: "), (QStringList{"released", "released"}));
    // No active window: the dialog has no parent and becomes the active window.
    EXPECT_EQ(linesWith(run.lines, "parent: "), (QStringList{"none", "none"}));
    EXPECT_EQ(linesWith(run.lines, "active: "), (QStringList{"yes", "yes"}));
}

TEST(Hosting, HostApplicationModeParentsTheDialogOnTheActiveWindow) {
    const ProbeRun run = hostingProbe({"host-app-active", "accept"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1000"});
    EXPECT_EQ(linesWith(run.lines, "parent: "), QStringList{"mainWindow"});
}

// No window is active (as on a Wayland compositor that does not say): the dialog still
// stands over the host's visible window rather than at the screen's corner.
TEST(Hosting, HostApplicationModeFindsTheHostsWindowWithoutAnActiveOne) {
    const ProbeRun run = hostingProbe({"host-app-shown", "accept"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1000"});
    EXPECT_EQ(linesWith(run.lines, "parent: "), QStringList{"mainWindow"});
}

// The module's own application has a name of its own for screen readers and window
// managers, and the host finds the name it gave its process afterwards.
TEST(Hosting, OwnApplicationIsNamedAndGivesTheHostsNameBack) {
    const ProbeRun run = hostingProbe({"own-named", "reject", "accept"});
    EXPECT_EQ(linesWith(run.lines, "application-name: "),
              (QStringList{"Orvelle MPEG-1/2 Multiplexer", "Orvelle MPEG-1/2 Multiplexer"}));
    EXPECT_EQ(linesWith(run.lines, "application-name-after: "),
              (QStringList{"host's own name", "host's own name"}));
}

// Localization comes after the application exists, and its library is let go at the end.
TEST(Hosting, GermanCallsAreTranslatedAndReleaseTheLocalizationLibrary) {
    for (const char* scenario : {"own", "host-app"}) {
        // Made anew in each pass, so the second scenario starts with an empty record and cannot
        // inherit lines from the first.
        QTemporaryDir libraryPath;
        ASSERT_TRUE(libraryPath.isValid());
        ASSERT_TRUE(QFile::copy(QM_DE, libraryPath.filePath("gui_mp2m_de.qm")));
        ASSERT_TRUE(QFile::copy(LOCALIZE_DOUBLE, libraryPath.filePath("gui_mp2m_localize.so")));
        const QString record = libraryPath.filePath("languages");
        // QT_PLUGIN_PATH puts the directory among Qt's library paths, where the translation and
        // the library are looked for; the last variable tells the library double where to write.
        const ProbeRun run =
            hostingProbe({scenario, "reject", "accept"}, {{{"LANG", "de_DE.UTF-8"},
                                                           {"QT_PLUGIN_PATH", libraryPath.path()},
                                                           {"LOCALIZE_DOUBLE_RECORD", record}},
                                                          {}});
        EXPECT_EQ(linesWith(run.lines, "text: "), (QStringList{"greeting-de", "greeting-de"}))
            << scenario;
        EXPECT_EQ(linesWith(run.lines, "libraries: "), (QStringList{"released", "released"}))
            << scenario;
        QFile languages(record);
        ASSERT_TRUE(languages.open(QIODevice::ReadOnly)) << scenario;
        // One line per call. 7 is the primary language in the id 0x0407, its low ten bits: 0x0407
        // & 0x3FF = 7.
        EXPECT_EQ(languages.readAll(), "7\n7\n") << scenario;
    }
}

} // namespace
