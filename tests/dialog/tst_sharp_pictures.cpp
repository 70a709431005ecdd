// The dialog's pictures on screens with 1.5 or 2 device pixels per pixel (run with
// QT_SCALE_FACTOR): drawn from their @2x forms, not blown up from the small ones.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"
#include "image_probe.h"

#include "pages/resource_images.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const int everything = MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE;

QImage sharp(const char* path) {
    QImage image(QString::fromLatin1(path));
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage pixels(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace

class SharpPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void screenIsDense() { QVERIFY(qApp->devicePixelRatio() > 1.0); }

    // Icons hold the @2x pixels and hand them out for the screen's density.
    void buttonIconsUseTheirSharpForm() {
        MuxerSettings settings = sampleSettings(MPLEX_DVD);
        MPEG2MuxerDlg dialog(&settings, everything, nullptr);
        const struct {
            const char* button;
            const char* picture;
        } buttons[] = {{"buttonOk", ":/dlg_mp2m/icons/ok@2x.png"},
                       {"buttonCancel", ":/dlg_mp2m/icons/cancel@2x.png"},
                       {"buttonLoad", ":/dlg_mp2m/icons/load@2x.png"},
                       {"buttonSave", ":/dlg_mp2m/icons/save@2x.png"},
                       {"presetButton", ":/dlg_mp2m/icons/restore@2x.png"}};
        for (const auto& entry : buttons) {
            const QIcon icon = dialog.findChild<QPushButton*>(entry.button)->icon();
            QCOMPARE(pixels(icon.pixmap(QSize(32, 32), 2.0)), sharp(entry.picture));
        }
        // The section arrows, expanded and collapsed.
        QPushButton* toggle = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->objectName().isEmpty()) {
                toggle = button;
                break;
            }
        }
        QVERIFY(toggle);
        QCOMPARE(pixels(toggle->icon().pixmap(QSize(12, 8), 2.0, QIcon::Normal, QIcon::On)),
                 sharp(":/dlg_mp2m/icons/down@2x.png"));
        QCOMPARE(pixels(toggle->icon().pixmap(QSize(8, 12), 2.0, QIcon::Normal, QIcon::Off)),
                 sharp(":/dlg_mp2m/icons/right@2x.png"));
    }

    // The banner strip shows the @2x picture's own pixels in both skins; the metal
    // skin's sheet of brushed metal is its @2x texture.
    void bannerAndTexturesAreSharp_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("default") << int(Qt::Key_F5);
        QTest::newRow("metal") << int(Qt::Key_F6);
    }

    void bannerAndTexturesAreSharp() {
        QFETCH(int, key);
        if (qApp->devicePixelRatio() != 2.0) {
            QSKIP("pixel for pixel only at 2x; at 1.5x the @2x pictures are scaled down");
        }
        MuxerSettings settings = sampleSettings(MPLEX_DVD);
        MPEG2MuxerDlg dialog(&settings, everything, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key(key));
        QApplication::processEvents();
        auto* banner = dialog.findChild<QLabel*>("bannerFrame");
        // A patch of the banner's middle, away from the frame's rounded corners; looked at
        // again until the dialog has settled on a busy machine.
        const QImage picture = sharp(":/dlg_mp2m/banners/banner@2x.png");
        QTRY_VERIFY(showsArtwork(pixels(banner->grab()), QPoint(200, 40), picture));
        if (key == Qt::Key_F6) {
            // The dialog's margin, where only the sheet of metal shows.
            const QImage metal = sharp(":/dlg_mp2m/backgrounds/main@2x.png");
            QTRY_VERIFY(
                showsArtwork(pixels(dialog.grab(QRect(0, 0, 13, 10))), QPoint(0, 0), metal));
        }
    }

    void picturesKeepTheirSize() {
        const QPixmap banner = resourcePixmap(QStringLiteral(":/dlg_mp2m/banners/banner.png"));
        QCOMPARE(banner.deviceIndependentSize(), QSizeF(382, 75));
        QCOMPARE(banner.devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(SharpPicturesTest)
#include "tst_sharp_pictures.moc"
