/*
 * Replaces the muxer and the user for the dialog's tests. While a FakeMuxer lives, the muxer's
 * function pointers lead to the fakes here, which find it through activeMuxer, count the calls and
 * send its scripted messages through the callbacks they resolve. ScriptedPrompts registers itself
 * in the same way to answer file choices and questions and note what was asked. The rest supplies
 * settings records with known values, reads the info window back as text and colour, and builds a
 * dark palette.
 */
#include "dialog_test_support.h"

#include "core/module_services.h"
#include "dialog/core_services.h"
#include "host/companion_binding.h"

#include <mp2m/mp2m_companion.h>

#include <QTextBlock>
#include <QTextEdit>

#include <cstring>

using namespace host;

namespace {

// Plain function pointers carry no object, so the fakes reach their FakeMuxer through this. It is
// null whenever none lives.
FakeMuxer* activeMuxer = nullptr;

// The dialog's Load and Save reach the core through what the core lends it for a
// dialog call; the tests build the dialog directly, so they lend it the core's own.
const Mp2mCoreServices coreServices = {MP2MConfigLoad, MP2MConfigSave,
                                       core::settingsFileLastStatus};
// The comma operator drops the call's own result and yields true, so initialising this constant is
// what makes the call. The table has static storage, so its address stays valid.
const bool coreLent = (setCoreServices(&coreServices), true);

void printAll(Mp2mNameResolver resolve, const char* name, const QStringList& messages) {
    auto print = reinterpret_cast<Mp2mPrintfFn>(resolve(name));
    for (const QString& message : messages) {
        // Passing the message as an argument of "%s" keeps a percent sign in it from being read as
        // a format.
        print("%s", message.toUtf8().constData());
    }
}

int32_t fakeCheck(Mp2mNameResolver resolve, MuxerSettings* settings, intptr_t, intptr_t) {
    FakeMuxer& muxer = *activeMuxer;
    ++muxer.checks;
    muxer.lastCheckedType = settings->mplex_type;
    // The resolver is expected not to know these names; one it does resolve is noted for the test
    // to see.
    for (const char* name : {"mpegOutMP2MuxAlloc", "log_printf"}) {
        if (resolve(name)) {
            muxer.unknownCallbacks << QString::fromLatin1(name);
        }
    }
    printAll(resolve, MP2M_CALLBACK_WARNING, muxer.warnings);
    printAll(resolve, MP2M_CALLBACK_ERROR, muxer.errors);
    bool failed = !muxer.errors.isEmpty();
    // A rate equal to the limit passes: with a limit of 9800000, 9800000 is accepted and 9800001
    // gives an error. This error comes after the scripted ones, and either kind makes the check
    // return 1; warnings alone leave it at 0.
    if (settings->user_mux_rate_bps > muxer.muxRateLimit) {
        reinterpret_cast<Mp2mPrintfFn>(resolve(MP2M_CALLBACK_ERROR))(
            "mux rate %d bit/s is above %d bit/s", settings->user_mux_rate_bps, muxer.muxRateLimit);
        failed = true;
    }
    printAll(resolve, MP2M_CALLBACK_INFO, muxer.infos);
    reinterpret_cast<Mp2mPrintfFn>(resolve(MP2M_CALLBACK_PROGRESS))("%d%%", 100);
    return failed ? 1 : 0;
}

int32_t fakeDefaultsFn(MuxerSettings* settings, int32_t type) {
    ++activeMuxer->defaultsCalls;
    activeMuxer->lastDefaultsType = type;
    *settings = fakeDefaults(type);
    return 0;
}

} // namespace

// Only one may live at a time: a second takes over activeMuxer, and the end of either clears the
// pointers for both.
FakeMuxer::FakeMuxer() {
    activeMuxer = this;
    muxCheckSettings = fakeCheck;
    muxDefaults = fakeDefaultsFn;
}

FakeMuxer::~FakeMuxer() {
    muxCheckSettings = nullptr;
    muxDefaults = nullptr;
    activeMuxer = nullptr;
}

