// Skin keys and files dropped on the settings area.
#include "mpeg2_muxer_dlg.h"

#include "facts/stream_extensions.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QString firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) {
        return QString();
    }
    return data->urls().constFirst().toLocalFile();
}

// What the module's load function accepts.
bool isDroppable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return facts::isConfigPath(name.constData()) || facts::isStreamPath(name.constData());
}

} // namespace

bool MPEG2MuxerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    if (watched == this && event->type() == QEvent::LayoutRequest) {
        fitMinimumSize(false);
    }
    if (watched == this && event->type() == QEvent::FontChange) {
        fitMinimumSize(true);
    }
    if (watched == this && event->type() == QEvent::Show && !heightShared) {
        fitMinimumSize(true);
        heightShared = true;
        shareSplitterHeight();
        scrollToMessageAnchor();
    }
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5 || key == Qt::Key_F6) {
            applySkin(this,
                      key == Qt::Key_F5 ? QStringLiteral("default") : QStringLiteral("metal"));
            blackenInfoWindow();
            fitMinimumSize(true);
        }
    }
    if (watched == ui.tabWidget) {
        if (event->type() == QEvent::DragEnter) {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            const QString path = firstLocalFile(drag->mimeData());
            if (!path.isEmpty() && isDroppable(path)) {
                drag->setDropAction(drag->proposedAction());
                drag->accept();
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() && drop->mimeData()->hasUrls() &&
                !drop->mimeData()->urls().isEmpty()) {
                loadFromPath(firstLocalFile(drop->mimeData()));
                drop->setDropAction(drop->proposedAction());
                drop->accept();
            }
        }
    }
    return false;
}
