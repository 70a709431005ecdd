/* Stand-in for the dialog: "accepts" by writing the flags it was given into
 * max_file_size, or cancels when the flags ask for it. */
#include <mp2m/mp2m_module.h>

#include "platform/export.h"
#define EXPORTED MP2M_EXPORT

#define CANCEL_REQUEST 0x80000000u

EXPORTED int32_t mp2mShowDialog(MuxerSettings* settings, uint32_t flags, void* host,
                                const void* core) {
    (void)core; /* the core's load and save, which a stand-in does not need */
    (void)host;
    if (flags & CANCEL_REQUEST) {
        settings->mplex_type = -1; /* a cancelled dialog's changes must not reach the file */
        return MP2M_DIALOG_REJECTED;
    }
    settings->max_file_size = (int32_t)flags;
    return MP2M_DIALOG_ACCEPTED;
}
