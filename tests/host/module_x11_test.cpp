// The real module, loaded by a host that is no Qt program, opening the real dialog
// in its own application over that host's X11 window. Runs on a virtual X display.
#include "host_window_process.h"
#include "probe_runner.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <clocale>

namespace {

// Runs an X tool and returns what it printed; the timeout guards against a tool
// that waits for a window that never comes.
QString xTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start("timeout", QStringList{"20", tool} + arguments);
    process.waitForFinished(30000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

TEST(ModuleOverX11Host, RealDialogIsTransientCentredAndClosesWithEscape) {
    HostWindow host(100, 50, 801, 600);
    ASSERT_FALSE(host.id.isEmpty());

    QProcess module;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LANG", "C");
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    module.setProcessEnvironment(environment);
    module.start(QStringLiteral(MODULE_HOST_PROBE), {QStringLiteral(MODULE_PATH), host.id});

    const QString dialog = xTool("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                                             QString::number(module.processId())})
                               .section('\n', 0, 0);
    ASSERT_FALSE(dialog.isEmpty()) << "no dialog window appeared";

    const QString geometry = xTool("xdotool", {"getwindowgeometry", dialog});
    EXPECT_TRUE(geometry.contains("Position: 300,100")) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains("Geometry: 400x500")) << geometry.toStdString();
    const QString transient = xTool("xprop", {"-id", dialog, "WM_TRANSIENT_FOR"});
    const QString hostHex = "0x" + QString::number(host.id.toUInt(), 16);
    EXPECT_TRUE(transient.endsWith("# " + hostHex)) << transient.toStdString();

    xTool("xdotool", {"mousemove", "--sync", "150", "80", "click", "1"});
    xTool("xdotool", {"key", "Escape"});
    ASSERT_TRUE(module.waitForFinished(20000));
    const QStringList output = QString::fromLatin1(module.readAllStandardOutput()).split('\n');
    EXPECT_TRUE(output.contains("result 1001")) << output.join('\n').toStdString();
    EXPECT_EQ(host.presses(200), QStringList{}) << "the host took a click while the dialog was up";
}

// A host that is no Qt program, under a German locale: Qt's application sets the C locale
// from the environment, and the module must put it back, with the signal handlers and the
// environment, before the call returns.
TEST(ModuleOverX11Host, TheHostsLocaleSignalsAndEnvironmentSurviveTheCall) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/install-deps.sh "
                        "generates it)";
    }
    std::setlocale(LC_ALL, "C");
    HostWindow host(100, 50, 801, 600);
    ASSERT_FALSE(host.id.isEmpty());

    QProcess module;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LANG", "de_DE.UTF-8");
    environment.remove("LC_ALL");
    environment.remove("LC_NUMERIC");
    module.setProcessEnvironment(environment);
    module.start(QStringLiteral(MODULE_HOST_PROBE), {QStringLiteral(MODULE_PATH), host.id});
    const QString dialog = xTool("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                                             QString::number(module.processId())})
                               .section('\n', 0, 0);
    ASSERT_FALSE(dialog.isEmpty()) << "no dialog window appeared";
    xTool("xdotool", {"windowfocus", "--sync", dialog});
    xTool("xdotool", {"key", "Escape"});
    ASSERT_TRUE(module.waitForFinished(20000));
    const QStringList output = QString::fromLatin1(module.readAllStandardOutput()).split('\n');
    const QStringList before = output.filter(QRegularExpression("^before: "));
    const QStringList after = output.filter(QRegularExpression("^after: "));
    ASSERT_EQ(before.size(), 1) << output.join('\n').toStdString();
    EXPECT_TRUE(before[0].startsWith("before: printf 1.5 strtod 2.5 C")) << before[0].toStdString();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].mid(6), before[0].mid(7));
}

} // namespace
