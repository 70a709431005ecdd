// Helpers shared by the page tests: recording reported states and driving editing
// widgets the way a user would.
#ifndef MP2M_PAGE_TEST_SUPPORT_H
#define MP2M_PAGE_TEST_SUPPORT_H

#include "pages/config_state.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <memory>

class QWidget;

// Collects every state an object emits through stateChanged(ConfigState).
class StateRecorder : public QObject {
    Q_OBJECT

public:
    explicit StateRecorder(QObject* source);

    QList<ConfigState> states;

public slots:
    void record(const ConfigState& state);
};

// An option page by class name, with its controls initialised as the basic page does.
std::unique_ptr<QWidget> makeOptionPage(const QString& className);

// Hands a state to an option page made by makeOptionPage.
void applyStateTo(QWidget* page, const ConfigState& state);

// The one edit a user makes on a widget of each kind: one step up on a spin box, a click on
// a check box, one item down in a combo box.
void editLikeUser(QWidget* widget);

// The widget's current value: a spin box's number, a check box's state, a combo box's index.
QVariant shownValue(const QWidget* widget);

// Every editing widget below `page`, the kinds the pages exchange values with.
QList<QWidget*> editingWidgets(const QWidget* page);

#endif
