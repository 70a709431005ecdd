// The settings dialog's widget tree built by hand with plain Qt: the same widgets, sizes
// and layouts, without the module's skin, icons, presets logic or validation. The yardstick
// the real dialog's opening time is measured against.
#ifndef MP2M_BENCH_BARE_DIALOG_H
#define MP2M_BENCH_BARE_DIALOG_H

class QDialog;

QDialog* buildBareDialog();

// The bare dialog dressed as the module dresses its own: the "default" skin's style sheet
// on the whole dialog and the button icons, read from the module's compiled-in resources.
// Tells the cost of the skin apart from the cost of the module's own work.
QDialog* buildSkinnedBareDialog();

#endif
