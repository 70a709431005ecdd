// Skin keys and files dropped on the settings area.
#include "mpeg2_muxer_dlg.h"

#include "facts/stream_extensions.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// What the module's load function accepts.
bool hasExtensionOf(const QString& suffix, const char* const* extensions) {
    for (; *extensions != nullptr; ++extensions) {
        // The lists give the extensions with their leading ".".
        if (suffix.compare(QLatin1String(*extensions + 1), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) {
        return QString();
    }
    return data->urls().constFirst().toLocalFile();
}

bool isDroppable(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return hasExtensionOf(suffix, facts::configExtensions) ||
           hasExtensionOf(suffix, facts::streamExtensions);
}

} // namespace

bool MPEG2MuxerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    if (watched == this &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange)) {
        fitMinimumSize();
    }
    if (watched == this && event->type() == QEvent::Show && !heightShared) {
        fitMinimumSize();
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
            fitMinimumSize();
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
