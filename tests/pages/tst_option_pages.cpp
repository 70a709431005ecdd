// The common page protocol, seen on the four option pages' real widgets.
#include "page_test_support.h"
#include "pages/video_option_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QSpinBox>
#include <QTest>

namespace {

// Keeps the page alive for as long as the test uses it. The widget pointer is borrowed from the
// page, must not be deleted, and is null when the page has no child of that name.
struct ShownPage {
    std::unique_ptr<QWidget> page;
    QWidget* widget = nullptr;
};

ShownPage showPage(const QString& className, const QString& widgetName) {
    // The page is dereferenced at once, so the class name must be one that makeOptionPage knows.
    ShownPage shown{makeOptionPage(className), nullptr};
    shown.page->show();
    // Tests rely on the page being on screen: a child reports itself visible only when its window
    // is shown, and a popup needs a window to open from.
    if (!QTest::qWaitForWindowExposed(shown.page.get())) {
        qWarning("page window not exposed");
    }
    shown.widget = shown.page->findChild<QWidget*>(widgetName);
    return shown;
}

// Every key the dialog publishes, each with a value that is not a widget's reset value.
ConfigState busyState(bool enabled) {
    ConfigState state;
    for (const QString& key :
         {ConfigKey::vbrMuxing, ConfigKey::alignSequenceHeaders, ConfigKey::writeProgramEndCode,
          ConfigKey::padVcdAudio, ConfigKey::addSvcdScanOffsets}) {
        state.insert(key, true, enabled);
    }
    for (const QString& key :
         {ConfigKey::sectorDelay, ConfigKey::videoDelay, ConfigKey::audioDelay}) {
        // The delays are sent as 64-bit values and the pack numbers below as int, so both kinds
        // pass through applyState.
        state.insert(key, qlonglong(7), enabled);
    }
    for (const QString& key : {ConfigKey::sectorSize, ConfigKey::packetsPerPack, ConfigKey::muxRate,
                               ConfigKey::extraPaddingPackets}) {
        state.insert(key, 7, enabled);
    }
    // Mode 2 is the last of the three; it differs both from the unselected index -1 and from the
    // index 0 a fresh list starts with.
    state.insert(ConfigKey::timestampMode, timestampModeText(2), enabled);
    return state;
}

// What a widget shows for a key the state lacks.
QVariant resetValue(const QWidget* widget) {
    // For the list this is -1, no selection at all, and not index 0, which is a real mode.
    if (widget->inherits("QComboBox")) {
        return -1;
    }
    if (widget->inherits("QCheckBox")) {
        return false;
    }
    return 0;
}

const QStringList pageClasses = {"GeneralOptionPage", "DelayOptionPage", "PackOptionPage",
                                 "VideoOptionPage"};

} // namespace

// Tests each option page alone, with no basic page or dialog around it, in both directions: an
// edit must leave as a report, and a state that comes in must change the widgets without one.
class TestOptionPages : public QObject {
    Q_OBJECT

private slots:
    void editReportsOneEntry_data();
    void editReportsOneEntry();
    void typingRateReportsEachKeystroke();
    void steppingPastMaximumReportsNothing();
    void choosingCurrentModeAgainReportsIt();

    void applyStateSetsWidget_data();
    void applyStateSetsWidget();
    void emptyStateResetsAndEnables_data();
    void emptyStateResetsAndEnables();

    void directSlotCallReportsEmptyKey_data();
    void directSlotCallReportsEmptyKey();
    void metaObjectListsSignalThenSlots_data();
    void metaObjectListsSignalThenSlots();
    void modeListHoldsModeNames();
};

