// The dialog's static widget tree: names, classes, order, sizes, policies and texts, and
// the keys that reach its buttons.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Qt's own upper bound, which a widget reports when no maximum was set. In a row it therefore
// means "no limit": {maxSize, 75} limits the height alone.
const int maxSize = QWIDGETSIZE_MAX;

// The dialog is given the address of the caller's settings and has no parent, so the returned
// pointer is its only owner. Each test declares its settings before the dialog, which makes them
// outlive it.
std::unique_ptr<MPEG2MuxerDlg> makeDialog(MuxerSettings& settings, int flags) {
    return std::make_unique<MPEG2MuxerDlg>(&settings, flags, nullptr);
}

// Gives null when the item at index is not a spacer, which the caller must check. The index itself
// must exist: itemAt returns null past the end, and that is dereferenced here.
QSpacerItem* spacerAt(QLayout* layout, int index) {
    return layout->itemAt(index)->spacerItem();
}

} // namespace

// Qt Test runs each private slot as a test of its own, apart from the _data slot, which fills the
// table for the slot it is named after. The class has no fields, so nothing is carried from one
// test to the next.
class DialogFormTest : public QObject {
    Q_OBJECT

private slots:
    void widgetsHaveTheirClassesAndSizes_data();
    void widgetsHaveTheirClassesAndSizes();
    void layoutsHoldTheirWidgetsInOrder();
    void spacersHaveTheirSizesAndPolicies();
    void framesTextsAndFlags();
    void sizeOnlyGrows();
    void loadAndSaveAnswerAltLAndAltS();
    void escapeRejectsAndEnterClicksOk();
    void metaObjectListsSignalAndSlotsInOrder();
};

// Each row becomes one run of widgetsHaveTheirClassesAndSizes. Values are streamed by position and
// must match the declared column types, so a new column needs its place both here and in the row
// helper.
void DialogFormTest::widgetsHaveTheirClassesAndSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // Held as int to match the int columns; the test casts the widget's policies the same way
    // before it compares them.
    const int preferred = QSizePolicy::Preferred;
    const int fixed = QSizePolicy::Fixed;
    const int minExp = QSizePolicy::MinimumExpanding;
    // The object name serves twice: as the row's tag, so that a failure names the widget, and as
    // the key the test looks it up by.
    auto row = [](const char* name, const char* className, QSize minimum, QSize maximum,
                  int horizontal, int vertical) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className)
                            << minimum << maximum << horizontal << vertical;
    };
    // Minimum and maximum height are both 75, which pins the height whatever the policy says; only
    // the width can grow, from 16 upwards.
    row("bannerFrame", "QLabel", {16, 75}, {maxSize, 75}, preferred, preferred);
    // As high as its row needs, which a larger font makes more than the form's 50.
    row("presetFrame", "QFrame", {0, 0}, {maxSize, maxSize}, preferred, fixed);
    row("presetLabel", "QLabel", {0, 0}, {maxSize, maxSize}, preferred, preferred);
    row("presetList", "QComboBox", {140, 20}, {maxSize, maxSize}, preferred, fixed);
    row("presetButton", "QPushButton", {24, 24}, {24, 24}, fixed, fixed);
    row("buttonLoad", "QPushButton", {24, 24}, {24, 24}, fixed, fixed);
    row("buttonSave", "QPushButton", {24, 24}, {24, 24}, fixed, fixed);
    // The splitter makes the info window as tall as the user wants it.
    row("infoFrame", "QFrame", {0, 24}, {maxSize, maxSize}, minExp, minExp);
    row("errorLog", "QTextEdit", {100, 2}, {maxSize, maxSize}, minExp, minExp);
    // The settings take the width and whatever height the info window leaves.
    const int expanding = QSizePolicy::Expanding;
    row("tabWidget", "QTabWidget", {320, 120}, {maxSize, maxSize}, expanding, expanding);
    row("buttonFrame", "QFrame", {0, 0}, {maxSize, maxSize}, preferred, preferred);
    row("buttonCancel", "QPushButton", {24, 24}, {24, 24}, fixed, fixed);
    // The policy asks for more width, but the maximum of 24 wins, so the button stays 24 by 24
    // like the others.
    row("buttonOk", "QPushButton", {24, 24}, {24, 24}, minExp, fixed);
}

