#include "mpeg2_muxer_dlg.h"

#include <QFile>
#include <QPushButton>

namespace {

// The "default" skin's two rules without the style sheet engine on the whole dialog:
// its banner rule as the banner's own sheet, its button size set directly. Put on every
// widget, a dialog-wide sheet costs about a third of the first open.
constexpr int defaultButtonSide = 24;

QWidget* banner(QDialog* dialog) {
    return dialog->findChild<QWidget*>(QStringLiteral("bannerFrame"));
}

void applyDefaultSkin(QDialog* dialog, const QString& sheet) {
    dialog->setStyleSheet(QString());
    if (QWidget* strip = banner(dialog)) {
        strip->setStyleSheet(sheet);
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
    if (QWidget* strip = banner(dialog)) {
        strip->setStyleSheet(QString());
    }
    dialog->setStyleSheet(skinStyleSheet(name));
}

void applySkin(QDialog* dialog, const QString& name) {
    const QString sheet = skinStyleSheet(name);
    if (name == QLatin1String("default") && !sheet.isEmpty()) {
        applyDefaultSkin(dialog, sheet);
    } else {
        applySkinSheet(dialog, name);
    }
}
