#include "file_failure_reason.h"

#include "facts/config_io_status.h"

#include <QCoreApplication>

namespace {

struct Reason {
    ConfigIoStatus status;
    const char* text;
};

// Translated in the dialog's context, with the rest of its messages.
constexpr Reason reasons[] = {
    {CONFIG_NO_SUCH_FILE, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "No such file or folder.")},
    {CONFIG_NOT_REGULAR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Not a regular file.")},
    {CONFIG_PERMISSION, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Permission denied.")},
    {CONFIG_TOO_LARGE, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "The file is larger than 64 MiB.")},
    {CONFIG_READ_ERROR, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Read error.")},
    {CONFIG_WRITE_ERROR,
     QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Write error (disk full or input/output error).")},
    {CONFIG_OUT_OF_MEMORY, QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Out of memory.")},
    {CONFIG_READ_INCOMPLETE,
     QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "The file could not be read whole.")},
    {CONFIG_UNHANDLED_EXTENSION,
     QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "The file name must end in .cfg or .ini.")},
};

} // namespace

QString fileFailureReason(int32_t status) {
    for (const Reason& reason : reasons) {
        if (reason.status == status) {
            return QCoreApplication::translate("MPEG2MuxerDlg", reason.text);
        }
    }
    return {};
}
