// The dialog at work: the flags word, arriving types, presets, the live check with its
// info window, and OK and Cancel.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <cstring>
#include <memory>

namespace {

using Lines = QList<QPair<QString, QColor>>;

// Red marks errors and amber warnings; pale is for notes, and for all kinds once messages are not
// coloured.
const QColor red(235, 0, 0);
const QColor amber(235, 192, 0);
const QColor pale(235, 255, 255);

// The load and save flag also brings a check on opening, so dialogs opened with this value start
// with one check already counted.
const int pagesAndFiles = MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE;

// Compares the whole record including its reserved tail, so a change to a field that no test names
// is noticed as well.
bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A dialog together with the host's record it edits. The record is a copy of the given settings
// and is declared first, so it exists before its address is taken and outlives the dialog. Keep
// the object where it was built: OK writes the result to that address.
struct Opened {
    MuxerSettings host;
    std::unique_ptr<MPEG2MuxerDlg> dialog;

    Opened(const MuxerSettings& settings, int flags)
        : host(settings), dialog(std::make_unique<MPEG2MuxerDlg>(&host, flags, nullptr)) {}

    QComboBox* presets() const { return dialog->findChild<QComboBox*>("presetList"); }
    // Null when no button has this name; the callers use the result directly.
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    QTextEdit* log() const { return dialog->findChild<QTextEdit*>("errorLog"); }
    // What a user does: pick a preset from the list.
    void choosePreset(const QString& name) const {
        const int index = presets()->findText(name);
        // A failing check here leaves just this helper. The test is marked as failed but its body
        // runs on.
        QVERIFY(index >= 0);
        presets()->setCurrentIndex(index);
        // Qt sends this signal for a user's choice and not for setCurrentIndex, so it is emitted
        // by hand. That also makes the choice work on a disabled list.
        emit presets()->textActivated(name);
    }
};

} // namespace

// Most tests leave the dialog unshown and read its widgets and record directly. Those that need a
// library declare the FakeMuxer before the dialog, so it is bound when the dialog opens and
// unbound after the dialog has gone.
class DialogBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void flagsWord_data();
    void flagsWord();
    void lockedPresetStaysDisabledAndRestores();
    void arrivingTypesAreNormalised_data();
    void arrivingTypesAreNormalised();
    void presetChangeKeepsOptionsButRestoreRefillsAll();
    void restoreWithoutLibraryZeroesTheRecord();
    void turnedOffDisablesEveryOption();
    void editOnAPageReachesTheRecordAndTheOtherControls();
    void messagesComeInOrderAndColour();
    void uncolouredMessagesAfterTheOpeningCheck();
    void everyLineNamesItsKind();
    void checkAsksOnlyForKnownCallbacks();
    void okIsRefusedUntilTheRecordIsValid();
    void cancelLeavesTheHostRecordAlone();
};

void DialogBehaviourTest::flagsWord_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<bool>("loadSave");
    QTest::addColumn<bool>("banner");
    // The number of checks the dialog has run by the time it is built, before any user action.
    QTest::addColumn<int>("openingChecks");
    QTest::addColumn<bool>("presetEnabled");
    QTest::newRow("none") << 0 << false << false << true << 0 << true;
    // 0x1 brings the option page, 0x10 the load and save buttons together with the opening check.
    QTest::newRow("pages, files, colours")
        << (0x1 | 0x10 | 0x40) << true << true << true << 1 << true;
    // 0x20 holds back the opening check that 0x10 would bring; the buttons stay.
    QTest::newRow("files without opening check")
        << (0x10 | 0x20) << false << true << true << 0 << true;
    QTest::newRow("no check without files") << 0x20 << false << false << true << 0 << true;
    QTest::newRow("locked preset") << 0x2000 << false << false << true << 0 << false;
    QTest::newRow("hidden banner") << 0x1000 << false << false << false << 0 << true;
    // A bit the dialog has no use for is ignored: the expected values are those of 0x1 alone.
    QTest::newRow("host application bit changes nothing")
        << (0x10000000 | 0x1) << true << false << true << 0 << true;
}

