// The dialog as a user sees it on the screen: geometry and the visible part of the info
// window, read from the live, shown widgets.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace {

const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// The dialog works with the caller's record by address, so the record must be declared before the
// dialog and outlive it. Null means that the window did not appear in time; the callers verify the
// result before using it.
std::unique_ptr<MPEG2MuxerDlg> shown(MuxerSettings& settings) {
    auto dialog = std::make_unique<MPEG2MuxerDlg>(&settings, everything, nullptr);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) {
        return nullptr;
    }
    // Lets layout and scrolling still queued after the exposure finish, so that the tests read
    // final geometry.
    QApplication::processEvents();
    return dialog;
}

template <class T> T* child(const std::unique_ptr<MPEG2MuxerDlg>& dialog, const char* name) {
    // Null when no child has this name and type.
    return dialog->findChild<T*>(QLatin1String(name));
}

// The messages of the info window whose lines are all wholly inside its viewport, top to
// bottom.
QStringList visibleMessages(const QTextEdit* log) {
    // Scroll position and block boxes share the document's coordinates. With the bar at 16 and a
    // viewport 80 high the view spans 16 to 96: a block from 0 to 32 is cut and left out, one from
    // 16 to 32 counts.
    const int top = log->verticalScrollBar()->value();
    const int bottom = top + log->viewport()->height();
    QStringList messages;
    const QTextDocument* document = log->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The box covers all the lines of a wrapped message, so a message counts only when its
        // last line is inside as well.
        const QRectF box = document->documentLayout()->blockBoundingRect(block);
        if (box.top() >= top && box.bottom() <= bottom) {
            messages << messageOf(block.text());
        }
    }
    return messages;
}

void choosePreset(const std::unique_ptr<MPEG2MuxerDlg>& dialog, const QString& name) {
    auto* presets = child<QComboBox>(dialog, "presetList");
    presets->setCurrentIndex(presets->findText(name));
    // Setting the index from code does not emit textActivated, which Qt keeps for a user's choice,
    // so the signal is sent by hand after the list shows the new entry.
    emit presets->textActivated(name);
}

} // namespace

// Opens real windows and compares positions and sizes in pixels, so the tests need a platform that
// exposes windows and gives them the size they ask for.
class DialogAsSeenTest : public QObject {
    Q_OBJECT

private slots:
    void infoWindowGetsItsFullHeightFirst();
    void settingsFillTheWidth();
    void addedHeightGoesToTheSettings();
    void whatBlocksOkIsInView_data();
    void whatBlocksOkIsInView();
    void openingViewShowsItsFirstLineWhole();
    void openingViewStartsAtTheFirstError();
};

void DialogAsSeenTest::infoWindowGetsItsFullHeightFirst() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    QCOMPARE(dialog->size(), QSize(400, 500));
    QCOMPARE(child<QWidget>(dialog, "infoFrame")->height(), 98);
    QCOMPARE(child<QWidget>(dialog, "errorLog")->height(), 80);
    auto* splitter = child<QSplitter>(dialog, "splitter");
    // Frame and handle are taken off the splitter's height and the tabs must have exactly the
    // rest: a splitter of 400 with a handle of 4 leaves them 298.
    QCOMPARE(child<QWidget>(dialog, "tabWidget")->height(),
             splitter->height() - 98 - splitter->handleWidth());
}

void DialogAsSeenTest::settingsFillTheWidth() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    const int width = child<QWidget>(dialog, "presetFrame")->width();
    for (const char* name : {"splitter", "infoFrame", "tabWidget", "buttonFrame"}) {
        QVERIFY2(child<QWidget>(dialog, name)->width() == width, name);
    }
    auto* scroll = child<QTabWidget>(dialog, "tabWidget")->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // Equal widths mean that the page neither runs out of view nor leaves a gap beside it.
    QCOMPARE(scroll->widget()->width(), scroll->viewport()->width());
}

void DialogAsSeenTest::addedHeightGoesToTheSettings() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    auto* tabs = child<QWidget>(dialog, "tabWidget");
    auto* buttons = child<QWidget>(dialog, "buttonFrame");
    const int tabsBefore = tabs->height();
    const int buttonsBefore = buttons->height();
    // The width stays at 400 and the height grows from 500 to 800. All 300 added pixels must turn
    // up in the tabs, none in the buttons or the info frame.
    dialog->resize(400, 800);
    QApplication::processEvents();
    QCOMPARE(buttons->height(), buttonsBefore);
    QCOMPARE(child<QWidget>(dialog, "infoFrame")->height(), 98);
    QCOMPARE(tabs->height(), tabsBefore + 300);
}