void DialogFormTest::widgetsHaveTheirClassesAndSizes() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = makeDialog(settings, MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_NO_INITIAL_CHECK);
    // The search goes through all descendants, so a widget is found however deep in the frames and
    // splitter it sits.
    auto* widget = dialog->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Compares the exact class, not the inheritance: a subclass with its own meta-object would
    // fail here.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
    QCOMPARE(int(widget->sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(widget->sizePolicy().verticalPolicy()), vertical);
    // With no stretch factors, spare room is shared out by the size policies alone.
    QCOMPARE(widget->sizePolicy().horizontalStretch(), 0);
    QCOMPARE(widget->sizePolicy().verticalStretch(), 0);
}

void DialogFormTest::layoutsHoldTheirWidgetsInOrder() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    // No flags are passed, yet the preset row below must still list buttonLoad and buttonSave:
    // their place in the layout does not depend on the flag for them.
    auto dialog = makeDialog(settings, 0);
    // Turns a layout into a list of names, so one comparison catches a missing, added or moved
    // item. Whatever holds no widget is listed as "spacer".
    auto widgetsOf = [](QLayout* layout) {
        QStringList names;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            names << (item->widget() ? item->widget()->objectName() : QStringLiteral("spacer"));
        }
        return names;
    };
    QCOMPARE(dialog->objectName(), QStringLiteral("IMPEG2MuxerDlg"));
    QCOMPARE(dialog->layout()->objectName(), QStringLiteral("vboxLayout"));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(widgetsOf(dialog->layout()),
             (QStringList{"bannerFrame", "presetFrame", "splitter", "buttonFrame"}));
    QLayout* presetRow = dialog->findChild<QFrame*>("presetFrame")->layout();
    QCOMPARE(presetRow->objectName(), QStringLiteral("hboxLayout"));
    QCOMPARE(widgetsOf(presetRow),
             (QStringList{"presetLabel", "spacer", "presetList", "presetButton", "spacer",
                          "buttonLoad", "buttonSave"}));
    QLayout* buttonRow = dialog->findChild<QFrame*>("buttonFrame")->layout();
    QCOMPARE(buttonRow->objectName(), QStringLiteral("hboxLayout2"));
    QCOMPARE(widgetsOf(buttonRow), (QStringList{"spacer", "buttonCancel", "buttonOk"}));
    QLayout* infoRow = dialog->findChild<QFrame*>("infoFrame")->layout();
    QCOMPARE(infoRow->objectName(), QStringLiteral("hboxLayout1"));
    QCOMPARE(widgetsOf(infoRow), QStringList{"errorLog"});
    for (QLayout* layout : {dialog->layout(), presetRow, buttonRow, infoRow}) {
        QCOMPARE(layout->spacing(), 6);
    }
    // infoRow shares the spacing checked above but is left out here, because its top and bottom
    // margins differ.
    for (QLayout* layout : {dialog->layout(), presetRow, buttonRow}) {
        QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    }
    // 98 pixels of frame hold the 80 of the text area: 8 above and below, inside the line.
    QCOMPARE(infoRow->contentsMargins(), QMargins(11, 8, 11, 8));

    // A splitter keeps its children by index rather than in a layout, so they are checked one by
    // one: info window on top, tabs below.
    auto* splitter = dialog->findChild<QSplitter*>("splitter");
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0)->objectName(), QStringLiteral("infoFrame"));
    QCOMPARE(splitter->widget(1)->objectName(), QStringLiteral("tabWidget"));
}

void DialogFormTest::spacersHaveTheirSizesAndPolicies() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = makeDialog(settings, 0);
    QLayout* presetRow = dialog->findChild<QFrame*>("presetFrame")->layout();
    QLayout* buttonRow = dialog->findChild<QFrame*>("buttonFrame")->layout();
    // The indexes are the places of "spacer" in the lists of layoutsHoldTheirWidgetsInOrder: 1 and
    // 4 in the preset row, 0 in the button row.
    const QList<QPair<QSpacerItem*, QSize>> spacers = {
        {spacerAt(presetRow, 1), {33, 20}},
        {spacerAt(presetRow, 4), {35, 20}},
        {spacerAt(buttonRow, 0), {299, 20}},
    };
    for (const auto& [spacer, size] : spacers) {
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), size);
        // Expanding makes the hint a starting width only. The spacer at the head of the button row
        // takes up spare width and so keeps Cancel and OK at the right.
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    }
}

