#include "core_services.h"
#include "mpeg2_muxer_dlg.h"

#include "core/dialog_entry.h"
#include "host/dialog_hosting.h"
#include "platform/export.h"

namespace {

QDialog* createMuxerDialog(MuxerSettings* settings, uint32_t flags, QWidget* parent) {
    return new MPEG2MuxerDlg(settings, static_cast<int>(flags), parent);
}

} // namespace

extern "C" MP2M_EXPORT int32_t mp2mShowDialog(MuxerSettings* settings, uint32_t flags, void* host,
                                              const Mp2mCoreServices* core) {
    // Nothing thrown by Qt or the dialog may reach a host written in C.
    int32_t result = MP2M_DIALOG_NOT_SHOWN;
    setCoreServices(core);
    try {
        result = host::hostDialog(settings, flags, host, createMuxerDialog);
    } catch (...) {
    }
    setCoreServices(nullptr);
    return result;
}
