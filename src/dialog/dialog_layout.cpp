// How the splitter shares the dialog's height between the info window and the settings.
#include "mpeg2_muxer_dlg.h"

#include <QSplitter>

// The info window is what tells the user why OK does nothing, so it gets its opening
// height first; the settings scroll, so they take what is left and every pixel the
// user adds to the dialog. The splitter's handle then gives the info window more.
void MPEG2MuxerDlg::shareSplitterHeight() {
    QSplitter* splitter = ui.splitter;
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    const int available = splitter->height() - splitter->handleWidth();
    const int settingsLeast = ui.tabWidget->minimumHeight();
    const int info =
        qBound(ui.infoFrame->minimumHeight(), available - settingsLeast, infoOpeningHeight);
    splitter->setSizes({info, available - info});
}
