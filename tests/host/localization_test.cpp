// Which translation file and which localization library a German, Japanese or other
// user gets, searched for in library paths laid out per case.
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Lays out numbered directories with chosen files, passes them to the localization probe as Qt's
// plugin path and compares what the probe found. The fixture builds the directories, starts the
// probe and strips the temporary root from its output, so that expectations can name a directory
// by its index. What the library double was told comes back through a record file, not through the
// probe's output.
const QString localize = QStringLiteral("gui_mp2m_localize.so");

// One library path: file name in it -> file copied there.
using Directory = QList<QPair<QString, QString>>;

const QPair<QString, QString> germanFile{"gui_mp2m_de.qm", QStringLiteral(QM_DE)};
const QPair<QString, QString> japaneseFile{"gui_mp2m_jp.qm", QStringLiteral(QM_JP)};
const QPair<QString, QString> isoJapaneseFile{"gui_mp2m_ja.qm", QStringLiteral(QM_JA)};
const QPair<QString, QString> shortenedFile{"gui_mp2m.qm", QStringLiteral(QM_GENERIC)};
// Has to stay below localize, which it copies: objects at namespace scope in one file are
// initialised from top to bottom.
const QPair<QString, QString> localizeLibrary{localize, QStringLiteral(LOCALIZE_DOUBLE)};

// The cases fill this by position, so the order of the fields matters.
struct Outcome {
    QString translation; // "<index>/<file>" or "none"
    QString text;
    QString library; // index of the directory or "none"
    QString entries;
    QStringList mapped; // indexes of directories
    QString languages;  // what the library was set to, one line per call
};

class LocalizationTest : public ::testing::Test {
protected:
    // The directories are named 0, 1 and so on in search order. It returns void because the ASSERT
    // macros leave a function with a plain return.
    void layOut(const QList<Directory>& layout) {
        ASSERT_TRUE(scratch.isValid());
        QStringList paths;
        for (int i = 0; i < layout.size(); ++i) {
            const QString path = scratch.filePath(QString::number(i));
            ASSERT_TRUE(QDir().mkpath(path));
            for (const auto& [name, source] : layout[i]) {
                ASSERT_TRUE(QFile::copy(source, path + '/' + name));
            }
            paths << path;
        }
        // The colon is the separator Qt expects in QT_PLUGIN_PATH on Unix.
        pluginPath = paths.join(':');
    }

    // The rounds all run in one child process, so a later round sees whatever an earlier one left
    // behind. LC_ALL and LC_MESSAGES are removed so that lang decides.
    ProbeRun probe(const QString& lang, int rounds) {
        ProbeEnvironment environment{{{"LANG", lang},
                                      {"QT_PLUGIN_PATH", pluginPath},
                                      {"QT_QPA_PLATFORM", "offscreen"},
                                      {"LOCALIZE_DOUBLE_RECORD", recordPath()}},
                                     {"LC_ALL", "LC_MESSAGES"}};
        ProbeRun run =
            runProbe(QStringLiteral(LOCALIZATION_PROBE), {QString::number(rounds)}, environment);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return run;
    }

    // Directory paths in the probe's output become their index.
    QString relative(QString text) const {
        // Qt reports its library paths with symbolic links resolved; if the temporary directory is
        // reached through a link, the plain path would not match. With the slash included,
        // root/0/gui_mp2m_de.qm becomes 0/gui_mp2m_de.qm.
        const QString root = QDir(scratch.path()).canonicalPath() + '/';
        return text.replace(root, QString());
    }
    QStringList relative(const QStringList& lines) const {
        QStringList result;
        for (const QString& line : lines) {
            result << relative(line);
        }
        return result;
    }

    QString recordPath() const { return scratch.filePath("languages"); }
    // No record file gives an empty string, which is what the cases expect when the library is not
    // called.
    QString languagesSet() const {
        QFile record(recordPath());
        return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()) : QString();
    }

    QTemporaryDir scratch;
    QString pluginPath;
};

struct LocalizationCase {
    const char* name;
    QString lang;
    QList<Directory> layout;
    Outcome expected;
};

