// Not a test: pictures of the dialog for people to look at, in the language of LANG, in
// both skins, over the real muxer library with a DVD record whose mux rate is too high,
// so that the info window shows an error.
//
//   dialog_pictures <output folder>     writes dialog-<language>-<skin>[-dark][-2x].png
//
// With DIALOG_PALETTE=dark the desktop is Fusion with a dark palette; with
// QT_SCALE_FACTOR=2 the pictures hold twice the pixels (a 2x screen's view).
//
// It must lie beside the translation files and the companion libraries, as a host does.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "host/companion_binding.h"
#include "host/localization.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace host;

namespace {

QString languageCode() {
    const QByteArray lang = qgetenv("LANG");
    if (lang.startsWith("de")) {
        return QStringLiteral("de");
    }
    if (lang.startsWith("ja")) {
        return QStringLiteral("ja");
    }
    return QStringLiteral("en");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QString look;
    if (qgetenv("DIALOG_PALETTE") == "dark") {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
        look += QStringLiteral("-dark");
    }
    if (application.devicePixelRatio() > 1.0) {
        look += QStringLiteral("-%1x").arg(application.devicePixelRatio());
    }
    bindCompanionLibraries();
    installLocalization();

    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    muxDefaults(&settings, MPLEX_DVD);
    settings.user_mux_rate_bps = 12000000;
    const int flags =
        MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;
    int result = 0;
    {
        MPEG2MuxerDlg dialog(&settings, flags, nullptr);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            return 1;
        }
        for (const auto& [skin, key] : {std::pair{"default", Qt::Key_F5}, {"metal", Qt::Key_F6}}) {
            QTest::keyClick(&dialog, key);
            QApplication::processEvents();
            const QString path = out.filePath(QStringLiteral("dialog-%1-%2%3.png")
                                                  .arg(languageCode(), QLatin1String(skin), look));
            if (!dialog.grab().save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                result = 1;
            }
        }
    }
    releaseLocalizationLibrary();
    releaseCompanionLibraries();
    return result;
}
