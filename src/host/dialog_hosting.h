// One modal dialog call over the host's record, in the host's Qt application or in
// one of the module's own, with everything it binds released before it returns.
#ifndef MP2M_DIALOG_HOSTING_H
#define MP2M_DIALOG_HOSTING_H

#include <mp2m/mp2m_module.h>

#include <cstdint>

class QDialog;
class QWidget;

namespace host {

// Builds the dialog, not yet shown; the hosting deletes it.
using DialogFactory = QDialog* (*)(MuxerSettings* settings, uint32_t flags, QWidget* parent);

// Results and arguments of MP2MConfigShowDialog.
int32_t hostDialog(MuxerSettings* settings, uint32_t flags, void* host, DialogFactory createDialog);

} // namespace host

#endif
