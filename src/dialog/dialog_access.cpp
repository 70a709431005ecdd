// What lets the dialog be used without a mouse and without sight: names and tooltips of
// the icon buttons, the keyboard's order through the controls, the window's own icon.
#include "mpeg2_muxer_dlg.h"

#include "pages/basic_page.h"
#include "pages/field_fit.h"
#include "pages/resource_images.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// "Load settings from a file (Alt+L)": a tooltip that also teaches the key.
QString withKey(const QString& text, const QKeySequence& key) {
    if (key.isEmpty()) {
        return text;
    }
    return MPEG2MuxerDlg::tr("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText));
}

// Draws the style's focus frame over an icon button that has the keyboard focus: some
// styles show the focus of a default button no differently from its being the default.
class FocusFrame : public QObject {
public:
    explicit FocusFrame(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || event->type() != QEvent::Paint || !widget->hasFocus()) {
            return false;
        }
        // The button paints itself first, then the frame goes on top.
        widget->removeEventFilter(this);
        QCoreApplication::sendEvent(widget, event);
        widget->installEventFilter(this);
        QPainter painter(widget);
        QStyleOptionFocusRect frame;
        frame.initFrom(widget);
        frame.rect = widget->rect().adjusted(2, 2, -2, -2);
        frame.backgroundColor = widget->palette().color(QPalette::Button);
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, widget);
        return true;
    }
};

} // namespace

void MPEG2MuxerDlg::describeControls() {
    setWindowIcon(dialogIcon());
    // A window manager tells the dialog apart from its host's windows by the role.
    setWindowRole(QStringLiteral("mp2m-settings"));
    // A dialog is not maximised: it has no close-to-full-screen use and a fixed-width
    // maximised dialog was only empty space.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowContextHelpButtonHint));

    ui.presetButton->setAccessibleName(tr("Restore the preset's default settings"));
    ui.buttonLoad->setAccessibleName(tr("Load settings"));
    ui.buttonLoad->setToolTip(withKey(tr("Load settings from a file"), ui.buttonLoad->shortcut()));
    ui.buttonSave->setAccessibleName(tr("Save settings"));
    ui.buttonSave->setToolTip(
        withKey(tr("Save the settings to a file"), ui.buttonSave->shortcut()));
    ui.buttonOk->setAccessibleName(tr("OK"));
    ui.buttonOk->setToolTip(
        withKey(tr("Check the settings and keep them"), QKeySequence(Qt::Key_Enter)));
    ui.buttonCancel->setAccessibleName(tr("Cancel"));
    ui.buttonCancel->setToolTip(
        withKey(tr("Close without keeping the changes"), QKeySequence(Qt::Key_Escape)));
    // Linux screen readers find a combo box's label through its buddy; others read this.
    ui.presetList->setAccessibleName(QString(ui.presetLabel->text()).remove(QLatin1Char('&')));
    ui.errorLog->setAccessibleName(ui.infoFrame->toolTip());
    keepFittedAtLeast(ui.presetList);
    auto* focusFrame = new FocusFrame(this);
    for (QWidget* button :
         {ui.presetButton, ui.buttonLoad, ui.buttonSave, ui.buttonCancel, ui.buttonOk}) {
        button->installEventFilter(focusFrame);
    }
}

// Reading order: the preset row, the settings top to bottom, then Cancel and OK.
void MPEG2MuxerDlg::orderTabStops() {
    QList<QWidget*> stops{ui.presetList, ui.presetButton, ui.buttonLoad, ui.buttonSave};
    if (optionsPage) {
        stops << optionsPage->tabStops();
    }
    stops << ui.buttonCancel << ui.buttonOk;
    for (int i = 0; i + 1 < stops.size(); ++i) {
        setTabOrder(stops[i], stops[i + 1]);
    }
}

// The form's 400 x 500 unless the contents need more: a larger font or a longer
// translation widens the dialog rather than cutting its texts.
void MPEG2MuxerDlg::fitMinimumSize(bool settle) {
    if (settle && optionsPage) {
        optionsPage->fitWidthToContent();
        for (QWidget* widget = optionsPage->parentWidget(); widget && widget != this;
             widget = widget->parentWidget()) {
            widget->updateGeometry();
        }
    }
    const int tabsLeast = std::max(formTabsMinimumWidth, ui.tabWidget->minimumSizeHint().width());
    if (ui.tabWidget->minimumWidth() != tabsLeast) {
        ui.tabWidget->setMinimumWidth(tabsLeast);
    }
    const QSize least = layout()->minimumSize().expandedTo(formMinimumSize);
    if (minimumSize() != least) {
        setMinimumSize(least);
    }
}

QIcon dialogIcon() {
    // 32 and 64 pixels: window managers and task bars scale from the nearer one.
    QIcon icon;
    icon.addPixmap(
        QPixmap::fromImage(resourceImage(QStringLiteral(":/dlg_mp2m/icons/application.png"))));
    icon.addPixmap(
        QPixmap::fromImage(resourceImage(QStringLiteral(":/dlg_mp2m/icons/application@2x.png"))));
    return icon;
}
