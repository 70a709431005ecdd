// The Qt host program with the real module and dialog, in host application mode:
// OK saves the file, Cancel leaves it byte for byte alone.
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A DVD record whose file lacks one of the 20 keys: a save through the module adds it.
const QByteArray settingsWithoutOneKey = "[MP2M Settings]\n"
                                         "mplex_type = 4\n"
                                         "sectors_delay = 0\n"
                                         "video_delay_ms = 0\n"
                                         "audio_delay_ms = 0\n"
                                         "sector_size = 2048\n"
                                         "packets_per_pack = 1\n"
                                         "extra_padding_packs = 0\n"
                                         "user_mux_rate_bps = 10080000\n"
                                         "vcd_audio_pad = 0\n"
                                         "align_sequence_headers = 1\n"
                                         "put_private2 = 1\n"
                                         "frame_timestamps = 2\n"
                                         "VBR_multiplex = 1\n"
                                         "mux_SVCD_scan_offsets = 0\n"
                                         "max_file_size = 0\n"
                                         "feature_flags = 0\n"
                                         "reset_clocks = 0\n"
                                         "write_pec = 0\n"
                                         "write_end_codes = 0\n";

class QtHostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settingsWithoutOneKey);
    }
    QString settingsPath() const { return scratch.filePath("dvd.cfg"); }
    QByteArray settingsFile() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    ProbeRun program(const QStringList& arguments) const {
        // The program remembers its folders and settings under XDG_CONFIG_HOME.
        return runProbe(QStringLiteral(QT_HOST_PROGRAM), arguments,
                        {{{"QT_QPA_PLATFORM", "offscreen"},
                          {"LANG", "C"},
                          {"XDG_CONFIG_HOME", scratch.filePath("config")}},
                         {"LC_ALL", "LC_MESSAGES"}});
    }

    QTemporaryDir scratch;
};

TEST_F(QtHostProgram, OkSavesTheEditedFile) {
    const ProbeRun run = program({"--auto-accept-after", "100", settingsPath()});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, QStringList{"dialog result 1000"}) << run.errors.toStdString();
    EXPECT_TRUE(settingsFile().contains("set_broken_link")) << settingsFile().toStdString();
}

TEST_F(QtHostProgram, CancelLeavesTheFileAlone) {
    const ProbeRun run = program({"--auto-reject-after", "100", settingsPath()});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, QStringList{"dialog result 1001"});
    EXPECT_EQ(settingsFile(), settingsWithoutOneKey);
}

TEST_F(QtHostProgram, SaysWhenTheModuleCannotBeLoaded) {
    const ProbeRun run = program({"--module", scratch.filePath("gui_mp2m.so"),
                                  "--auto-accept-after", "100", settingsPath()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("gui_mp2m.so")) << run.errors.toStdString();
    EXPECT_EQ(settingsFile(), settingsWithoutOneKey);
}

TEST_F(QtHostProgram, RefusesAModulePathThatIsNotAFileInsteadOfWaiting) {
    const QString fifo = scratch.filePath("gui_mp2m.so");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ProbeRun run = program({"--module", fifo, "--auto-accept-after", "100", settingsPath()});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("not a regular file")) << run.errors.toStdString();
}

TEST_F(QtHostProgram, SaysWhenThereIsNoDisplayInsteadOfAborting) {
    const ProbeRun run =
        runProbe(QStringLiteral(QT_HOST_PROGRAM), {"--auto-accept-after", "100", settingsPath()},
                 {{{"XDG_CONFIG_HOME", scratch.filePath("config")}},
                  {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.errors.contains("no display")) << run.errors.toStdString();
    EXPECT_EQ(settingsFile(), settingsWithoutOneKey);
}

} // namespace
