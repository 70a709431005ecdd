// Record to controls and back, and the two preset controls.
#include "mpeg2_muxer_dlg.h"

#include "settings_state.h"

#include "host/companion_binding.h"
#include "pages/basic_page.h"

void MPEG2MuxerDlg::pushState() {
    if (presetNames(presetMap, workingSettings.mplex_type).isEmpty()) {
        workingSettings.mplex_type = normalizeMuxerType(workingSettings.mplex_type);
    }
    fitPacketSize(workingSettings);
    const ConfigState state = buildFullState(workingSettings, presetMap, flags);

    const ConfigEntry preset = state.value(widgetKeys.value(ui.presetList));
    const bool wasBlocked = ui.presetList->blockSignals(true);
    ui.presetList->setCurrentIndex(ui.presetList->findText(
        preset.value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui.presetList->setEnabled(preset.enabled);
    ui.presetList->blockSignals(wasBlocked);

    if (optionsPage) {
        optionsPage->applyState(state);
    }
}

void MPEG2MuxerDlg::mergeState(const ConfigState& state) {
    if (state.contains(ConfigKey::restorePreset)) {
        const int type =
            presetType(presetMap, state.value(ConfigKey::restorePreset).value.toString());
        workingSettings.mplex_type = type;
        // Not bound yet means no muxer library: the local defaults apply.
        (host::muxDefaults ? host::muxDefaults : host::localMuxDefaults)(&workingSettings, type);
    } else {
        mergeEdit(state, presetMap, workingSettings);
        if (state.contains(ConfigKey::muxerType)) {
            fitChosenType(workingSettings);
        }
    }
    pushState();
}

void MPEG2MuxerDlg::slotReceiveState(const ConfigState& state) {
    mergeState(state);
    validateSettings();
}

void MPEG2MuxerDlg::slotChangePreset(const QString& name) {
    ConfigState state;
    state.insert(widgetKeys.value(sender()), name, true);
    emit stateChanged(state);
}

void MPEG2MuxerDlg::slotRestorePreset() {
    ConfigState state;
    state.insert(widgetKeys.value(sender()), ui.presetList->currentText(), true);
    emit stateChanged(state);
}