// Each value is what one editLikeUser step gives on a fresh page: an unchecked box becomes true,
// and a spin box goes from 0 to 1. The keys are written out as text, so a changed ConfigKey
// constant fails here instead of changing both sides at once.
void TestOptionPages::editReportsOneEntry_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("vbr") << "GeneralOptionPage"
                         << "vbrCheck"
                         << "VBR Muxing" << QVariant(true);
    QTest::newRow("seq headers") << "GeneralOptionPage"
                                 << "seqHeadCheck"
                                 << "Align Sequence Headers" << QVariant(true);
    QTest::newRow("end code") << "GeneralOptionPage"
                              << "progEndCodeCheck"
                              << "Write Program End Code" << QVariant(true);
    QTest::newRow("vcd audio") << "GeneralOptionPage"
                               << "vcdAudioCheck"
                               << "Pad VCD Audio" << QVariant(true);
    QTest::newRow("svcd scan") << "GeneralOptionPage"
                               << "svcdScanCheck"
                               << "Add SVCD Scan Offsets" << QVariant(true);
    // The delay pages report a plain int, although the dialog's delays are sent to them as 64-bit
    // values elsewhere in these tests.
    QTest::newRow("sector delay") << "DelayOptionPage"
                                  << "sectorDelaySpin"
                                  << "Sector Delay" << QVariant(1);
    QTest::newRow("video delay") << "DelayOptionPage"
                                 << "videoDelaySpin"
                                 << "Video Delay" << QVariant(1);
    QTest::newRow("audio delay") << "DelayOptionPage"
                                 << "audioDelaySpin"
                                 << "Audio Delay" << QVariant(1);
    QTest::newRow("sector size") << "PackOptionPage"
                                 << "sizeSpin"
                                 << "Sector Size" << QVariant(1);
    QTest::newRow("packets") << "PackOptionPage"
                             << "packetsSpin"
                             << "Packets Per Pack" << QVariant(1);
    QTest::newRow("mux rate") << "PackOptionPage"
                              << "rateSpin"
                              << "Mux Rate" << QVariant(1);
    QTest::newRow("padding") << "PackOptionPage"
                             << "paddingSpin"
                             << "Extra Padding Packets" << QVariant(1);
    // The list starts at index 0, "All frames", so one key down selects index 1. The report
    // carries the mode's text, not its index.
    QTest::newRow("timestamps") << "VideoOptionPage"
                                << "timestampList"
                                << "Timestamp Mode" << QVariant(QStringLiteral("Only I and P"));
}

void TestOptionPages::editReportsOneEntry() {
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    const ShownPage shown = showPage(page, widget);
    QVERIFY(shown.widget);
    // Attached after the page is built and shown, so that only the edit can be recorded.
    StateRecorder recorder(shown.page.get());

    editLikeUser(shown.widget);

    QCOMPARE(recorder.states.size(), 1);
    const ConfigState& state = recorder.states.first();
    // The report holds just the edited key, not the whole page. This must be known before
    // firstKey() and first(), which need an entry to exist.
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.firstKey(), key);
    // Types are compared separately because QVariant equality converts between numbers: an int 1
    // equals a 64-bit 1.
    QCOMPARE(state.first().value.metaType(), value.metaType());
    QCOMPARE(state.first().value, value);
    QVERIFY(state.first().enabled);
}

void TestOptionPages::typingRateReportsEachKeystroke() {
    const ShownPage shown = showPage("PackOptionPage", "rateSpin");
    StateRecorder recorder(shown.page.get());

    // Selects the whole text first, so that the first digit replaces the 0 instead of being added
    // to it.
    QTest::keyClick(shown.widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shown.widget, "250");

    QList<int> typed;
    for (const ConfigState& state : recorder.states) {
        // The key list has exactly one element, so this also shows that the entry is there before
        // first() reads it.
        QCOMPARE(state.keys(), QStringList{ConfigKey::muxRate});
        typed.append(state.first().value.toInt());
    }
    // The box reports while the user is still typing, so "250" passes through 2 and 25. A receiver
    // must accept such half-typed rates.
    QCOMPARE(typed, (QList<int>{2, 25, 250}));
}