void DialogFormTest::framesTextsAndFlags() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = makeDialog(settings, MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Orvelle MPEG-1/2 Multiplexer Dialog"));
    QCOMPARE(dialog->size(), QSize(400, 500));
    // Not a keyboard stop: it could not show that it had the focus.
    QCOMPARE(dialog->focusPolicy(), Qt::NoFocus);
    QVERIFY(!dialog->isSizeGripEnabled());

    auto* banner = dialog->findChild<QLabel*>("bannerFrame");
    QCOMPARE(banner->frameShape(), QFrame::Panel);
    QCOMPARE(banner->frameShadow(), QFrame::Sunken);
    QCOMPARE(banner->lineWidth(), 1);
    QCOMPARE(banner->midLineWidth(), 0);
    QVERIFY(banner->text().isEmpty());
    for (const char* name : {"presetFrame", "infoFrame", "buttonFrame"}) {
        auto* frame = dialog->findChild<QFrame*>(name);
        QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
    }
    auto* label = dialog->findChild<QLabel*>("presetLabel");
    QCOMPARE(label->text(), QStringLiteral("&Preset:"));
    // The ampersand in the label makes Alt+P its mnemonic, and the buddy is the widget which then
    // gets the focus.
    QCOMPARE(label->buddy(), dialog->findChild<QWidget*>("presetList"));
    QCOMPARE(label->font().weight(), QFont::Bold);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QVERIFY(!label->wordWrap());

    auto* restore = dialog->findChild<QPushButton*>("presetButton");
    QCOMPARE(restore->toolTip(), QStringLiteral("Click this button to load/restore the default "
                                                "settings for selected preset."));
    QCOMPARE(dialog->findChild<QFrame*>("infoFrame")->toolTip(), QStringLiteral("Info Window"));
    for (const char* name :
         {"presetButton", "buttonLoad", "buttonSave", "buttonCancel", "buttonOk"}) {
        auto* button = dialog->findChild<QPushButton*>(name);
        // Passes the name as the message, since a failure inside the loop would not otherwise tell
        // which button it was.
        QVERIFY2(button->text().isEmpty(), name);
        QVERIFY2(!button->icon().isNull(), name);
    }
    auto* ok = dialog->findChild<QPushButton*>("buttonOk");
    QVERIFY(ok->isDefault());
    QVERIFY(ok->autoDefault());
    QCOMPARE(ok->focusPolicy(), Qt::StrongFocus);
    // Neither button has a shortcut of its own; escapeRejectsAndEnterClicksOk covers the keys that
    // close the dialog.
    QVERIFY(ok->shortcut().isEmpty());
    QVERIFY(dialog->findChild<QPushButton*>("buttonCancel")->shortcut().isEmpty());

    auto* log = dialog->findChild<QTextEdit*>("errorLog");
    QVERIFY(log->isReadOnly());
    QCOMPARE(log->autoFormatting(), QTextEdit::AutoBulletList);
    // A palette keeps separate colours for active and inactive windows, so both are checked: with
    // only one set, the background could change as the window loses focus.
    QCOMPARE(log->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::black));
    QCOMPARE(log->palette().color(QPalette::Inactive, QPalette::Base), QColor(Qt::black));

    auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Basic Settings"));
    QCOMPARE(QString::fromLatin1(tabs->widget(0)->metaObject()->className()),
             QStringLiteral("BasicPage"));
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    // One tab: nothing to choose, so no keyboard stop.
    QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
    // The tab bar is a widget with its own focus policy, which the one on the tab widget does not
    // stand for.
    QCOMPARE(tabs->tabBar()->focusPolicy(), Qt::NoFocus);
    QVERIFY(tabs->acceptDrops());
    // The form's placeholder page is out of the tabs for good.
    QCOMPARE(tabs->indexOf(dialog->findChild<QWidget*>("basicPage")), -1);
}