void DialogBehaviourTest::flagsWord() {
    QFETCH(int, flags);
    QFETCH(bool, pages);
    QFETCH(bool, loadSave);
    QFETCH(bool, banner);
    QFETCH(int, openingChecks);
    QFETCH(bool, presetEnabled);
    FakeMuxer muxer;
    // Gives the opening check something to print, so its text can be looked for as well as
    // counted.
    muxer.warnings << "opening warning";
    Opened opened(sampleSettings(MPLEX_DVD), flags);
    auto* tabs = opened.dialog->findChild<QTabWidget*>("tabWidget");
    QCOMPARE(tabs->count(), pages ? 1 : 0);
    // The dialog is not shown, so isVisible would be false for each child; isHidden tells whether
    // a widget was hidden on purpose.
    QCOMPARE(!opened.button("buttonLoad")->isHidden(), loadSave);
    QCOMPARE(!opened.button("buttonSave")->isHidden(), loadSave);
    QCOMPARE(!opened.dialog->findChild<QWidget*>("bannerFrame")->isHidden(), banner);
    QCOMPARE(muxer.checks, openingChecks);
    QCOMPARE(opened.log()->toPlainText().contains("opening warning"), openingChecks > 0);
    QCOMPARE(opened.presets()->isEnabled(), presetEnabled);
    // Locking the preset disables the list but not the button that restores the defaults.
    QVERIFY(opened.button("presetButton")->isEnabled());
    QCOMPARE(opened.presets()->currentText(), QStringLiteral("MPEG-2 DVD"));

    // The preset controls work with every flag combination.
    opened.choosePreset("MPEG-2 DVB");
    QCOMPARE(opened.dialog->currentSettings().mplex_type, int(MPLEX_DVB));
    // Exactly one more check per choice, also with 0x20 set, which holds back the opening check
    // and no later one.
    QCOMPARE(muxer.checks, openingChecks + 1);
    QCOMPARE(opened.presets()->isEnabled(), presetEnabled);
}

void DialogBehaviourTest::lockedPresetStaysDisabledAndRestores() {
    FakeMuxer muxer;
    Opened opened(sampleSettings(MPLEX_SVCD), MP2M_DLG_LOCK_PRESET | MP2M_DLG_SHOW_OPTION_PAGES);
    QVERIFY(!opened.presets()->isEnabled());
    // The restore asks for the defaults of the type in the record, so a locked dialog gets fresh
    // values and keeps its preset.
    opened.button("presetButton")->click();
    QCOMPARE(muxer.lastDefaultsType, int(MPLEX_SVCD));
    QVERIFY(sameBytes(opened.dialog->currentSettings(), fakeDefaults(MPLEX_SVCD)));
    QVERIFY(!opened.presets()->isEnabled());
    QCOMPARE(opened.presets()->currentText(), QStringLiteral("MPEG-2 SuperVCD"));
}

void DialogBehaviourTest::arrivingTypesAreNormalised_data() {
    // "arriving" is the type in the host's record, "opened" the type the dialog works with. A type
    // may pass unchanged, as 44 does, or be replaced: both 6 and 100 open as 7, shown as "Turned
    // OFF".
    QTest::addColumn<int>("arriving");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0x1022") << 0x1022 << 10 << "MPEG-2 DVHS";
    QTest::newRow("6") << 6 << 7 << "Turned OFF";
    QTest::newRow("0x1042 via 22") << 0x1042 << 7 << "Turned OFF";
    QTest::newRow("0x1014 via 16") << 0x1014 << 14 << "MPEG-2 DVD-VR";
    QTest::newRow("0x1010") << 0x1010 << 4 << "MPEG-2 DVD";
    QTest::newRow("44") << 44 << 44 << "AVC HD";
    QTest::newRow("100") << 100 << 7 << "Turned OFF";
}

void DialogBehaviourTest::arrivingTypesAreNormalised() {
    QFETCH(int, arriving);
    QFETCH(int, opened);
    QFETCH(QString, shown);
    Opened dialog(sampleSettings(arriving), MP2M_DLG_SHOW_OPTION_PAGES);
    QCOMPARE(dialog.dialog->currentSettings().mplex_type, opened);
    QCOMPARE(dialog.presets()->currentText(), shown);
    // The replacement is made in the dialog's own copy; the host's record keeps the type it came
    // with.
    QCOMPARE(dialog.host.mplex_type, arriving);
}

void DialogBehaviourTest::presetChangeKeepsOptionsButRestoreRefillsAll() {
    FakeMuxer muxer;
    MuxerSettings start = sampleSettings(MPLEX_DVD);
    Opened opened(start, MP2M_DLG_SHOW_OPTION_PAGES);
    opened.choosePreset("MPEG-2 DVB");
    MuxerSettings expected = start;
    // Starting from the record as it was and changing two fields states that every other byte
    // survives a change of preset.
    expected.mplex_type = MPLEX_DVB;
    // DVB greys the sector size: it takes the 188 bytes of a transport packet.
    expected.sector_size = 188;
    QVERIFY(sameBytes(opened.dialog->currentSettings(), expected));
    // Choosing a preset does not ask the library for defaults; that is left to the restore button.
    QCOMPARE(muxer.defaultsCalls, 0);

    // Choosing the same preset again changes nothing but runs the check again.
    const int checks = muxer.checks;
    opened.choosePreset("MPEG-2 DVB");
    QVERIFY(sameBytes(opened.dialog->currentSettings(), expected));
    QCOMPARE(muxer.checks, checks + 1);

    // Back to DVD first, since the restore takes the type that is chosen at that moment.
    opened.choosePreset("MPEG-2 DVD");
    opened.button("presetButton")->click();
    QCOMPARE(muxer.lastDefaultsType, int(MPLEX_DVD));
    QVERIFY(sameBytes(opened.dialog->currentSettings(), fakeDefaults(MPLEX_DVD)));
    // The pages show the restored values.
    auto* muxRate = opened.dialog->findChild<QSpinBox*>("rateSpin");
    QVERIFY(muxRate);
    // The box counts in thousands of bit/s. The sample record opened at 1500, so 10080 can only
    // come from the refill.
    QCOMPARE(muxRate->value(), 10080);
}

