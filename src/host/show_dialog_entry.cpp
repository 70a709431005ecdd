#include "dialog_entry.h"
#include "dialog_hosting.h"

#include "mpeg2_muxer_dlg.h"

namespace {

QDialog* createMuxerDialog(MuxerSettings* settings, uint32_t flags, QWidget* parent) {
    return new MPEG2MuxerDlg(settings, static_cast<int>(flags), parent);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
mp2mShowDialog(MuxerSettings* settings, uint32_t flags, void* host) {
    return hostDialog(settings, flags, host, createMuxerDialog);
}
