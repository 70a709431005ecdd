// The muxer library's check of the working record, the info window and OK.
#include "mpeg2_muxer_dlg.h"

#include "message_sinks.h"

#include "host/companion_binding.h"

#include <cstring>

bool MPEG2MuxerDlg::validateSettings() {
    if (initializing)
        return false;
    errorText.clear();
    warningText.clear();
    infoText.clear();

    // Not bound yet means no muxer library: the local check passes.
    const MpegOutMP2MuxChkSettingsFn check =
        muxCheckSettings ? muxCheckSettings : localMuxCheckSettings;
    const int32_t result = check(resolveCallback, &workingSettings, 0, 0);

    QTextEdit* log = ui.errorLog;
    log->setTextColor(warningColor);
    log->setText(warningText);
    log->setTextColor(errorColor);
    log->append(errorText);
    log->setTextColor(infoColor);
    log->append(infoText);
    return result == 0;
}

void MPEG2MuxerDlg::slotAccept() {
    if (!validateSettings())
        return;
    if (hostSettings)
        std::memcpy(hostSettings, &workingSettings, sizeof workingSettings);
    QDialog::accept();
}
