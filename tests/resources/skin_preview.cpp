// Renders the stand-in dialog and its delay page under each skin:
// skin-preview <output folder>.
#include "mock_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const QString& skin : {QStringLiteral("default"), QStringLiteral("metal")}) {
        MockDialog mock;
        mock.dialog.setStyleSheet(skinStyleSheet(skin));
        mock.dialog.show();
        if (!QTest::qWaitForWindowExposed(&mock.dialog))
            return 1;
        // The delay page, with its spin boxes, lies below the fold of the tool box.
        const QString dialogPath = out.filePath(QStringLiteral("preview-%1.png").arg(skin));
        const QString pagePath = out.filePath(QStringLiteral("preview-%1-spin.png").arg(skin));
        if (!mock.dialog.grab().save(dialogPath) || !mock.delayPage->grab().save(pagePath)) {
            std::fprintf(stderr, "cannot write into %s\n", qPrintable(out.path()));
            return 1;
        }
    }
    return 0;
}
