// The dialog for people who use a screen reader, the keyboard alone or large fonts:
// names and tooltips, the order of the keyboard's stops, focus that shows, and room
// for every text.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"
#include "fit_probe.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

// Without MP2M_DLG_NO_INITIAL_CHECK the dialog checks its record on opening, so messages scripted
// in FakeMuxer reach the info window without further action.
const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// Opens the dialog and waits until its window is active, since keyboard focus and key presses
// depend on that. It returns null when the window does not become active, so callers verify the
// pointer before using it. The dialog keeps the address of settings, which must outlive it.
std::unique_ptr<MPEG2MuxerDlg> shown(MuxerSettings& settings, QSize size = QSize(400, 500)) {
    auto dialog = std::make_unique<MPEG2MuxerDlg>(&settings, everything, nullptr);
    dialog->resize(size);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get())) {
        return nullptr;
    }
    return dialog;
}

// The listed roles count as controls whatever their state. Other nodes count as soon as they
// report that they can take the focus, so a custom widget in the Tab order is not overlooked.
bool interactive(QAccessibleInterface* node) {
    switch (node->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
        return true;
    default:
        return node->state().focusable;
    }
}

// Linux screen readers take a combo box's name from the label it is labelled by (Qt
// reports its current item as its name there).
QString labelledBy(QAccessibleInterface* node) {
    // The first label with text wins. Without one the result is empty, and walk then reports the
    // combo box as unnamed.
    for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
        if (label && !label->text(QAccessible::Name).isEmpty()) {
            return label->text(QAccessible::Name);
        }
    }
    return {};
}

// Goes through the accessibility tree depth first and sorts each control into one of the two
// lists. An invisible node ends its branch, so what lies on a hidden page is not examined.
void walk(QAccessibleInterface* node, QStringList& unnamed, QStringList& named) {
    if (!node || node->state().invisible) {
        return;
    }
    if (interactive(node)) {
        QString name = node->text(QAccessible::Name);
        if (node->role() == QAccessible::ComboBox) {
            name = labelledBy(node);
        }
        const QObject* object = node->object();
        // Builds entries such as "presetList/QComboBox". A node without a QObject behind it is
        // identified by the number of its role instead.
        const QString who = object ? object->objectName() + QLatin1Char('/') +
                                         QLatin1String(object->metaObject()->className())
                                   : QStringLiteral("role %1").arg(int(node->role()));
        // A name made up of spaces alone counts as no name.
        if (name.trimmed().isEmpty()) {
            unnamed << who;
        } else {
            named << who + QStringLiteral(" = ") + name;
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        walk(node->child(i), unnamed, named);
    }
}

QPushButton* button(const std::unique_ptr<MPEG2MuxerDlg>& dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Where a person reading the dialog meets the widget: top to bottom, then left to right.
QPoint place(const std::unique_ptr<MPEG2MuxerDlg>& dialog, QWidget* widget) {
    // Positions are taken relative to the dialog, so that widgets nested in different frames can
    // be compared with each other.
    return widget->mapTo(dialog.get(), QPoint(0, 0));
}

// Presses Tab as a user would and notes each widget that receives the focus. The walk ends when it
// comes back to the first widget or when nothing has the focus; the limit of 40 steps keeps an
// order that never returns from looping forever.
QStringList tabOrder(QWidget* first) {
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int step = 0; step < 40; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (step > 0 && focus == first)) {
            break;
        }
        names << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names;
}

} // namespace

class DialogForEveryoneTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasAName();
    void iconButtonsSayWhatTheyDoAndTheirKey();
    void windowHasItsOwnIconAndRole();
    void tabGoesInReadingOrder();
    void everyStopShowsItsFocus_data();
    void everyStopShowsItsFocus();
    void largerFontsFindRoom_data();
    void largerFontsFindRoom();
    void infoWindowGrowsWithTheSplitter();
    void idleDialogLaysItselfOutNoMore();
};

void DialogForEveryoneTest::everyControlHasAName() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    // Qt owns the interface, so it is not deleted here.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(dialog.get());
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Orvelle MPEG-1/2 Multiplexer Dialog"));
    QStringList unnamed;
    QStringList named;
    walk(root, unnamed, named);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // The ones a screen reader used to meet without a name.
    for (const char* expected :
         {"presetButton/QPushButton = Restore the preset's default settings",
          "buttonLoad/QPushButton = Load settings", "buttonSave/QPushButton = Save settings",
          "buttonOk/QPushButton = OK", "buttonCancel/QPushButton = Cancel",
          "presetList/QComboBox = Preset:", "errorLog/QTextEdit = Info Window",
          "sizeSpin/QSpinBox = Sector Size (bytes):", "timestampList/QComboBox = Timestamps:",
          "/QPushButton = General Options", "/QPushButton = Video Options"}) {
        // The whole entry has to match: object name, class and spoken name. The section toggles
        // have no object name, which is why their entries begin with a slash.
        QVERIFY2(named.contains(QString::fromUtf8(expected)),
                 qPrintable(named.join(QStringLiteral(", "))));
    }
}

