// What every option page does the same way: report one edit as a single-entry state and
// bring its editing widgets up to date from the dialog's full state.
#ifndef MP2M_PAGE_PROTOCOL_H
#define MP2M_PAGE_PROTOCOL_H

#include "config_state.h"

#include <initializer_list>

class QObject;
class QVariant;
class QWidget;

// The state a page reports when `sender` changed to `value`. A sender that is not one of
// the page's editing widgets (a slot called directly) reports under the empty key.
ConfigState singleEntryState(const WidgetKeys& widgetKeys, QObject* sender, const QVariant& value);

// Sets each widget, in the order given, from its key's entry and enables it by the entry's
// flag. Signals are blocked meanwhile, so nothing is reported back. A missing key leaves
// the widget at 0, unchecked or without selection, and enabled.
void applyStateToWidgets(const WidgetKeys& widgetKeys, std::initializer_list<QWidget*> widgets,
                         const ConfigState& state);

#endif
