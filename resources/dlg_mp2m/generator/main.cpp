// Draws the dialog's artwork into a resource tree: artwork-generator <resource folder>.
// The PNGs are committed; run this only when the artwork itself changes.
#include "banner.h"
#include "button_icons.h"
#include "metal_texture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Artwork {
    const char* path;
    std::function<QImage()> draw;
};

const std::vector<Artwork>& artworks() {
    static const std::vector<Artwork> all{
        {"backgrounds/main.png",
         [] {
             return brushedMetal({248, 184}, {0x5e, 7, 6, 3}, 1);
         }},
        {"backgrounds/box.png",
         [] {
             return brushedMetal({248, 184}, {0xb6, 6, 5, 2}, 2);
         }},
        {"banners/banner.png", titleBanner},
        {"icons/ok.png", okIcon},
        {"icons/cancel.png", cancelIcon},
        {"icons/load.png", loadIcon},
        {"icons/save.png", saveIcon},
        {"icons/restore.png", restoreIcon},
        {"icons/down.png", sectionExpandedArrow},
        {"icons/right.png", sectionCollapsedArrow},
        {"icons/spin_down.png", spinDownArrow},
        {"icons/spin_up.png", spinUpArrow},
        {"icons/combo_down.png", comboDownArrow},
    };
    return all;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Artwork& artwork : artworks()) {
        const QString path = root.filePath(QString::fromLatin1(artwork.path));
        QImage image = artwork.draw().convertToFormat(QImage::Format_ARGB32);
        if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