void TestOptionPages::steppingPastMaximumReportsNothing() {
    const ShownPage shown = showPage("PackOptionPage", "packetsSpin");
    ConfigState atMaximum;
    // 29 is the top of the box's range, as the row "packets above range" also shows. The entry is
    // enabled because a disabled box would ignore the key and the test would pass for the wrong
    // reason.
    atMaximum.insert(ConfigKey::packetsPerPack, 29, true);
    applyStateTo(shown.page.get(), atMaximum);
    // Made after applyStateTo, so it watches the key press alone.
    StateRecorder recorder(shown.page.get());

    QTest::keyClick(shown.widget, Qt::Key_Up);

    // The value stays put rather than wrapping round to the minimum.
    QCOMPARE(shownValue(shown.widget), QVariant(29));
    QVERIFY(recorder.states.isEmpty());
}

// The list reports a user's choice, not a change of selection: picking the current item
// from the popup reports it again.
void TestOptionPages::choosingCurrentModeAgainReportsIt() {
    const ShownPage shown = showPage("VideoOptionPage", "timestampList");
    auto* list = qobject_cast<QComboBox*>(shown.widget);
    // Return will pick the current item, so the test must start from a known one.
    QCOMPARE(list->currentIndex(), 0);
    StateRecorder recorder(shown.page.get());

    list->showPopup();
    // The popup may open only after some event processing, and the key must not be sent before its
    // view is there to take it.
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Return);

    // Index 0 was selected before and after, so a page that listened for index changes would have
    // recorded nothing.
    QCOMPARE(recorder.states.size(), 1);
    QCOMPARE(recorder.states.first().value(ConfigKey::timestampMode).value,
             QVariant(timestampModeText(0)));
}

// "sent" is the value in the state and "shown" is what the widget must display. They differ where
// the page converts, clamps or rejects the value.
void TestOptionPages::applyStateSetsWidget_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("sent");
    QTest::addColumn<QVariant>("shown");

    const QString general = "GeneralOptionPage";
    QTest::newRow("vbr") << general << "vbrCheck" << ConfigKey::vbrMuxing << QVariant(true)
                         << QVariant(true);
    QTest::newRow("seq headers") << general << "seqHeadCheck" << ConfigKey::alignSequenceHeaders
                                 << QVariant(true) << QVariant(true);
    QTest::newRow("end code") << general << "progEndCodeCheck" << ConfigKey::writeProgramEndCode
                              << QVariant(true) << QVariant(true);
    QTest::newRow("vcd audio") << general << "vcdAudioCheck" << ConfigKey::padVcdAudio
                               << QVariant(true) << QVariant(true);
    QTest::newRow("svcd scan") << general << "svcdScanCheck" << ConfigKey::addSvcdScanOffsets
                               << QVariant(true) << QVariant(true);
    // A value that arrives as text is converted: "true" checks the box just as a real bool does.
    QTest::newRow("bool from text")
        << general << "vbrCheck" << ConfigKey::vbrMuxing << QVariant("true") << QVariant(true);

    const QString delay = "DelayOptionPage";
    // Sent as 64 bits but shown as an int, since that is what a spin box holds.
    QTest::newRow("sector delay") << delay << "sectorDelaySpin" << ConfigKey::sectorDelay
                                  << QVariant(qlonglong(1000)) << QVariant(1000);
    QTest::newRow("video delay above range")
        << delay << "videoDelaySpin" << ConfigKey::videoDelay << QVariant(qlonglong(2100000000))
        << QVariant(2000000000);
    // The range starts at 0, so a negative delay shows as 0.
    QTest::newRow("negative audio delay") << delay << "audioDelaySpin" << ConfigKey::audioDelay
                                          << QVariant(qlonglong(-40)) << QVariant(0);
    // Beyond 32 bits the delay must clamp, not wrap around into a plausible number.
    QTest::newRow("delay beyond 32 bits")
        << delay << "sectorDelaySpin" << ConfigKey::sectorDelay << QVariant(qlonglong(5000000000LL))
        << QVariant(2000000000);
    // Cut to 32 bits, -4294967291 would become 5, a number inside the range. In the same way the
    // 5000000000 of the row above would become 705032704. Clamping before narrowing gives 0 and
    // 2000000000.
    QTest::newRow("delay far below 32 bits")
        << delay << "audioDelaySpin" << ConfigKey::audioDelay
        << QVariant(qlonglong(-4294967296LL + 5)) << QVariant(0);

    const QString pack = "PackOptionPage";
    QTest::newRow("sector size") << pack << "sizeSpin" << ConfigKey::sectorSize << QVariant(2048)
                                 << QVariant(2048);
    // 4096 is the largest sector size the box takes, so 8192 is cut to it.
    QTest::newRow("sector size above range")
        << pack << "sizeSpin" << ConfigKey::sectorSize << QVariant(8192) << QVariant(4096);
    QTest::newRow("packets above range")
        << pack << "packetsSpin" << ConfigKey::packetsPerPack << QVariant(30) << QVariant(29);
    QTest::newRow("mux rate") << pack << "rateSpin" << ConfigKey::muxRate << QVariant(2500)
                              << QVariant(2500);
    // Text that is no number ends up as 0, the same as a missing key.
    QTest::newRow("mux rate not a number")
        << pack << "rateSpin" << ConfigKey::muxRate << QVariant("fast") << QVariant(0);
    // One above the limit of 9999 shows that the limit itself is the result, not 0 or the earlier
    // value.
    QTest::newRow("padding above range") << pack << "paddingSpin" << ConfigKey::extraPaddingPackets
                                         << QVariant(10000) << QVariant(9999);

    const QString video = "VideoOptionPage";
    QTest::newRow("mode") << video << "timestampList" << ConfigKey::timestampMode
                          << QVariant(timestampModeText(2)) << QVariant(2);
    // Mode names are matched with their case, so "only i" is not "Only I" and leaves the list with
    // no selection.
    QTest::newRow("mode differing in case") << video << "timestampList" << ConfigKey::timestampMode
                                            << QVariant(QStringLiteral("only i")) << QVariant(-1);
    // An unknown name clears the selection instead of falling back to the first mode, which would
    // show a choice nobody made.
    QTest::newRow("unknown mode") << video << "timestampList" << ConfigKey::timestampMode
                                  << QVariant(QStringLiteral("Every other")) << QVariant(-1);
}