void DialogForEveryoneTest::iconButtonsSayWhatTheyDoAndTheirKey() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    int iconButtons = 0;
    for (QPushButton* push : dialog->findChildren<QPushButton*>()) {
        // An icon button is one with an icon and no text; its tooltip is then the visible
        // explanation of what it does.
        if (!push->text().isEmpty() || push->icon().isNull()) {
            continue;
        }
        ++iconButtons;
        QVERIFY2(!push->toolTip().isEmpty(), qPrintable(push->accessibleName()));
        const QString key = push->shortcut().toString(QKeySequence::NativeText);
        // A button may have no shortcut, but one that has it must show it in the tooltip, written
        // as the platform writes it, for instance Alt+L.
        QVERIFY2(key.isEmpty() || push->toolTip().contains(key), qPrintable(push->toolTip()));
    }
    // The exact count also keeps the loop from passing because it found no icon buttons to test.
    QCOMPARE(iconButtons, 5 + 4); // the preset row, OK and Cancel, the section toggles
    QCOMPARE(button(dialog, "buttonLoad")->toolTip(),
             QStringLiteral("Load settings from a file (Alt+L)"));
    QCOMPARE(button(dialog, "buttonSave")->toolTip(),
             QStringLiteral("Save the settings to a file (Alt+S)"));
    QCOMPARE(button(dialog, "buttonOk")->toolTip(),
             QStringLiteral("Check the settings and keep them (Enter)"));
    QCOMPARE(button(dialog, "buttonCancel")->toolTip(),
             QStringLiteral("Close without keeping the changes (Esc)"));
}

void DialogForEveryoneTest::windowHasItsOwnIconAndRole() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    // Built directly instead of through shown, because the icon and the role can be read without a
    // window on screen.
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(dialog.windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {64, 64}}));
    QCOMPARE(dialog.windowRole(), QStringLiteral("mp2m-settings"));
    // Set on the window, not on the application: a host's own icon stays its own.
    QVERIFY(QApplication::windowIcon().cacheKey() != dialog.windowIcon().cacheKey());
}

void DialogForEveryoneTest::tabGoesInReadingOrder() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings, QSize(400, 1000));
    QVERIFY(dialog);
    QWidget* presets = dialog->findChild<QWidget*>("presetList");
    const QStringList order = tabOrder(presets);
    // More than ten stops rules out a walk that broke off early, for which the comparisons below
    // would say little.
    QVERIFY2(order.size() > 10, qPrintable(order.join(' ')));
    QCOMPARE(order.mid(0, 4),
             (QStringList{"presetList", "presetButton", "buttonLoad", "buttonSave"}));
    QCOMPARE(order.mid(order.size() - 2), (QStringList{"buttonCancel", "buttonOk"}));
    // Every stop in between lies below the one before it, or beside it on its right.
    QWidget* previous = nullptr;
    QStringList stops;
    // A second walk, over Qt's focus chain and without key presses. The chain is a ring that also
    // contains widgets that are no stops, so the loop filters them and relies on meeting buttonOk
    // to end.
    for (QWidget* widget = presets;; widget = widget->nextInFocusChain()) {
        // A spin box's line edit takes the focus for it: the spin box is the stop.
        const bool proxied =
            widget->parentWidget() && widget->parentWidget()->focusProxy() == widget;
        // A stop is enabled, visible and open to Tab, and it handles the focus itself instead of
        // passing it to a proxy.
        if (widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
            !proxied && !widget->focusProxy()) {
            if (previous) {
                const QPoint a = place(dialog, previous);
                const QPoint b = place(dialog, widget);
                // Widgets in one row may differ in height, so the next one may start up to 4
                // pixels higher if it lies further right. After a stop at (10, 100), one at (60,
                // 97) passes and one at (60, 95) fails.
                QVERIFY2(b.y() > a.y() || (b.y() >= a.y() - 4 && b.x() > a.x()),
                         qPrintable(previous->objectName() + " before " + widget->objectName()));
            }
            previous = widget;
            stops << widget->objectName();
        }
        if (widget->objectName() == QLatin1String("buttonOk")) {
            break;
        }
    }
    // The stops derived from the chain must be the ones that real key presses reached, in the same
    // order.
    QCOMPARE(order.join(' '), stops.join(' '));
    // Nothing that cannot show its focus is a stop: the dialog, the tabs, the info window.
    for (const char* name : {"IMPEG2MuxerDlg", "tabWidget", "errorLog"}) {
        QVERIFY2(!order.contains(QLatin1String(name)), name);
    }
}

void DialogForEveryoneTest::everyStopShowsItsFocus_data() {
    QTest::addColumn<QString>("skin");
    QTest::newRow("default") << QStringLiteral("default");
    QTest::newRow("metal") << QStringLiteral("metal");
}

