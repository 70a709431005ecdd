// Draws the dialog's artwork into a resource tree: artwork-generator <resource folder>.
// The PNGs are committed; run this only when the artwork itself changes. Beside each
// picture that the dialog draws itself it writes the ready-to-draw form (.argb) read
// back from the PNG; "artwork-generator --raw <resource folder>" writes only those, from
// the committed PNGs. Every picture is drawn twice: as the form sizes it, and at twice
// that for screens with more device pixels ("name@2x.png", which Qt's style sheets and
// the dialog's own picture reader pick on such screens).
#include "artwork_scale.h"
#include "banner.h"
#include "button_icons.h"
#include "metal_texture.h"

#include "pages/raw_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Artwork {
    const char* path;
    std::function<QImage()> draw;
    bool drawnByTheDialog = false; // not only through a style sheet: gets an .argb
};

const std::vector<Artwork>& artworks() {
    static const std::vector<Artwork> all{
        {"backgrounds/main.png",
         [] {
             return brushedMetal(QSize(248, 184) * artworkScale(), {0x5e, 7, 6, 3}, 1);
         }},
        {"backgrounds/box.png",
         [] {
             return brushedMetal(QSize(248, 184) * artworkScale(), {0xb6, 6, 5, 2}, 2);
         }},
        {"banners/banner.png", titleBanner, true},
        {"icons/ok.png", okIcon, true},
        {"icons/cancel.png", cancelIcon, true},
        {"icons/load.png", loadIcon, true},
        {"icons/save.png", saveIcon, true},
        {"icons/restore.png", restoreIcon, true},
        {"icons/application.png", applicationIcon, true},
        {"icons/down.png", sectionExpandedArrow, true},
        {"icons/right.png", sectionCollapsedArrow, true},
        {"icons/spin_down.png", spinDownArrow},
        {"icons/spin_up.png", spinUpArrow},
        {"icons/combo_down.png", comboDownArrow},
    };
    return all;
}

// The PNG as written, read back: the raw form holds exactly the pixels the PNG gives.
bool writeRaw(const QString& pngPath) {
    const QImage png(pngPath, "PNG");
    QFile raw(pngPath.chopped(4) + QStringLiteral(".argb"));
    return !png.isNull() && raw.open(QIODevice::WriteOnly) &&
           raw.write(rawpicture::encode(png)) ==
               rawpicture::headerSize + qsizetype(png.width()) * png.height() * 4;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const bool rawOnly = argc == 3 && std::strcmp(argv[1], "--raw") == 0;
    if (argc != 2 && !rawOnly) {
        std::fprintf(stderr, "usage: %s [--raw] <resource folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[argc - 1]));
    for (const Artwork& artwork : artworks()) {
        for (int scale : {1, 2}) {
            artworkScale() = scale;
            QString path = root.filePath(QString::fromLatin1(artwork.path));
            if (scale > 1) {
                path = path.chopped(4) + QStringLiteral("@%1x.png").arg(scale);
            }
            if (!rawOnly) {
                QImage image = artwork.draw().convertToFormat(QImage::Format_ARGB32);
                if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                    return 1;
                }
            }
            if (artwork.drawnByTheDialog && !writeRaw(path)) {
                std::fprintf(stderr, "cannot write the raw form of %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
