#include "field_fit.h"

#include <QComboBox>
#include <QEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {

// Room the text caret and the edit field's own margin take beside the glyphs.
constexpr int textSlack = 4;

QSize grownBy(QSize size, const QRect& field, int textWidth, int textHeight) {
    return QSize(size.width() + std::max(0, textWidth + textSlack - field.width()),
                 size.height() + std::max(0, textHeight - field.height()));
}

// Grows the size until the field the style cuts out of it holds the text; twice is
// enough for styles whose margins do not depend on the size.
template <class Field> QSize fit(QSize least, int textWidth, int textHeight, Field editField) {
    QSize size = least;
    for (int round = 0; round < 2; ++round) {
        size = grownBy(size, editField(size), textWidth, textHeight);
    }
    return size;
}

class FieldFit : public QObject {
public:
    enum Mode { Fixed, AtLeast };
    FieldFit(QWidget* field, QSize least, Mode mode, QSize (*measure)(const QWidget*, QSize))
        : QObject(field), field(field), least(least), mode(mode), measure(measure) {
        field->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
             event->type() == QEvent::Polish)) {
            apply();
        }
        return false;
    }

private:
    void apply() {
        const QSize size = measure(field, least);
        if (mode == Fixed) {
            if (field->minimumSize() != size || field->maximumSize() != size) {
                field->setFixedSize(size);
            }
        } else if (field->minimumSize() != size) {
            field->setMinimumSize(size);
        }
    }

    QWidget* field;
    QSize least;
    Mode mode;
    QSize (*measure)(const QWidget*, QSize);
};

QSize measureSpin(const QWidget* field, QSize least) {
    return fittedSize(static_cast<const QSpinBox*>(field), least);
}

QSize measureCombo(const QWidget* field, QSize least) {
    return fittedSize(static_cast<const QComboBox*>(field), least);
}

} // namespace

QSize fittedSize(const QSpinBox* spin, QSize least) {
    const QFontMetrics metrics = spin->fontMetrics();
    const QString widest = spin->prefix() + QString::number(spin->maximum()) + spin->suffix();
    const QString lowest = spin->prefix() + QString::number(spin->minimum()) + spin->suffix();
    const int textWidth =
        std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(lowest));
    return fit(least, textWidth, metrics.height(), [spin](QSize size) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.rect = QRect(QPoint(0, 0), size);
        option.subControls = QStyle::SC_All;
        option.buttonSymbols = spin->buttonSymbols();
        option.frame = spin->hasFrame();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                             QStyle::SC_SpinBoxEditField, spin);
    });
}

QSize fittedSize(const QComboBox* combo, QSize least) {
    const QFontMetrics metrics = combo->fontMetrics();
    int textWidth = 0;
    for (int i = 0; i < combo->count(); ++i) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(combo->itemText(i)));
    }
    return fit(least, textWidth, metrics.height(), [combo](QSize size) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(0, 0), size);
        option.subControls = QStyle::SC_All;
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, combo);
    });
}

void keepFitted(QSpinBox* spin) {
    new FieldFit(spin, spin->minimumSize(), FieldFit::Fixed, measureSpin);
}

void keepFitted(QComboBox* combo) {
    new FieldFit(combo, combo->minimumSize(), FieldFit::Fixed, measureCombo);
}

void keepFittedAtLeast(QComboBox* combo) {
    new FieldFit(combo, combo->minimumSize(), FieldFit::AtLeast, measureCombo);
}
