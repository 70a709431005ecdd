#include "mpeg2_muxer_dlg.h"

#include <QFile>

void applySkin(QDialog* dialog, const QString& name) {
    // A missing skin reads as nothing, which leaves Qt's plain look.
    QFile file(QStringLiteral(":/dlg_mp2m/skins/") + name + QStringLiteral(".qss"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf('\0');
    dialog->setStyleSheet(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
    file.close();
}