MuxerSettings fakeDefaults(int32_t type) {
    MuxerSettings settings;
    // Fields not assigned below, such as the reserved bytes, keep 0x5A, so they can be told from
    // zeroed ones.
    std::memset(&settings, 0x5A, sizeof settings);
    settings.mplex_type = type;
    settings.sectors_delay = 11;
    settings.video_delay_ms = 180;
    settings.audio_delay_ms = 90;
    settings.sector_size = 2048;
    settings.packets_per_pack = 1;
    settings.extra_padding_packs = 3;
    settings.user_mux_rate_bps = 10080000;
    settings.vcd_audio_pad = 1;
    settings.align_sequence_headers = 1;
    settings.put_private2 = 1;
    settings.frame_timestamps = 2;
    settings.VBR_multiplex = 1;
    settings.mux_SVCD_scan_offsets = 1;
    settings.max_file_size = 4096;
    settings.feature_flags = 0x55;
    settings.reset_clocks = 1;
    settings.write_pec = 1;
    settings.write_end_codes = 1;
    settings.set_broken_link = 1;
    return settings;
}

MuxerSettings sampleSettings(int32_t type) {
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.mplex_type = type;
    settings.sectors_delay = 7;
    settings.video_delay_ms = 40;
    settings.audio_delay_ms = -20;
    settings.sector_size = 2324;
    settings.packets_per_pack = 2;
    settings.extra_padding_packs = 5;
    settings.user_mux_rate_bps = 1500000;
    settings.frame_timestamps = 1;
    settings.max_file_size = 700;
    settings.feature_flags = 9;
    // Neighbouring bytes differ, so a shifted or shortened copy of the reserved area shows up in a
    // comparison.
    for (size_t i = 0; i < sizeof settings.reserved; ++i) {
        settings.reserved[i] = static_cast<uint8_t>(i);
    }
    return settings;
}

ScriptedPrompts::ScriptedPrompts() {
    setDialogPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    setDialogPrompts(nullptr);
}

QString ScriptedPrompts::getOpenFileName(const QString& caption, const QString& dir,
                                         const QString& filter) {
    captions << caption;
    openDirs << dir;
    filters << filter;
    return openAnswer;
}

QString ScriptedPrompts::getSaveFileName(const QString& caption, const QString& dir,
                                         const QString& filter) {
    captions << caption;
    saveDirs << dir;
    filters << filter;
    return saveAnswer;
}

bool ScriptedPrompts::question(const QString& title, const QString& text) {
    ++questions;
    // One question adds two entries to captions, the title and then the text.
    captions << title << text;
    return questionAnswer;
}

void ScriptedPrompts::warning(const QString&, const QString& text) {
    warnings << text;
}

QList<QPair<QString, QColor>> infoLines(const QTextEdit* log) {
    QList<QPair<QString, QColor>> lines;
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty()) {
            continue;
        }
        // The colour is that of the line's first fragment. Empty blocks are skipped above because
        // they have no fragment to read it from.
        lines.append(
            {messageOf(block.text()), block.begin().fragment().charFormat().foreground().color()});
    }
    return lines;
}

QString messageKind(const QString& line) {
    for (const char* kind : {"Error:", "Warning:", "Note:"}) {
        // The space is part of the match: "Error:x" has no kind.
        if (line.startsWith(QLatin1String(kind) + QLatin1Char(' '))) {
            return QLatin1String(kind);
        }
    }
    return {};
}

QString messageOf(const QString& line) {
    const QString kind = messageKind(line);
    // The extra 1 drops the space: for "Error: too high" the kind has 6 characters, so the text
    // from position 7, "too high", is left.
    return kind.isEmpty() ? line : line.mid(kind.size() + 1);
}

QPalette darkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::ToolTipBase, Qt::white);
    dark.setColor(QPalette::ToolTipText, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Setting a role without a group covers all groups, so the disabled grey has to come after the
    // colours above or it would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    }
    return dark;
}
