// The dialog over a host window of another X client: transient for it, centred over
// it, and the host window deaf to the pointer while the dialog is up. Runs on a
// virtual X display.
#include "host_window_process.h"
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

ProbeRun x11Probe(const QStringList& arguments,
                  ProbeEnvironment environment = {{{"QT_QPA_PLATFORM", "xcb"}, {"LANG", "C"}},
                                                  {"LC_ALL", "LC_MESSAGES", "LD_LIBRARY_PATH"}}) {
    ProbeRun run = runProbe(QStringLiteral(HOSTING_PROBE), arguments, environment);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    return run;
}

TEST(X11Hosting, DialogIsTransientForAndCentredOverTheHostWindow) {
    // Right and bottom are 901 and 650 in the Windows convention.
    HostWindow host(100, 50, 801, 600);
    ASSERT_FALSE(host.id.isEmpty());
    // A point of the host window that the 400 x 500 dialog at 300,100 leaves free.
    const ProbeRun run = x11Probe({"x11", host.id, "150", "80"});
    EXPECT_EQ(linesWith(run.lines, "transient-for: "), QStringList{host.id});
    EXPECT_EQ(linesWith(run.lines, "position: "), QStringList{"300 100"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1001"});
    EXPECT_EQ(linesWith(run.lines, "application: "), QStringList{"none"});
    EXPECT_EQ(host.presses(200), QStringList{}) << "the host took a click while the dialog was up";
    // The keyboard went back to the host window when the dialog closed.
    QProcess focus;
    focus.start("xdotool", {"getwindowfocus"});
    focus.waitForFinished();
    EXPECT_EQ(QString::fromLatin1(focus.readAllStandardOutput()).trimmed(), host.id);

    // Elsewhere than before: a synchronous move to where the pointer already is waits.
    QProcess::execute("xdotool", {"mousemove", "--sync", "160", "90", "click", "1"});
    EXPECT_EQ(host.presses(5000), QStringList{"press 160 90"});
}

// A Wayland session whose compositor runs X clients through XWayland: the host is an X
// client and hands over its X window, so the dialog goes to the X server as well,
// whatever Qt would pick by itself; as a Wayland window it could not be the host's
// transient, modal over it or placed over it. (The session here: a virtual X display,
// and the variables a Wayland session sets, pointing at a compositor Qt cannot use.)
TEST(X11Hosting, InAWaylandSessionAHostsX11WindowKeepsTheDialogOnX11) {
    HostWindow host(100, 50, 801, 600);
    ASSERT_FALSE(host.id.isEmpty());
    const ProbeEnvironment wayland{{{"QT_QPA_PLATFORM", "wayland"},
                                    {"XDG_SESSION_TYPE", "wayland"},
                                    {"WAYLAND_DISPLAY", "wayland-of-the-session"},
                                    {"LANG", "C"}},
                                   {"LC_ALL", "LC_MESSAGES", "LD_LIBRARY_PATH"}};
    const ProbeRun run = x11Probe({"x11", host.id}, wayland);
    EXPECT_EQ(linesWith(run.lines, "platform: "), QStringList{"xcb"});
    EXPECT_EQ(linesWith(run.lines, "transient-for: "), QStringList{host.id});
    EXPECT_EQ(linesWith(run.lines, "position: "), QStringList{"300 100"});
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1001"});
    // The host's own choice of platform is back once the call is over.
    EXPECT_EQ(linesWith(run.lines, "platform-after: "), QStringList{"wayland"});
}

TEST(X11Hosting, AnIdThatNamesNoWindowIsIgnored) {
    const QString noWindow = QString::number(0x3ffffff);
    const ProbeRun run = x11Probe({"x11", noWindow});
    // Qt makes a dialog without parent transient for its own client leader.
    EXPECT_FALSE(linesWith(run.lines, "transient-for: ").contains(noWindow));
    EXPECT_EQ(linesWith(run.lines, "result: "), QStringList{"1001"});
}

// Each call connects to the X server afresh and lets go of it again.
TEST(X11Hosting, TwoOwnApplicationCallsInARow) {
    const ProbeRun run = x11Probe({"own", "reject", "accept"});
    EXPECT_EQ(linesWith(run.lines, "result: "), (QStringList{"1001", "1000"}));
    EXPECT_EQ(linesWith(run.lines, "application: "), (QStringList{"none", "none"}));
}

} // namespace