// Each entry sets its widget and greys it out, without hiding it, touching its label or
// reporting anything back.
void TestOptionPages::applyStateSetsWidget() {
    QFETCH(QString, page);
    QFETCH(QString, widget);
    QFETCH(QString, key);
    QFETCH(QVariant, sent);
    QFETCH(QVariant, shown);

    const ShownPage target = showPage(page, widget);
    QVERIFY(target.widget);
    StateRecorder recorder(target.page.get());
    ConfigState state;
    // Sent disabled, because a fresh page's widgets are enabled; the check below then proves that
    // the flag was applied and not just left as it was.
    state.insert(key, sent, false);

    applyStateTo(target.page.get(), state);

    // Read through shownValue, so the expected column must use its kinds of value: an int for a
    // spin box, a bool for a check box and an index for the list.
    QCOMPARE(shownValue(target.widget), shown);
    QVERIFY(!target.widget->isEnabled());
    QVERIFY(target.widget->isVisible());
    // Disabling must stop at the editing widget. A page that disabled itself or a shared container
    // would grey out its labels too.
    for (const QLabel* label : target.page->findChildren<QLabel*>()) {
        QVERIFY2(label->isEnabled(), qPrintable(label->objectName()));
    }
    // Setting a widget from code makes Qt emit its change signals, so the page has to keep them
    // from turning into reports.
    QVERIFY(recorder.states.isEmpty());
}

void TestOptionPages::emptyStateResetsAndEnables_data() {
    QTest::addColumn<QString>("page");
    // The page class name serves both as the row's name and as its only value.
    for (const QString& page : pageClasses) {
        QTest::newRow(qPrintable(page)) << page;
    }
}

