// Which muxer and stream-info libraries a binding takes, found by the system loader
// in a directory laid out per case, and what it says about them.
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString fullMuxer = QStringLiteral(MUXER_DOUBLE);
const QString defaultsOnlyMuxer = QStringLiteral(DEFAULTS_ONLY_MUXER_DOUBLE);
const QString streamInfo = QStringLiteral(STREAM_INFO_DOUBLE);

const QString uses = QStringLiteral("MPEG-1/2 Multiplexer Dialog uses ");
// What the loader said follows these, in its own words.
const QString cannotLoad = QStringLiteral("MPEG-1/2 Multiplexer Dialog cannot load ");
const QString cannotUse = QStringLiteral("MPEG-1/2 Multiplexer Dialog cannot use ");
const QString local = QStringLiteral("MPEG-1/2 Multiplexer Dialog uses local functionality.\\n");

struct Placement {
    QString fileName;
    QString source;
};

class BindingTest : public ::testing::Test {
protected:
    void place(const QList<Placement>& files) {
        ASSERT_TRUE(libraries.isValid());
        for (const Placement& file : files) {
            ASSERT_TRUE(QFile::copy(file.source, libraries.filePath(file.fileName)));
        }
    }
    ProbeRun probe(const QStringList& actions) {
        ProbeRun run = runProbe(QStringLiteral(BINDING_PROBE), actions,
                                {{{QStringLiteral("LD_LIBRARY_PATH"), libraries.path()}}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return run;
    }

    QTemporaryDir libraries;
};

struct BindingCase {
    const char* name;
    QList<Placement> files;
    QStringList debugLines;
    QString defaults;
    QString check;
    QString mapped;
};

void PrintTo(const BindingCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class BindingCases : public BindingTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BindingCases, TakesTheFirstLibraryFoundOrBothFallbacks) {
    const BindingCase& scenario = GetParam();
    place(scenario.files);
    const ProbeRun run = probe({QStringLiteral("bind")});
    // Expected lines may hold "*" for the loader's own text, which differs by system.
    const QStringList debug = linesWith(run.lines, QStringLiteral("debug: "));
    ASSERT_EQ(debug.size(), scenario.debugLines.size()) << debug.join('|').toStdString();
    for (qsizetype i = 0; i < debug.size(); ++i) {
        QStringList parts = scenario.debugLines[i].split('*');
        for (QString& part : parts) {
            part = QRegularExpression::escape(part);
        }
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))));
        EXPECT_TRUE(pattern.match(debug[i]).hasMatch())
            << debug[i].toStdString() << " against " << scenario.debugLines[i].toStdString();
    }
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("defaults: ")), QStringList{scenario.defaults});
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("check: ")), QStringList{scenario.check});
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("mapped:")), QStringList{scenario.mapped});
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BindingCases,
    ::testing::Values(
        BindingCase{"BothUnderFirstNames",
                    {{"ov_mux_mp2.so", fullMuxer}, {"ov_mfimport.so", streamInfo}},
                    {uses + "ov_mux_mp2.so", uses + "ov_mfimport.so"},
                    "library",
                    "library",
                    " ov_mfimport.so ov_mux_mp2.so"},
        BindingCase{"FirstNamesWinOverSecondNames",
                    {{"ov_mux_mp2.so", fullMuxer},
                     {"ov_mpgmux.so", fullMuxer},
                     {"ov_mfimport.so", streamInfo},
                     {"ov_mpegin.so", streamInfo}},
                    {uses + "ov_mux_mp2.so", uses + "ov_mfimport.so"},
                    "library",
                    "library",
                    " ov_mfimport.so ov_mux_mp2.so"},
        BindingCase{"SecondNamesOnly",
                    {{"ov_mpgmux.so", fullMuxer}, {"ov_mpegin.so", streamInfo}},
                    {uses + "ov_mpgmux.so", uses + "ov_mpegin.so"},
                    "library",
                    "library",
                    " ov_mpegin.so ov_mpgmux.so"},
        BindingCase{"NoLibraries", {}, {local}, "local", "local", ""},
        // Half a muxer library is not used at all, but stays loaded for the call.
        BindingCase{"MuxerWithDefaultsOnly",
                    {{"ov_mux_mp2.so", defaultsOnlyMuxer}},
                    {uses + "ov_mux_mp2.so",
                     cannotUse + "ov_mux_mp2.so: *mpegOutMP2MuxChkSettings*", local},
                    "local",
                    "local",
                    " ov_mux_mp2.so"},
        // A file of the right name that is no library counts as absent.
        BindingCase{"MuxerFileThatIsNoLibrary",
                    {{"ov_mux_mp2.so", QStringLiteral(NOT_A_LIBRARY)}, {"ov_mpgmux.so", fullMuxer}},
                    {cannotLoad + "ov_mux_mp2: *ov_mux_mp2.so*", uses + "ov_mpgmux.so"},
                    "library",
                    "library",
                    " ov_mpgmux.so"}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST_F(BindingTest, ReleaseUnloadsBothLibraries) {
    place({{"ov_mux_mp2.so", fullMuxer}, {"ov_mfimport.so", streamInfo}});
    const ProbeRun run = probe({QStringLiteral("bind"), QStringLiteral("release")});
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("released: ")), QStringList{"yes"});
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("mapped:")),
              (QStringList{" ov_mfimport.so ov_mux_mp2.so", ""}));
}

TEST_F(BindingTest, RebindingReleasesTheFirstAndFallsBackWhenTheLibraryIsGone) {
    place({{"ov_mux_mp2.so", fullMuxer}, {"ov_mfimport.so", streamInfo}});
    const ProbeRun run = probe({QStringLiteral("bind"), QStringLiteral("remove"),
                                libraries.filePath("ov_mux_mp2.so"), QStringLiteral("bind")});
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("defaults: ")),
              (QStringList{"library", "local"}));
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("check: ")), (QStringList{"library", "local"}));
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("mapped:")),
              (QStringList{" ov_mfimport.so ov_mux_mp2.so", " ov_mfimport.so"}));
    EXPECT_EQ(linesWith(run.lines, QStringLiteral("debug: ")),
              (QStringList{uses + "ov_mux_mp2.so", uses + "ov_mfimport.so", local,
                           uses + "ov_mfimport.so"}));
}

} // namespace