void PrintTo(const LocalizationCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Adds only the parameter interface, because TestWithParam would bring in a second Test base
// beside the one from LocalizationTest.
class LocalizationCases : public LocalizationTest,
                          public ::testing::WithParamInterface<LocalizationCase> {};

TEST_P(LocalizationCases, FindsTranslationAndLibraryWhereExpected) {
    const LocalizationCase& scenario = GetParam();
    layOut(scenario.layout);
    const ProbeRun run = probe(scenario.lang, 1);
    const Outcome& expected = scenario.expected;
    EXPECT_EQ(relative(linesWith(run.lines, "translation: ")), QStringList{expected.translation});
    EXPECT_EQ(linesWith(run.lines, "text: "), QStringList{expected.text});
    // An index such as 0 becomes 0/gui_mp2m_localize.so, while none is compared as it stands.
    const QString library = expected.library == "none" ? "none" : expected.library + '/' + localize;
    EXPECT_EQ(relative(linesWith(run.lines, "library: ")), QStringList{library});
    EXPECT_EQ(linesWith(run.lines, "entries: "), QStringList{expected.entries});
    QStringList mapped;
    for (const QString& index : expected.mapped) {
        mapped << index + '/' + localize;
    }
    // Checked apart from the library's file name, since a handle can carry a name without anything
    // being mapped.
    EXPECT_EQ(relative(linesWith(run.lines, "mapped: ")), mapped);
    EXPECT_EQ(languagesSet(), expected.languages);
}

// The text is the source string itself, which translate() returns when no translator knows it.
const Outcome nothing{"none", "greeting", "none", "- -", {}, ""};

// The recorded number is the primary language, the low ten bits of the id: Swiss German 0x0807
// gives 7 like German, Japanese 0x0411 gives 17. In FirstPathWinsAndOnlyItIsSearchedForTheLibrary
// the translation comes from directory 0, so the handle names a library there; none exists, and
// the entries stay empty and nothing is mapped although directory 1 has one.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocalizationCases,
    ::testing::Values(
        LocalizationCase{
            "German",
            "de_DE.UTF-8",
            {{germanFile, japaneseFile, localizeLibrary}},
            {"0/gui_mp2m_de.qm", "greeting-de", "0", "convert language", {"0"}, "7\n"}},
        LocalizationCase{
            "SwissGermanCountsAsGerman",
            "de_CH.UTF-8",
            {{germanFile, localizeLibrary}},
            {"0/gui_mp2m_de.qm", "greeting-de", "0", "convert language", {"0"}, "7\n"}},
        LocalizationCase{
            "JapaneseWantsJpNeverJa",
            "ja_JP.UTF-8",
            {{isoJapaneseFile, localizeLibrary}, {japaneseFile, localizeLibrary}},
            {"1/gui_mp2m_jp.qm", "greeting-jp", "1", "convert language", {"1"}, "17\n"}},
        LocalizationCase{"EnglishSearchesNothing",
                         "en_US.UTF-8",
                         {{germanFile, japaneseFile, shortenedFile, localizeLibrary}},
                         nothing},
        LocalizationCase{"FrenchSearchesNothing",
                         "fr_FR.UTF-8",
                         {{germanFile, japaneseFile, shortenedFile, localizeLibrary}},
                         nothing},
        LocalizationCase{"FirstPathWinsAndOnlyItIsSearchedForTheLibrary",
                         "de_DE.UTF-8",
                         {{germanFile}, {germanFile, localizeLibrary}},
                         {"0/gui_mp2m_de.qm", "greeting-de", "0", "- -", {}, ""}},
        LocalizationCase{
            "ShortenedNameServesGerman",
            "de_DE.UTF-8",
            {{shortenedFile, localizeLibrary}},
            {"0/gui_mp2m.qm", "greeting-generic", "0", "convert language", {"0"}, "7\n"}},
        LocalizationCase{"LibraryWithoutTranslationStaysUnloaded",
                         "de_DE.UTF-8",
                         {{isoJapaneseFile, localizeLibrary}},
                         nothing}),
    [](const ::testing::TestParamInfo<LocalizationCase>& info) {
        return std::string(info.param.name);
    });

// Two rounds in one process: the second must find the same files after the first has released the
// library.
TEST_F(LocalizationTest, EveryCallLoadsAgainWithAFreshLibraryHandle) {
    layOut({{germanFile, localizeLibrary}});
    const ProbeRun run = probe("de_DE.UTF-8", 2);
    EXPECT_EQ(relative(linesWith(run.lines, "translation: ")),
              (QStringList{"0/gui_mp2m_de.qm", "0/gui_mp2m_de.qm"}));
    EXPECT_EQ(relative(linesWith(run.lines, "library: ")),
              (QStringList{"0/" + localize, "0/" + localize}));
    EXPECT_EQ(linesWith(run.lines, "released: "), (QStringList{"yes", "yes"}));
    // The second 7 shows that the language is set again in round two and not just remembered from
    // round one.
    EXPECT_EQ(languagesSet(), "7\n7\n");
}

} // namespace
