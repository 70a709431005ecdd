/*
 * Builds the option pages for the tests, edits and reads their widgets, and records what the pages
 * report. A test makes a page by class name, attaches a StateRecorder, then sends a state in with
 * applyStateTo or edits a widget with editLikeUser. It checks the result through shownValue and
 * the recorder's list of states, which stand in the order of emission.
 */
#include "page_test_support.h"

#include "pages/delay_option_page.h"
#include "pages/general_option_page.h"
#include "pages/pack_option_page.h"
#include "pages/video_option_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTest>

StateRecorder::StateRecorder(QObject* source) {
    // The connection is made by signature text at run time, so the source can be an option page or
    // the basic page with no shared base class; a source lacking the signal gets only a warning.
    connect(source, SIGNAL(stateChanged(ConfigState)), this, SLOT(record(ConfigState)));
}

void StateRecorder::record(const ConfigState& state) {
    states.append(state);
}

namespace {
template <typename Page> std::unique_ptr<QWidget> initialised() {
    auto page = std::make_unique<Page>(nullptr);
    page->initControls();
    return page;
}
} // namespace

std::unique_ptr<QWidget> makeOptionPage(const QString& className) {
    if (className == QLatin1String("GeneralOptionPage")) {
        return initialised<GeneralOptionPage>();
    }
    if (className == QLatin1String("DelayOptionPage")) {
        return initialised<DelayOptionPage>();
    }
    if (className == QLatin1String("PackOptionPage")) {
        return initialised<PackOptionPage>();
    }
    if (className == QLatin1String("VideoOptionPage")) {
        return initialised<VideoOptionPage>();
    }
    // An unknown name gives null, which callers must not dereference.
    return nullptr;
}

void applyStateTo(QWidget* page, const ConfigState& state) {
    if (auto* general = qobject_cast<GeneralOptionPage*>(page)) {
        general->applyState(state);
    } else if (auto* delay = qobject_cast<DelayOptionPage*>(page)) {
        delay->applyState(state);
    } else if (auto* pack = qobject_cast<PackOptionPage*>(page)) {
        pack->applyState(state);
    } else if (auto* video = qobject_cast<VideoOptionPage*>(page)) {
        video->applyState(state);
    }
}

void editLikeUser(QWidget* widget) {
    if (qobject_cast<QSpinBox*>(widget)) {
        QTest::keyClick(widget, Qt::Key_Up);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // Clicks the middle of the indicator as the style places it, since the widget's own centre
        // may lie beside the box and its label.
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect indicator =
            check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        QTest::mouseClick(check, Qt::LeftButton, {}, indicator.center());
    } else if (qobject_cast<QComboBox*>(widget)) {
        QTest::keyClick(widget, Qt::Key_Down);
    }
}

QVariant shownValue(const QWidget* widget) {
    if (auto* spin = qobject_cast<const QSpinBox*>(widget)) {
        return spin->value();
    }
    if (auto* check = qobject_cast<const QCheckBox*>(widget)) {
        return check->isChecked();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentIndex();
    }
    return {};
}

QList<QWidget*> editingWidgets(const QWidget* page) {
    QList<QWidget*> widgets;
    // The search covers all descendants, so it also works on the basic page, whose widgets lie
    // inside its option pages.
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (qobject_cast<QSpinBox*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QComboBox*>(child)) {
            widgets.append(child);
        }
    }
    return widgets;
}
