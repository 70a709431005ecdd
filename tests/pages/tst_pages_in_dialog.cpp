// The option pages inside the settings dialog: choosing each preset from the list enables
// exactly the controls that its multiplex type allows, and disables the rest in place.
#include "dialog/mpeg2_muxer_dlg.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace {

// Each row's expected set of enabled widget names is built from a few shared lists, then a real
// MPEG2MuxerDlg is driven by key presses and compared with it. The lists nest: delays goes into
// active, and active into programStream and transportStream, so they must stay in this order to be
// initialised before use. The tests share nothing else, since each row builds its own zeroed
// MuxerSettings and dialog. The last test runs the other way, from a stored number to a translated
// text and back through currentSettings.
const QStringList delays = {"sectorDelaySpin", "videoDelaySpin", "audioDelaySpin"};
// Enabled whenever muxing is on.
const QStringList active = QStringList{"vbrCheck", "rateSpin", "timestampList"} + delays;
const QStringList programStream =
    active + QStringList{"progEndCodeCheck", "sizeSpin", "packetsSpin"};
const QStringList transportStream = active + QStringList{"paddingSpin"};

// Only names in this list are checked. A control added to a set above but not here would go
// untested, and a new control belongs here even if no preset enables it.
const QStringList editingWidgets = {
    "vbrCheck",        "seqHeadCheck",   "progEndCodeCheck", "vcdAudioCheck", "svcdScanCheck",
    "sectorDelaySpin", "videoDelaySpin", "audioDelaySpin",   "sizeSpin",      "packetsSpin",
    "rateSpin",        "paddingSpin",    "timestampList"};

} // namespace

class TestPagesInDialog : public QObject {
    Q_OBJECT

private slots:
    void presetEnablesItsControls_data();
    void presetEnablesItsControls();
    void translatedModeRoundTrips();
};

void TestPagesInDialog::presetEnablesItsControls_data() {
    // Column names and types must match the QFETCH calls in presetEnablesItsControls, which Qt
    // pairs with this function by the _data suffix.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("enabled");

    for (const char* preset : {"MPEG-1", "MPEG-2"}) {
        QTest::newRow(preset) << preset << programStream + QStringList{"seqHeadCheck"};
    }
    QTest::newRow("MPEG-1 VideoCD")
        << "MPEG-1 VideoCD" << programStream + QStringList{"vcdAudioCheck"};
    QTest::newRow("MPEG-2 SuperVCD")
        << "MPEG-2 SuperVCD" << programStream + QStringList{"svcdScanCheck"};
    // HD DVD's enhanced video objects are program streams of 2048-byte packs.
    for (const char* preset :
         {"MPEG-2 DVD", "MPEG-1 DVD", "MPEG-2 DVD-VR", "MPEG-1 DVD-VR", "MPEG-2 HD DVD"}) {
        QTest::newRow(preset) << preset << programStream;
    }
    // For these, sizeSpin and packetsSpin must be disabled and paddingSpin enabled, the reverse of
    // the program stream rows.
    for (const char* preset :
         {"Transport Stream", "MPEG-2 DVB", "MPEG-2 MICROMV", "MPEG-2 DVHS", "MPEG-2 ATSC",
          "MPEG-2 ATSC high", "MPEG-2 HDV HD1", "MPEG-2 HDV HD2", "MPEG-2 D10", "MPEG-2 CableLabs",
          "MPEG-2 Blu-ray Disc", "AVC HD"}) {
        QTest::newRow(preset) << preset << transportStream;
    }
    // With an empty list, contains() is false for each name, so the whole of editingWidgets must
    // be disabled.
    QTest::newRow("Turned OFF") << "Turned OFF" << QStringList();
}

void TestPagesInDialog::presetEnablesItsControls() {
    QFETCH(QString, preset);
    QFETCH(QStringList, enabled);

    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    MPEG2MuxerDlg dialog(&settings, MP2M_DLG_SHOW_OPTION_PAGES, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* presets = dialog.findChild<QComboBox*>("presetList");
    QVERIFY(presets);

    // Walk the list from its top with the keyboard, as a user would, to the preset.
    QTest::keyClick(presets, Qt::Key_Home);
    // The step limit ends the walk when the list lacks the preset; the comparison below then
    // reports the text where it stopped.
    for (int step = 0; presets->currentText() != preset && step < presets->count(); ++step) {
        QTest::keyClick(presets, Qt::Key_Down);
    }
    QCOMPARE(presets->currentText(), preset);

    for (const QString& name : editingWidgets) {
        const auto* widget = dialog.findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isEnabled() == enabled.contains(name), qPrintable(name));
        // isHidden() is true only for a widget hidden itself, so a control on a page that is not
        // in front still passes, where isVisible() would fail it.
        QVERIFY2(!widget->isHidden(), qPrintable(name));
    }
}

// Page and dialog must agree on the translated mode texts, or a chosen mode is lost.
void TestPagesInDialog::translatedModeRoundTrips() {
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(TIMESTAMP_MODES_DE_QM)));
    QCoreApplication::installTranslator(&german);
    // Declared after the translator and before the dialog, so on every exit the dialog goes first,
    // then the translator is removed, and only then destroyed.
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });

    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.frame_timestamps = 1;
    MPEG2MuxerDlg dialog(&settings, MP2M_DLG_SHOW_OPTION_PAGES, nullptr);
    auto* modes = dialog.findChild<QComboBox*>("timestampList");
    QVERIFY(modes);
    QCOMPARE(modes->currentText(), QStringLiteral("Nur I und P"));

    QTest::keyClick(modes, Qt::Key_Down);

    QCOMPARE(dialog.currentSettings().frame_timestamps, 2);
    QCOMPARE(modes->currentText(), QStringLiteral("Nur I"));
}

QTEST_MAIN(TestPagesInDialog)
#include "tst_pages_in_dialog.moc"
