#include "core_services.h"
#include "mpeg2_muxer_dlg.h"

#include "host/dialog_hosting.h"
#include "module/dialog_entry.h"
#include "platform/export.h"

namespace {

QDialog* createMuxerDialog(MuxerSettings* settings, uint32_t flags, QWidget* parent) {
    return new MPEG2MuxerDlg(settings, static_cast<int>(flags), parent);
}

} // namespace

extern "C" MP2M_EXPORT int32_t
mp2mShowDialog(MuxerSettings* settings, uint32_t flags, void* host, const Mp2mCoreServices* core) {
    setCoreServices(core);
    const int32_t result = hostDialog(settings, flags, host, createMuxerDialog);
    setCoreServices(nullptr);
    return result;
}