// At least the form's 400 x 500, and as wide and as high as the user makes it.
void DialogFormTest::sizeOnlyGrows() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = makeDialog(settings, MP2M_DLG_SHOW_OPTION_PAGES);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->size(), QSize(400, 500));
    dialog->resize(800, 900);
    QCOMPARE(dialog->size(), QSize(800, 900));
    // Asks for less than the minimum in both directions; Qt raises the request to the minimum,
    // hence 400 x 500 again.
    dialog->resize(200, 100);
    QCOMPARE(dialog->size(), QSize(400, 500));
    // 700 pixels more than the minimum height. The banner and the preset row must not take them,
    // which the heights below check.
    dialog->resize(400, 1200);
    // Lets pending layout events run, so that the heights read next are the final ones.
    QApplication::processEvents();
    QCOMPARE(dialog->findChild<QWidget*>("bannerFrame")->height(), 75);
    QVERIFY(dialog->findChild<QWidget*>("presetFrame")->height() <= 50);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
}

void DialogFormTest::loadAndSaveAnswerAltLAndAltS() {
    ScriptedPrompts prompts;
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = makeDialog(settings, MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_NO_INITIAL_CHECK);
    QCOMPARE(dialog->findChild<QPushButton*>("buttonLoad")->shortcut(), QKeySequence("Alt+L"));
    QCOMPARE(dialog->findChild<QPushButton*>("buttonSave")->shortcut(), QKeySequence("Alt+S"));
    dialog->show();
    dialog->activateWindow();
    // Shortcuts fire only in the active window, so keys sent before this point could be lost.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog.get(), Qt::Key_L, Qt::AltModifier);
    // Retries for a while, since the prompt need not have come up when keyClick returns. The list
    // accumulates: the next comparison expects both captions, which also shows that each key
    // opened one prompt.
    QTRY_COMPARE(prompts.captions, QStringList{"Load Config File..."});
    QTest::keyClick(dialog.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(prompts.captions, (QStringList{"Load Config File...", "Save Config File..."}));
}

void DialogFormTest::escapeRejectsAndEnterClicksOk() {
    FakeMuxer muxer;
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    // A new dialog for each key, because the first pass ends with its dialog closed.
    for (const auto& [key, result] : {QPair<Qt::Key, int>{Qt::Key_Escape, QDialog::Rejected},
                                      QPair<Qt::Key, int>{Qt::Key_Return, QDialog::Accepted}}) {
        auto dialog = makeDialog(settings, MP2M_DLG_SHOW_OPTION_PAGES);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Both keys start from OK. The button handles Return as a click but leaves Escape alone,
        // so that one passes up to the dialog.
        dialog->findChild<QPushButton*>("buttonOk")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
        // Needed besides the result: Rejected is 0, which is also the result of a dialog nobody
        // has closed, so for Escape only the hiding proves that the key worked.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), result);
    }
}

void DialogFormTest::metaObjectListsSignalAndSlotsInOrder() {
    const QMetaObject& meta = MPEG2MuxerDlg::staticMetaObject;
    QCOMPARE(meta.className(), "MPEG2MuxerDlg");
    QCOMPARE(meta.superClass(), &QDialog::staticMetaObject);
    QStringList methods;
    // Starting at methodOffset skips what QDialog and its bases declare, so only the dialog's own
    // methods are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        methods << QString::fromLatin1(method.methodSignature()) +
                       (method.methodType() == QMetaMethod::Signal ? " signal" : " slot");
    }
    // The meta-object puts signals before slots, each in order of declaration, so reordering the
    // slots in the header fails here. Signatures are normalized: a const QString& parameter is
    // listed as QString.
    QCOMPARE(methods, (QStringList{"stateChanged(ConfigState) signal", "slotAccept() slot",
                                   "slotReject() slot", "slotLoadSettings() slot",
                                   "slotSaveSettings() slot", "slotReceiveState(ConfigState) slot",
                                   "slotChangePreset(QString) slot", "slotRestorePreset() slot"}));
}

// Supplies main with the QApplication the widgets need. The include after it brings in the
// meta-object code for the Q_OBJECT class defined in this source.
QTEST_MAIN(DialogFormTest)
#include "tst_dialog_form.moc"
