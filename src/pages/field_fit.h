// Fields that keep their form size while their text fits and grow when it does not: a
// larger application font, a longer translation or a skin with wider padding.
#ifndef MP2M_PAGES_FIELD_FIT_H
#define MP2M_PAGES_FIELD_FIT_H

#include <QSize>

class QComboBox;
class QSpinBox;
class QWidget;

// The size a spin box needs for its widest value: at least `least`, more where the
// style leaves its edit field too small for the digits or the font's height.
QSize fittedSize(const QSpinBox* spin, QSize least);
// The same for a combo box and its longest item.
QSize fittedSize(const QComboBox* combo, QSize least);

// Keeps the field at its fitted size, fixed, whenever its font or style changes.
void keepFitted(QSpinBox* spin);
void keepFitted(QComboBox* combo);
// Keeps only the field's minimum at its fitted size; the layout may give it more.
void keepFittedAtLeast(QComboBox* combo);

#endif