// Keys missing from a state leave their widgets at 0, unchecked or unselected, and enabled.
void TestOptionPages::emptyStateResetsAndEnables() {
    QFETCH(QString, page);
    // The page is never shown: values and the enabled flag can be read without a window.
    const std::unique_ptr<QWidget> target = makeOptionPage(page);
    StateRecorder recorder(target.get());
    const QList<QWidget*> widgets = editingWidgets(target.get());
    // With an empty list both loops below would pass without checking a single widget.
    QVERIFY(!widgets.isEmpty());

    // A busy, disabled state comes first, so that the empty state has something to undo in every
    // widget.
    applyStateTo(target.get(), busyState(false));
    for (const QWidget* widget : widgets) {
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        // Confirms the starting point: a widget still at its reset value here would make the
        // second half prove nothing.
        QVERIFY2(shownValue(widget) != resetValue(widget), qPrintable(widget->objectName()));
    }

    applyStateTo(target.get(), ConfigState());
    for (const QWidget* widget : widgets) {
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
        // The list must go to -1 here, although initControls leaves it at 0: an empty state means
        // no mode is known.
        QCOMPARE(shownValue(widget), resetValue(widget));
    }
    // Covers both states: neither filling nor clearing the widgets counts as a user's edit.
    QVERIFY(recorder.states.isEmpty());
}

// The argument's type has a second use: the test picks the matching Q_ARG by it, so it must be
// exactly what the slot takes, a bool, an int or a QString.
void TestOptionPages::directSlotCallReportsEmptyKey_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QVariant>("argument");

    for (const char* slot : {"slotToggleVBRMuxing", "slotToggleSeqHeaders", "slotToggleProgEndCode",
                             "slotToggleVCDAudioPad", "slotToggleSVCDScanOffsets"}) {
        QTest::newRow(slot) << "GeneralOptionPage" << QByteArray(slot) << QVariant(true);
    }
    for (const char* slot :
         {"slotChangeSectorDelay", "slotChangeVideoDelay", "slotChangeAudioDelay"}) {
        // 42 lies away from 0, so a slot that dropped its argument would be noticed.
        QTest::newRow(slot) << "DelayOptionPage" << QByteArray(slot) << QVariant(42);
    }
    for (const char* slot : {"slotChangeSectorSize", "slotChangePacketsPerPack",
                             "slotChangeMuxRate", "slotChangePaddingPackets"}) {
        QTest::newRow(slot) << "PackOptionPage" << QByteArray(slot) << QVariant(42);
    }
    QTest::newRow("slotChangeTimestampMode")
        << "VideoOptionPage" << QByteArray("slotChangeTimestampMode")
        << QVariant(QStringLiteral("Only I"));
}

// Without a known sender there is no key to report under; the value still travels.
void TestOptionPages::directSlotCallReportsEmptyKey() {
    QFETCH(QString, page);
    QFETCH(QByteArray, slot);
    QFETCH(QVariant, argument);
    const std::unique_ptr<QWidget> target = makeOptionPage(page);
    StateRecorder recorder(target.get());

    // Stays false when the page has no slot of that name and argument type, which QVERIFY catches
    // below before any report is looked at.
    bool invoked = false;
    // Q_ARG needs its type at compile time, so a value held in a QVariant has to be sorted into
    // one call for each type.
    if (argument.metaType() == QMetaType::fromType<bool>()) {
        // A direct call runs the slot before invokeMethod returns, so the recorder is already
        // filled when it is read.
        invoked = QMetaObject::invokeMethod(target.get(), slot, Qt::DirectConnection,
                                            Q_ARG(bool, argument.toBool()));
    } else if (argument.metaType() == QMetaType::fromType<int>()) {
        invoked = QMetaObject::invokeMethod(target.get(), slot, Qt::DirectConnection,
                                            Q_ARG(int, argument.toInt()));
    } else {
        invoked = QMetaObject::invokeMethod(target.get(), slot, Qt::DirectConnection,
                                            Q_ARG(QString, argument.toString()));
    }
    QVERIFY(invoked);

    QCOMPARE(recorder.states.size(), 1);
    const ConfigState& state = recorder.states.first();
    // One entry under an empty key, which is different from a state with no entries.
    QCOMPARE(state.keys(), QStringList{QString()});
    // Nothing is clamped or looked up on this path: the report carries the argument as the slot
    // received it.
    QCOMPARE(state.first().value, argument);
    QVERIFY(state.first().enabled);
}