void DialogAsSeenTest::whatBlocksOkIsInView_data() {
    // The column "first" holds the message that has to be in view: the first error, or the first
    // warning where there are no errors.
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("first");
    const QString padding = QStringLiteral("Extra padding of -3 packets per second is negative.");
    QTest::newRow("one error") << QStringList() << QStringList{padding} << padding;
    // VideoCD over DVD values: one warning above three errors.
    QTest::newRow("errors below a warning")
        << QStringList{"Pad VCD Audio is meant for VideoCD, not for MPEG-2 DVD."}
        << QStringList{"MPEG-1 VideoCD needs a sector size of 2324 bytes, not 2048.",
                       "Mux rate 10080000 bit/s does not match the MPEG-1 VideoCD rate of "
                       "1411200 bit/s.",
                       "MPEG-1 VideoCD is a constant-rate format; turn VBR muxing off."}
        << "MPEG-1 VideoCD needs a sector size of 2324 bytes, not 2048.";
    // The error comes last in the text, so a view left at the start would have seven warnings in
    // front of it.
    QTest::newRow("many warnings above an error")
        << QStringList{"w1", "w2", "w3", "w4", "w5", "w6", "w7"} << QStringList{"the error"}
        << "the error";
    QTest::newRow("only warnings") << QStringList{"careful", "more care", "yet more", "and more"}
                                   << QStringList() << "careful";
}

void DialogAsSeenTest::whatBlocksOkIsInView() {
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, errors);
    QFETCH(QString, first);
    // Declared before the dialog, so the library is unbound after the dialog is destroyed.
    FakeMuxer muxer;
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    // The messages are set after opening, so the first check had none to print. Choosing a preset
    // runs the check again and fills the window; the preset may be the one already showing.
    muxer.warnings = warnings;
    muxer.errors = errors;
    choosePreset(dialog, QStringLiteral("MPEG-2 DVD"));
    auto* log = child<QTextEdit>(dialog, "errorLog");
    // At the top of the view, unless the text ends before the view does.
    const QStringList seen = visibleMessages(log);
    // A message near the end of the text cannot be scrolled up to the top edge, so being in view
    // at the end of the range is accepted too. If all the text fits, value and maximum are both 0
    // and it is enough that the message is seen.
    const bool atTop = !seen.isEmpty() && seen.first() == first;
    const bool atEnd = log->verticalScrollBar()->value() == log->verticalScrollBar()->maximum();
    QVERIFY2(seen.contains(first) && (atTop || atEnd), qPrintable(seen.join(" | ")));
    // Nothing but messages: no empty lines to scroll past.
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY2(!block.text().isEmpty(), "empty line in the info window");
    }
}

void DialogAsSeenTest::openingViewShowsItsFirstLineWhole() {
    FakeMuxer muxer;
    // Set before the dialog is built, so that the opening check prints them.
    muxer.warnings << "careful"
                   << "more care";
    muxer.errors << "wrong"
                 << "also wrong";
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    const QStringList seen = visibleMessages(child<QTextEdit>(dialog, "errorLog"));
    // Comparing the whole list also proves the order, warnings before errors, and that no line is
    // cut at either edge.
    QCOMPARE(seen, (QStringList{"careful", "more care", "wrong", "also wrong"}));
}

// More than fits: the scroll bar that appears narrows the text and moves the lines; the
// view still starts at the first error, with no line cut at the top.
void DialogAsSeenTest::openingViewStartsAtTheFirstError() {
    FakeMuxer muxer;
    muxer.warnings << "A warning long enough to be wrapped onto a second line in the info "
                      "window of the dialog";
    muxer.errors << "first error"
                 << "second error"
                 << "third error"
                 << "fourth error"
                 << "fifth error"
                 << "sixth error";
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shown(settings);
    QVERIFY(dialog);
    auto* log = child<QTextEdit>(dialog, "errorLog");
    // Makes sure that the text really overflows, since otherwise there is nothing to scroll.
    QVERIFY(log->verticalScrollBar()->maximum() > 0);
    const QStringList seen = visibleMessages(log);
    QVERIFY2(!seen.isEmpty() && seen.first() == QStringLiteral("first error"),
             qPrintable(seen.join(" | ")));
    // A wrapped warning is still a single block, number 0, so block 1 is the first error however
    // many lines the warning takes.
    const QTextBlock first = log->document()->findBlockByNumber(1);
    // The scroll bar counts whole pixels, so the fraction is cut off: a top of 36.5 is expected as
    // 36.
    QCOMPARE(log->verticalScrollBar()->value(),
             int(log->document()->documentLayout()->blockBoundingRect(first).top()));
}

QTEST_MAIN(DialogAsSeenTest)
#include "tst_dialog_as_seen.moc"
