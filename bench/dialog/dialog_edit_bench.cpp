// Time per edit in the real settings dialog: key presses on the mux rate spin box, each
// of which merges the entry into the record, pushes the full state back to every page
// and checks the record through the muxer library. The parts are timed on their own too,
// so that a slow edit points at its cause.
//
//   dialog_edit_bench [EDITS]       (the muxer library is found beside the module)
//
// Prints "name <nanoseconds per operation>" lines.
#include "dialog/mpeg2_muxer_dlg.h"
#include "host/companion_binding.h"

#include <mp2m/mp2m_module.h>

#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace host;

namespace {

int appArgc = 1;
char appName[] = "dialog_edit_bench";
char* appArgv[] = {appName, nullptr};

void report(const char* name, int count, const std::function<void(int)>& operation) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        operation(i);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%s %.0f\n", name,
                std::chrono::duration<double, std::nano>(elapsed).count() / count);
}

// Up on even steps, Down on odd ones: the value stays in range however many edits run.
Qt::Key stepKey(int i) {
    return i % 2 == 0 ? Qt::Key_Up : Qt::Key_Down;
}

int fail(const char* message) {
    std::fprintf(stderr, "dialog_edit_bench: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const int edits = argc > 1 ? std::atoi(argv[1]) : 2000;
    QApplication application(appArgc, appArgv);
    bindCompanionLibraries();
    std::printf("muxer_library %s\n", muxerLibrary ? "real" : "fallback");

    MuxerSettings host{};
    muxDefaults(&host, MPLEX_DVD);
    MPEG2MuxerDlg dialog(
        &host, MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES,
        nullptr);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return fail("the dialog was not exposed");
    auto* rateSpin = dialog.findChild<QSpinBox*>(QStringLiteral("rateSpin"));
    if (!rateSpin || !rateSpin->isEnabled())
        return fail("no enabled mux rate spin box");

    // One edit must reach the record, or the figures below time nothing.
    const int32_t before = dialog.currentSettings().user_mux_rate_bps;
    QTest::keyClick(rateSpin, Qt::Key_Up);
    if (dialog.currentSettings().user_mux_rate_bps == before)
        return fail("a key press on the mux rate did not change the record");
    QTest::keyClick(rateSpin, Qt::Key_Down);

    report("edit_by_key", edits, [&](int i) { QTest::keyClick(rateSpin, stepKey(i)); });

    ConfigState oneEntry;
    oneEntry.insert(QStringLiteral("Mux Rate"), rateSpin->value(), true);
    report("merge_and_push", edits, [&](int) { dialog.mergeState(oneEntry); });
    report("push", edits, [&](int) { dialog.pushState(); });
    report("check", edits, [&](int) { dialog.validateSettings(); });

    // What the key press and the spin box cost by themselves, without the dialog.
    QSpinBox lone;
    lone.setRange(0, 100000);
    lone.setValue(50000);
    lone.show();
    report("bare_spin_key", edits, [&](int i) { QTest::keyClick(&lone, stepKey(i)); });

    dialog.hide();
    releaseCompanionLibraries();
    return 0;
}
