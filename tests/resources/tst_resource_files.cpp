// The resource tree: every image at its size and with alpha, the skins as readable text
// whose image references all resolve, and the metal sheets tiling without a seam.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

#include "pages/raw_picture.h"

namespace {

double lightness(QRgb pixel) {
    return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
}

// Mean difference between column a and column b, or between row a and row b.
double meanStep(const QImage& image, int a, int b, Qt::Orientation across) {
    double sum = 0;
    const int length = across == Qt::Horizontal ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        const QRgb first = across == Qt::Horizontal ? image.pixel(a, i) : image.pixel(i, a);
        const QRgb second = across == Qt::Horizontal ? image.pixel(b, i) : image.pixel(i, b);
        sum += std::abs(lightness(first) - lightness(second));
    }
    return sum / length;
}

} // namespace

class ResourceFilesTest : public QObject {
    Q_OBJECT

private slots:
    void imageHasItsSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        const struct {
            const char* path;
            QSize size;
        } images[] = {
            {":/dlg_mp2m/backgrounds/main.png", {248, 184}},
            {":/dlg_mp2m/backgrounds/box.png", {248, 184}},
            {":/dlg_mp2m/banners/banner.png", {382, 75}},
            {":/dlg_mp2m/icons/ok.png", {32, 32}},
            {":/dlg_mp2m/icons/cancel.png", {32, 32}},
            {":/dlg_mp2m/icons/load.png", {32, 32}},
            {":/dlg_mp2m/icons/save.png", {32, 32}},
            {":/dlg_mp2m/icons/restore.png", {32, 32}},
            {":/dlg_mp2m/icons/application.png", {32, 32}},
            {":/dlg_mp2m/icons/down.png", {12, 8}},
            {":/dlg_mp2m/icons/right.png", {8, 12}},
            {":/dlg_mp2m/icons/spin_down.png", {7, 7}},
            {":/dlg_mp2m/icons/spin_up.png", {7, 7}},
            {":/dlg_mp2m/icons/combo_down.png", {9, 7}},
        };
        for (const auto& image : images) {
            QTest::newRow(image.path) << QString::fromLatin1(image.path) << image.size;
            // Every picture also in twice the pixels, for screens at 1.5x and 2x.
            const QString sharp = QString::fromLatin1(image.path).chopped(4) + "@2x.png";
            QTest::newRow(qPrintable(sharp)) << sharp << image.size * 2;
        }
    }

    void imageHasItsSize() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
    }

    // The pictures the dialog draws itself come ready to draw: stored uncompressed, they
    // hold exactly the pixels of their PNG.
    void rawFormHoldsThePixelsOfItsPng_data() {
        QTest::addColumn<QString>("raw");
        int found = 0;
        for (const char* folder : {":/dlg_mp2m/banners/", ":/dlg_mp2m/icons/"}) {
            const QString base = QString::fromLatin1(folder);
            for (const QString& name : QDir(base).entryList({QStringLiteral("*.argb")})) {
                QTest::newRow(qPrintable(name)) << base + name;
                ++found;
            }
        }
        QCOMPARE(found, 18); // nine pictures, each also @2x
    }

    void rawFormHoldsThePixelsOfItsPng() {
        QFETCH(QString, raw);
        const QResource resource(raw);
        QVERIFY(resource.isValid());
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        const QImage ready = rawpicture::decode(resource.data(), resource.size());
        QVERIFY(!ready.isNull());
        const QImage png(raw.chopped(5) + QStringLiteral(".png"), "PNG");
        // Qt marks an "@2x" PNG with its device pixel ratio; the pixels are what count.
        QImage expected = png.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(1.0);
        QCOMPARE(ready, expected);
    }

    // Rows that do not start on a 32-bit boundary are copied; aligned ones are read in place.
    void rawFormReadsUnalignedBytes() {
        QImage picture(QSize(5, 3), QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.setPixel(x, y, qRgba(40 * x, 60 * y, 7, 128 + 20 * x));
            }
        }
        const QByteArray bytes = rawpicture::encode(picture);
        QByteArray shifted(1, '\0');
        shifted += bytes;
        const auto* aligned = reinterpret_cast<const uchar*>(bytes.constData());
        const QImage inPlace = rawpicture::decode(aligned, bytes.size());
        const QImage copied = rawpicture::decode(
            reinterpret_cast<const uchar*>(shifted.constData()) + 1, bytes.size());
        const QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(inPlace, expected);
        QCOMPARE(copied, expected);
        QCOMPARE(inPlace.constBits(), aligned + rawpicture::headerSize);
    }

    void rawFormRefusesWhatIsNotAWholePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = rawpicture::encode(QImage(QSize(3, 2), QImage::Format_ARGB32));
        QByteArray otherMagic = good;
        otherMagic[0] = 'X';
        QByteArray tooWide = good;
        tooWide[9] = char(0x20); // 8195 pixels wide
        QByteArray noHeight = good;
        noHeight[12] = 0;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(rawpicture::headerSize);
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("one byte long") << good + '\0';
        QTest::newRow("other magic") << otherMagic;
        QTest::newRow("wider than the largest side") << tooWide;
        QTest::newRow("no height") << noHeight;
    }

    void rawFormRefusesWhatIsNotAWholePicture() {
        QFETCH(QByteArray, bytes);
        QVERIFY(rawpicture::decode(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size())
                    .isNull());
    }

    void skinIsTextWithResolvableImages_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("metal") << QStringLiteral("metal");
    }

    void skinIsTextWithResolvableImages() {
        QFETCH(QString, name);
        QFile file(QStringLiteral(":/dlg_mp2m/skins/") + name + QStringLiteral(".qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.isEmpty());
        // The dialog stops at the first NUL byte; plain ASCII reads the same as Latin-1.
        for (char c : bytes) {
            QVERIFY2(c != '\0' && uchar(c) < 0x80, "skin text must be plain ASCII");
        }

        const QString text = QString::fromLatin1(bytes);
        const QRegularExpression reference(QStringLiteral("url\\(([^)]*)\\)"));
        int images = 0;
        for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
            const QString path = match.captured(1).trimmed();
            if (path.isEmpty()) {
                continue; // url() clears an inherited image on purpose
            }
            ++images;
            QVERIFY2(path.startsWith(QLatin1String(":/dlg_mp2m/")), qPrintable(path));
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
        QVERIFY(images > 0);
    }

    void metalSheetTilesSeamlessly_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("main") << QStringLiteral(":/dlg_mp2m/backgrounds/main.png");
        QTest::newRow("box") << QStringLiteral(":/dlg_mp2m/backgrounds/box.png");
    }

    // Where the sheet meets its next copy, the step between neighbouring pixels must be
    // no larger than anywhere inside the sheet.
    void metalSheetTilesSeamlessly() {
        QFETCH(QString, path);
        const QImage sheet(path);
        QVERIFY(!sheet.isNull());
        const int w = sheet.width();
        const int h = sheet.height();
        const double inside = std::max(meanStep(sheet, w / 2 - 1, w / 2, Qt::Horizontal),
                                       meanStep(sheet, w / 3 - 1, w / 3, Qt::Horizontal));
        QVERIFY2(meanStep(sheet, w - 1, 0, Qt::Horizontal) <= 1.5 * inside + 0.5,
                 "seam between the right and left edge");
        const double insideRows = std::max(meanStep(sheet, h / 2 - 1, h / 2, Qt::Vertical),
                                           meanStep(sheet, h / 3 - 1, h / 3, Qt::Vertical));
        QVERIFY2(meanStep(sheet, h - 1, 0, Qt::Vertical) <= 1.5 * insideRows + 0.5,
                 "seam between the bottom and top edge");
    }

    void dialogSheetIsDarkGreyAndBoxSheetLighterGrey() {
        const auto toneOf = [](const QString& path, double* meanLightness, int* widestTint) {
            const QImage sheet(path);
            double sum = 0;
            *widestTint = 0;
            for (int y = 0; y < sheet.height(); ++y) {
                for (int x = 0; x < sheet.width(); ++x) {
                    const QRgb p = sheet.pixel(x, y);
                    sum += lightness(p);
                    const int tint = std::max({qRed(p), qGreen(p), qBlue(p)}) -
                                     std::min({qRed(p), qGreen(p), qBlue(p)});
                    *widestTint = std::max(*widestTint, tint);
                }
            }
            *meanLightness = sum / (sheet.width() * sheet.height());
        };
        double dialogLightness = 0;
        double boxLightness = 0;
        int dialogTint = 0;
        int boxTint = 0;
        toneOf(QStringLiteral(":/dlg_mp2m/backgrounds/main.png"), &dialogLightness, &dialogTint);
        toneOf(QStringLiteral(":/dlg_mp2m/backgrounds/box.png"), &boxLightness, &boxTint);
        QVERIFY(dialogLightness < 128);
        QVERIFY(boxLightness > 128);
        QVERIFY(dialogTint <= 8);
        QVERIFY(boxTint <= 8);
    }
};

QTEST_GUILESS_MAIN(ResourceFilesTest)
#include "tst_resource_files.moc"