void DialogBehaviourTest::restoreWithoutLibraryZeroesTheRecord() {
    // No FakeMuxer here, so no library is bound to supply defaults. The record becomes all zeros,
    // and type 0 is the one listed as "MPEG-1".
    Opened opened(sampleSettings(MPLEX_DVD), 0);
    opened.button("presetButton")->click();
    MuxerSettings zero;
    // memset clears every byte of the record, which is what the comparison looks at.
    std::memset(&zero, 0, sizeof zero);
    QVERIFY(sameBytes(opened.dialog->currentSettings(), zero));
    QCOMPARE(opened.presets()->currentText(), QStringLiteral("MPEG-1"));
}

void DialogBehaviourTest::turnedOffDisablesEveryOption() {
    Opened opened(sampleSettings(MPLEX_DVD), MP2M_DLG_SHOW_OPTION_PAGES);
    auto* page = opened.dialog->findChild<QTabWidget*>("tabWidget")->widget(0);
    // Without this a page that has no controls would pass the loop below unnoticed.
    QVERIFY(!page->findChildren<QAbstractSpinBox*>().isEmpty());
    opened.choosePreset("Turned OFF");
    for (QWidget* control : page->findChildren<QWidget*>()) {
        // Just the controls that hold a value are checked; labels and containers may stay enabled.
        if (qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QCheckBox*>(control) ||
            qobject_cast<QComboBox*>(control)) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        }
    }
    // The way back from "Turned OFF" has to stay open.
    QVERIFY(opened.presets()->isEnabled());
    QVERIFY(opened.button("presetButton")->isEnabled());
}

void DialogBehaviourTest::editOnAPageReachesTheRecordAndTheOtherControls() {
    FakeMuxer muxer;
    Opened opened(sampleSettings(MPLEX_DVD), MP2M_DLG_SHOW_OPTION_PAGES);
    auto* rate = opened.dialog->findChild<QSpinBox*>("rateSpin");
    QVERIFY(rate);
    rate->setValue(2500);
    // 2500 in the box is 2500 * 1000 bit/s in the record.
    QCOMPARE(opened.dialog->currentSettings().user_mux_rate_bps, 2500000);
    // These flags bring no opening check, so the one counted was run by the edit.
    QCOMPARE(muxer.checks, 1);
    // The host still has the sample value; edits stay in the dialog's copy until OK.
    QCOMPARE(opened.host.user_mux_rate_bps, 1500000);

    auto* sectorSize = opened.dialog->findChild<QSpinBox*>("sizeSpin");
    QVERIFY(sectorSize);
    // Enabled under DVD, so the disabled state checked after the switch is the work of the DVB
    // preset.
    QVERIFY(sectorSize->isEnabled());
    opened.choosePreset("MPEG-2 DVB");
    QVERIFY(!sectorSize->isEnabled());
    QCOMPARE(rate->value(), 2500);
}

void DialogBehaviourTest::messagesComeInOrderAndColour() {
    FakeMuxer muxer;
    muxer.warnings << "first warning"
                   << "second warning";
    muxer.errors << "an error";
    muxer.infos << "some information";
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles | MP2M_DLG_COLOR_MESSAGES);
    const Lines expected = {{"first warning", amber},
                            {"second warning", amber},
                            {"an error", red},
                            {"some information", pale}};
    QCOMPARE(infoLines(opened.log()), expected);
    opened.choosePreset("MPEG-2");
    // The same lines again and not twice as many: a new check replaces the text of the last one.
    QCOMPARE(infoLines(opened.log()), expected);

    // Empty blocks and the line feed ending each message leave no empty lines behind.
    muxer.warnings = QStringList{"only a warning"};
    muxer.errors.clear();
    muxer.infos.clear();
    opened.choosePreset("MPEG-2");
    // The exact text, kind included, so a leftover line feed at the end would fail.
    QCOMPARE(opened.log()->toPlainText(), QStringLiteral("Warning: only a warning"));
}

