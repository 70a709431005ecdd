#include "page_protocol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QVariant>

#include <algorithm>

ConfigState singleEntryState(const WidgetKeys& widgetKeys, QObject* sender, const QVariant& value) {
    ConfigState state;
    state.insert(widgetKeys.value(sender), value, true);
    return state;
}

namespace {

// Delays travel as 64-bit numbers; clamping before narrowing keeps a value beyond the
// range of int from wrapping around into an unrelated one.
void setSpinValue(QSpinBox* spin, const QVariant& value) {
    const qlonglong wide =
        std::clamp<qlonglong>(value.toLongLong(), spin->minimum(), spin->maximum());
    spin->setValue(static_cast<int>(wide));
}

void setWidgetValue(QWidget* widget, const QVariant& value) {
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        setSpinValue(spin, value);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(
            combo->findText(value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(value.toBool());
    }
}

} // namespace

void applyStateToWidgets(const WidgetKeys& widgetKeys, std::initializer_list<QWidget*> widgets,
                         const ConfigState& state) {
    for (QWidget* widget : widgets) {
        const ConfigEntry entry = state.value(widgetKeys.value(widget));
        widget->blockSignals(true);
        setWidgetValue(widget, entry.value);
        widget->setEnabled(entry.enabled);
        widget->blockSignals(false);
    }
}