// The signatures are in Qt's normalized form, without const, references or spaces, which is how
// the meta-object stores them. Their order is the order of declaration, so moving a slot in a
// page's header fails a row.
void TestOptionPages::metaObjectListsSignalThenSlots_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("methods");

    QTest::newRow("general") << "GeneralOptionPage"
                             << QStringList{"stateChanged(ConfigState)",
                                            "slotToggleVBRMuxing(bool)",
                                            "slotToggleSeqHeaders(bool)",
                                            "slotToggleProgEndCode(bool)",
                                            "slotToggleVCDAudioPad(bool)",
                                            "slotToggleSVCDScanOffsets(bool)"};
    QTest::newRow("delay") << "DelayOptionPage"
                           << QStringList{"stateChanged(ConfigState)", "slotChangeSectorDelay(int)",
                                          "slotChangeVideoDelay(int)", "slotChangeAudioDelay(int)"};
    QTest::newRow("pack") << "PackOptionPage"
                          << QStringList{"stateChanged(ConfigState)", "slotChangeSectorSize(int)",
                                         "slotChangePacketsPerPack(int)", "slotChangeMuxRate(int)",
                                         "slotChangePaddingPackets(int)"};
    QTest::newRow("video") << "VideoOptionPage"
                           << QStringList{"stateChanged(ConfigState)",
                                          "slotChangeTimestampMode(QString)"};
}

// Hosts and the dialog connect by these signatures; the page's own meta-object holds the
// one signal first, then its public slots.
void TestOptionPages::metaObjectListsSignalThenSlots() {
    QFETCH(QString, page);
    QFETCH(QStringList, methods);
    const std::unique_ptr<QWidget> target = makeOptionPage(page);
    const QMetaObject* meta = target->metaObject();
    // Checked first because a page class without its own Q_OBJECT would return its base's
    // meta-object, and the offset below would then list the base's methods.
    QCOMPARE(QString::fromLatin1(meta->className()), page);

    QStringList own;
    // Starting at methodOffset leaves out all that QWidget and other bases declare. Everything the
    // page itself adds is visited, so an extra signal or a private slot fails too.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // An empty list marks the first method, which must be the signal; each later one must be a
        // slot declared public.
        const bool expectedKind = own.isEmpty() ? method.methodType() == QMetaMethod::Signal
                                                : method.methodType() == QMetaMethod::Slot &&
                                                      method.access() == QMetaMethod::Public;
        // The message names the method that broke the rule, as the loop index alone would say
        // little.
        QVERIFY2(expectedKind, method.methodSignature().constData());
        own.append(QString::fromLatin1(method.methodSignature()));
    }
    QCOMPARE(own, methods);
}

// Filling the list twice must not repeat the modes.
void TestOptionPages::modeListHoldsModeNames() {
    // Made directly and not by makeOptionPage, which calls initControls itself and returns a plain
    // QWidget that has no such method.
    auto page = std::make_unique<VideoOptionPage>(nullptr);
    page->initControls();
    page->initControls();
    auto* list = page->findChild<QComboBox*>("timestampList");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items.append(list->itemText(i));
    }
    // Three items after two fills. The order matters as much as the names, since the other tests
    // take index 0, 1 and 2 to be timestampModeText of the same number.
    QCOMPARE(items, (QStringList{"All frames", "Only I and P", "Only I"}));
    // The second fill also leaves the first mode selected, the start that editReportsOneEntry and
    // choosingCurrentModeAgainReportsIt count on.
    QCOMPARE(list->currentIndex(), 0);
}

QTEST_MAIN(TestOptionPages)
#include "tst_option_pages.moc"