// The widget with the keyboard focus looks different from the same widget without it,
// as a keyboard user moves through the stops with Tab.
void DialogForEveryoneTest::everyStopShowsItsFocus() {
    QFETCH(QString, skin);
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings, QSize(400, 1000));
    QVERIFY(dialog);
    // F6 switches to the metal skin and F5 to the default one.
    QTest::keyClick(dialog.get(), skin == QLatin1String("metal") ? Qt::Key_F6 : Qt::Key_F5);
    // Tab from the last stop: the dialog now shows the focus as for a keyboard user.
    button(dialog, "buttonOk")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(dialog, "buttonOk"), Qt::Key_Tab);
    QWidget* first = dialog->findChild<QWidget*>("presetList");
    // This also proves that Tab wraps from the last stop round to the first.
    QCOMPARE(QApplication::focusWidget(), first);
    QList<QWidget*> stops;
    QList<QImage> focused;
    for (int step = 0; step < 40; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (step > 0 && focus == first)) {
            break;
        }
        // Lets pending events run first, so that the picture shows the widget in its focused
        // state.
        QApplication::processEvents();
        stops << focus;
        focused << focus->grab().toImage();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Besides ruling out an empty walk, this ensures that every stop has a neighbour: with a
    // single stop the focus would stay put in the loop below.
    QVERIFY(stops.size() > 10);
    QStringList unseen;
    // The second pass takes each stop's picture without the focus and compares it with the first.
    // Identical pixels mean that the focus cannot be seen there. The modulo sends the focus from
    // the last stop back to the first.
    for (int i = 0; i < stops.size(); ++i) {
        // Seen again while the focus is on the stop after it.
        stops[(i + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (stops[i]->grab().toImage() == focused[i]) {
            unseen << stops[i]->objectName() + QLatin1Char('/') + stops[i]->accessibleName();
        }
    }
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QStringLiteral(", "))));
}

void DialogForEveryoneTest::largerFontsFindRoom_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("skin");
    for (int points : {9, 11, 12, 14}) {
        for (const char* skin : {"default", "metal"}) {
            // Four sizes and two skins give eight rows, named for example "9 pt default".
            QTest::addRow("%d pt %s", points, skin) << points << QString::fromLatin1(skin);
        }
    }
}

void DialogForEveryoneTest::largerFontsFindRoom() {
    QFETCH(int, points);
    QFETCH(QString, skin);
    const QFont before = QApplication::font();
    QFont font = before;
    font.setPointSize(points);
    // The font is set for the whole application before the dialog is built, so that the dialog
    // works out its sizes with it.
    QApplication::setFont(font);
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    QTest::keyClick(dialog.get(), skin == QLatin1String("metal") ? Qt::Key_F6 : Qt::Key_F5);
    QApplication::processEvents();
    const QStringList cramped = crampedControls(dialog.get());
    const QSize size = dialog->size();
    // The results are already stored, so the dialog is destroyed and the old font restored before
    // they are checked. A failing QVERIFY2 leaves the function at once, and the larger font would
    // otherwise stay on for the tests after it.
    dialog.reset();
    QApplication::setFont(before);
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QStringLiteral("\n"))));
    // The dialog may grow beyond the requested 400 by 500 to make room, but it must not become
    // smaller.
    QVERIFY(size.width() >= 400 && size.height() >= 500);
}

void DialogForEveryoneTest::infoWindowGrowsWithTheSplitter() {
    FakeMuxer muxer;
    // The errors are scripted before the dialog opens, because its check on opening is what reads
    // them.
    for (int i = 0; i < 12; ++i) {
        muxer.errors << QStringLiteral("error number %1").arg(i);
    }
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings, QSize(400, 800));
    QVERIFY(dialog);
    auto* splitter = dialog->findChild<QSplitter*>("splitter");
    auto* info = dialog->findChild<QWidget*>("infoFrame");
    auto* log = dialog->findChild<QTextEdit*>("errorLog");
    const int opening = info->height();
    QCOMPARE(opening, 98);
    const QList<int> sizes = splitter->sizes();
    // Moves 200 pixels from the second pane to the first, which holds the info window. QSplitter
    // respects minimum sizes, so the second pane must have that much to give.
    splitter->setSizes({sizes[0] + 200, sizes[1] - 200});
    QApplication::processEvents();
    QCOMPARE(info->height(), opening + 200);
    // The text area grows with its frame, inside the frame's margins.
    QCOMPARE(info->height() - log->height(), opening - 80);
}

namespace {

// Counts the layout requests sent to the objects it is installed on and changes nothing about
// them.
class LayoutRequests : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a layout request and 0 for other events. Returning false lets
        // each event go on to its receiver; swallowing it would stop the very layout work being
        // measured.
        seen += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

} // namespace

// Fitting its size to its contents settles: an open dialog left alone does no more work.
void DialogForEveryoneTest::idleDialogLaysItselfOutNoMore() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    // Opening the dialog causes layout work of its own. This pause lets it finish before the
    // counting starts.
    QTest::qWait(50);
    LayoutRequests requests;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        widget->installEventFilter(&requests);
    }
    // findChildren does not return the dialog itself, so it gets the filter separately.
    dialog->installEventFilter(&requests);
    // qWait keeps the event loop running, so a layout that keeps triggering itself would show up
    // in the count.
    QTest::qWait(200);
    QCOMPARE(requests.seen, 0);
}

QTEST_MAIN(DialogForEveryoneTest)
#include "tst_dialog_for_everyone.moc"
