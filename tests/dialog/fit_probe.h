// Whether any control of a shown dialog has less room than its text needs: fields and
// lists whose text is wider or taller than the edit area the style leaves them, labels
// and check boxes narrower than their text, frames lower than their rows, a tool box
// that scrolls sideways.
#ifndef MP2M_FIT_PROBE_H
#define MP2M_FIT_PROBE_H

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include <algorithm>

// One line per control that is short of room, naming it and by how much.
inline QStringList crampedControls(QWidget* dialog) {
    QStringList cramped;
    // Each entry gives object name, class and shortfall, so a control without an object name can
    // still be told by its class. An empty list at the end means that nothing is cramped.
    const auto report = [&cramped](const QWidget* widget, const QString& what) {
        cramped << QStringLiteral("%1 (%2): %3")
                       .arg(widget->objectName(),
                            QString::fromLatin1(widget->metaObject()->className()), what);
    };
    // Spin boxes and combo boxes are measured even when hidden; the labels, buttons and frames
    // further down are skipped unless they would show with the dialog.
    for (QSpinBox* spin : dialog->findChildren<QSpinBox*>()) {
        QStyleOptionSpinBox option;
        // initFrom copies just the general widget state (rectangle, font, palette), so the
        // sub-controls and the frame are set by hand before the style is asked for the edit field.
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.frame = spin->hasFrame();
        const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                          QStyle::SC_SpinBoxEditField, spin);
        const QFontMetrics metrics = spin->fontMetrics();
        // The maximum stands for the longest number, whatever the current value is: with a maximum
        // of 99999 the field must hold five digits plus the 2 spare pixels demanded below.
        const int text = metrics.horizontalAdvance(QString::number(spin->maximum()));
        if (field.width() < text + 2 || field.height() < metrics.height()) {
            report(spin, QStringLiteral("field %1x%2 for text %3x%4")
                             .arg(field.width())
                             .arg(field.height())
                             .arg(text + 2)
                             .arg(metrics.height()));
        }
    }
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.subControls = QStyle::SC_All;
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics = combo->fontMetrics();
        int text = 0;
        // The widest entry counts rather than the current one, so that each choice fits. An empty
        // list leaves the width at 0 and just the height is tested.
        for (int i = 0; i < combo->count(); ++i) {
            text = std::max(text, metrics.horizontalAdvance(combo->itemText(i)));
        }
        if (field.width() < text || field.height() < metrics.height()) {
            report(combo, QStringLiteral("field %1x%2 for text %3x%4")
                              .arg(field.width())
                              .arg(field.height())
                              .arg(text)
                              .arg(metrics.height()));
        }
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisibleTo(dialog) && !label->text().isEmpty() &&
            (label->width() < label->minimumSizeHint().width() ||
             label->height() < label->fontMetrics().height())) {
            report(label, QStringLiteral("%1x%2 for \"%3\"")
                              .arg(label->width())
                              .arg(label->height())
                              .arg(label->text()));
        }
    }
    // Buttons without text have nothing to cut off and are passed over.
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(dialog) && !button->text().isEmpty() &&
            button->width() < button->minimumSizeHint().width()) {
            report(button,
                   QStringLiteral("width %1 for \"%2\"").arg(button->width()).arg(button->text()));
        }
    }
    // Labels and scroll areas are QFrames too, and those without a layout drop out at the first
    // condition. The search for a scroll area goes through all levels, so a frame is exempt
    // however deep the area sits in it.
    for (QFrame* frame : dialog->findChildren<QFrame*>()) {
        // What holds the scrolling column may be lower than the column: it scrolls.
        if (frame->layout() && frame->isVisibleTo(dialog) && !frame->findChild<QScrollArea*>() &&
            frame->height() < frame->layout()->minimumSize().height()) {
            report(frame, QStringLiteral("height %1 for rows of %2")
                              .arg(frame->height())
                              .arg(frame->layout()->minimumSize().height()));
        }
    }
    for (QScrollArea* scroll : dialog->findChildren<QScrollArea*>()) {
        // The scroll bar counts as visible only while the dialog is really shown, so call this
        // after showing it. Each scroll area found must have its widget set, as the width test
        // reads it.
        if (scroll->horizontalScrollBar()->isVisible() ||
            scroll->widget()->width() < scroll->widget()->minimumSizeHint().width()) {
            report(scroll, QStringLiteral("scrolls sideways"));
        }
    }
    return cramped;
}

#endif