void DialogBehaviourTest::uncolouredMessagesAfterTheOpeningCheck() {
    FakeMuxer muxer;
    muxer.warnings << "careful";
    muxer.errors << "wrong";
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles);
    // The opening check is coloured even without the colour flag; the checks after it print each
    // line in the pale colour.
    QCOMPARE(infoLines(opened.log()), (Lines{{"careful", amber}, {"wrong", red}}));
    opened.choosePreset("MPEG-2");
    QCOMPARE(infoLines(opened.log()), (Lines{{"careful", pale}, {"wrong", pale}}));
}

// Without colours (and for anyone who cannot tell red from amber) each line still says
// what it is.
void DialogBehaviourTest::everyLineNamesItsKind() {
    FakeMuxer muxer;
    // A message with a line feed takes two lines, and each must carry the word for its kind. That
    // makes five lines out of four messages.
    muxer.warnings << "careful"
                   << "two lines\nof one warning";
    muxer.errors << "wrong";
    muxer.infos << "for your information";
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles);
    opened.choosePreset("MPEG-2");
    QStringList kinds;
    for (QTextBlock block = opened.log()->document()->begin(); block.isValid();
         block = block.next()) {
        kinds << messageKind(block.text());
    }
    QCOMPARE(kinds, (QStringList{"Warning:", "Warning:", "Warning:", "Error:", "Note:"}));
    // Entry 3 is the error and entry 0 a warning. Their colours are equal, so the word is all that
    // tells them apart.
    QCOMPARE(infoLines(opened.log()).at(3).second, infoLines(opened.log()).at(0).second);
}

void DialogBehaviourTest::checkAsksOnlyForKnownCallbacks() {
    FakeMuxer muxer;
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles);
    // Proves that a check did run, without which the empty list below would mean nothing.
    QCOMPARE(muxer.checks, 1);
    QVERIFY(muxer.unknownCallbacks.isEmpty());
}

void DialogBehaviourTest::okIsRefusedUntilTheRecordIsValid() {
    FakeMuxer muxer;
    // The fake reports rates above this as errors, so the test can make the record invalid and
    // valid again from the page alone.
    muxer.muxRateLimit = 10080000;
    Opened opened(sampleSettings(MPLEX_DVD), MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_COLOR_MESSAGES);
    const MuxerSettings original = opened.host;
    auto* rate = opened.dialog->findChild<QSpinBox*>("rateSpin");
    // 20000 in the box is 20000000 bit/s, above the limit of 10080000, and gives one error.
    rate->setValue(20000);
    QCOMPARE(infoLines(opened.log()),
             (Lines{{"mux rate 20000000 bit/s is above 10080000 bit/s", red}}));

    QSignalSpy accepted(opened.dialog.get(), &QDialog::accepted);
    // Shown here so that staying open after a refused OK can be seen.
    opened.dialog->show();
    opened.button("buttonOk")->click();
    QCOMPARE(accepted.count(), 0);
    QVERIFY(opened.dialog->isVisible());
    // A refused OK writes nothing to the host.
    QVERIFY(sameBytes(opened.host, original));

    // 9800000 bit/s is within the limit, so the next check removes the error and OK can go
    // through.
    rate->setValue(9800);
    QVERIFY(infoLines(opened.log()).isEmpty());
    // A valid record is not enough; the host's copy changes at OK and no sooner.
    QVERIFY(sameBytes(opened.host, original));
    opened.button("buttonOk")->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
    // OK hands over the whole record and not just the edited rate.
    QVERIFY(sameBytes(opened.host, opened.dialog->currentSettings()));
    QCOMPARE(opened.host.user_mux_rate_bps, 9800000);
    // The reserved tail travels through unchanged.
    QVERIFY(std::memcmp(opened.host.reserved, original.reserved, sizeof original.reserved) == 0);
}

void DialogBehaviourTest::cancelLeavesTheHostRecordAlone() {
    FakeMuxer muxer;
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles);
    // A copy taken before the changes, as the host's record is the object under test.
    const MuxerSettings original = opened.host;
    opened.choosePreset("MPEG-2 DVB");
    // By now the type and then the whole record have changed in the dialog, so an unchanged host
    // shows that Cancel dropped both.
    opened.button("presetButton")->click();
    opened.dialog->show();
    opened.button("buttonCancel")->click();
    QCOMPARE(opened.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!opened.dialog->isVisible());
    QVERIFY(sameBytes(opened.host, original));
}

QTEST_MAIN(DialogBehaviourTest)
#include "tst_dialog_behaviour.moc"
