#include "mpeg2_muxer_dlg.h"

#include "pages/resource_images.h"

#include <QColor>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The "default" skin's two rules without the style sheet engine: its button size set
// directly, its banner drawn over the banner label. Put on every widget, a dialog-wide
// sheet costs about a third of the first open.
constexpr int defaultButtonSide = 24;

const char bannerPath[] = ":/dlg_mp2m/banners/banner.png";
// The rule's "border: 1px inset #8f8f91": the sheet engine draws the bottom and right
// edges 150 % lighter, then the top and left ones over the corners.
const QColor bannerEdge(0x8f, 0x8f, 0x91);
// The rule's background-color: where the dialog is wider than the picture.
const QColor bannerGround(0x1c, 0x4c, 0x7c);
constexpr int bannerLitEdge = 150;
// Where the rule's background-image puts the picture: at the content origin, which its
// padding of -2 px (top) and -4 px (left) moves off the inside of the 1 px border, so
// the inside shows the picture from this point on.
constexpr int bannerBorder = 1;
constexpr int bannerPictureLeft = 4;
constexpr int bannerPictureTop = 2;

QLabel* banner(QDialog* dialog) {
    return dialog->findChild<QLabel*>(QStringLiteral("bannerFrame"));
}

// Draws the banner where the rule puts it: its border, and the picture at the content
// origin clipped to the inside of the border. Read through the dialog's own picture
// reader, the banner no longer goes through the style sheet's image loading, which
// probes every image plugin of the system on the first open.
class BannerPicture : public QObject {
public:
    explicit BannerPicture(QLabel* label)
        : QObject(label), label(label), picture(resourcePixmap(QString::fromLatin1(bannerPath))) {
        setObjectName(QStringLiteral("bannerPicture"));
        label->installEventFilter(this);
        label->update();
    }
    ~BannerPicture() override {
        label->removeEventFilter(this);
        label->update();
    }
    BannerPicture(const BannerPicture&) = delete;
    BannerPicture& operator=(const BannerPicture&) = delete;

protected:
    // In place of the label's own paint: it holds no text, and its sunken panel is what
    // the skin's border replaces.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label || event->type() != QEvent::Paint) {
            return false;
        }
        const QRect all = label->rect();
        QPainter painter(label);
        const QRect inside = all.adjusted(bannerBorder, bannerBorder, -bannerBorder, -bannerBorder);
        painter.setClipRect(inside);
        painter.fillRect(inside, bannerGround);
        painter.drawPixmap(bannerBorder - bannerPictureLeft, bannerBorder - bannerPictureTop,
                           picture);
        painter.setClipping(false);
        const QColor lit = bannerEdge.lighter(bannerLitEdge);
        painter.fillRect(QRect(all.right(), all.top(), bannerBorder, all.height()), lit);
        painter.fillRect(QRect(all.left(), all.bottom(), all.width(), bannerBorder), lit);
        painter.fillRect(QRect(all.left(), all.top(), all.width(), bannerBorder), bannerEdge);
        painter.fillRect(QRect(all.left(), all.top(), bannerBorder, all.height()), bannerEdge);
        return true;
    }

private:
    QLabel* label;
    QPixmap picture;
};

void dropBannerPicture(QLabel* strip) {
    delete strip->findChild<BannerPicture*>(QStringLiteral("bannerPicture"),
                                            Qt::FindDirectChildrenOnly);
}

void applyDefaultSkin(QDialog* dialog) {
    dialog->setStyleSheet(QString());
    if (QLabel* strip = banner(dialog)) {
        strip->setStyleSheet(QString());
        dropBannerPicture(strip);
        new BannerPicture(strip);
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setFixedSize(defaultButtonSide, defaultButtonSide);
    }
}

} // namespace

QString skinStyleSheet(const QString& name) {
    // A missing skin reads as nothing, which leaves Qt's plain look.
    QFile file(QStringLiteral(":/dlg_mp2m/skins/") + name + QStringLiteral(".qss"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

void applySkinSheet(QDialog* dialog, const QString& name) {
    if (QLabel* strip = banner(dialog)) {
        dropBannerPicture(strip);
        strip->setStyleSheet(QString());
    }
    dialog->setStyleSheet(skinStyleSheet(name));
}

void applySkin(QDialog* dialog, const QString& name) {
    if (name == QLatin1String("default") && !skinStyleSheet(name).isEmpty()) {
        applyDefaultSkin(dialog);
    } else {
        applySkinSheet(dialog, name);
    }
}
