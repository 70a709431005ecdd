// The dialog over the real muxer library: whatever the user cannot edit for a type never
// keeps OK refused. Each preset is chosen over leftovers of other presets in every greyed
// field, and the cases users met are replayed as they met them.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "host/companion_binding.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cstring>
#include <memory>

using namespace host;

namespace {

const int pages = MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;
const QColor red(235, 0, 0);
const QColor amber(235, 192, 0);

// Option controls and the record fields behind them, with a value that another preset or
// a hand-edited file could have left there and that this type's rules would refuse.
struct Leftover {
    const char* control;
    void (*leave)(MuxerSettings&);
};
const Leftover leftovers[] = {
    {"sizeSpin", [](MuxerSettings& s) { s.sector_size = 0; }},
    {"packetsSpin", [](MuxerSettings& s) { s.packets_per_pack = 0; }},
    {"paddingSpin", [](MuxerSettings& s) { s.extra_padding_packs = -3; }},
    {"vcdAudioCheck", [](MuxerSettings& s) { s.vcd_audio_pad = 1; }},
    {"svcdScanCheck", [](MuxerSettings& s) { s.mux_SVCD_scan_offsets = 1; }},
    {"seqHeadCheck", [](MuxerSettings& s) { s.align_sequence_headers = 2; }},
    {"progEndCodeCheck", [](MuxerSettings& s) { s.write_pec = 2; }},
};

// Fields no control edits: left off or out of range all the same.
void leaveUnreachableFlags(MuxerSettings& s) {
    s.put_private2 = 0;
    s.reset_clocks = 2;
    s.write_end_codes = 3;
    s.set_broken_link = -1;
}

QStringList linesIn(const QTextEdit* log, const QColor& colour) {
    QStringList lines;
    for (const auto& [text, shown] : infoLines(log)) {
        if (shown == colour) {
            lines << text;
        }
    }
    return lines;
}

MuxerSettings libraryDefaults(int32_t type) {
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    muxDefaults(&settings, type);
    return settings;
}

struct Opened {
    MuxerSettings host;
    std::unique_ptr<MPEG2MuxerDlg> dialog;

    explicit Opened(const MuxerSettings& settings)
        : host(settings), dialog(std::make_unique<MPEG2MuxerDlg>(&host, pages, nullptr)) {}

    QTextEdit* log() const { return dialog->findChild<QTextEdit*>("errorLog"); }
    QWidget* control(const char* name) const { return dialog->findChild<QWidget*>(name); }
    void choosePreset(const QString& name) const {
        auto* presets = dialog->findChild<QComboBox*>("presetList");
        const int index = presets->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        presets->setCurrentIndex(index);
        emit presets->textActivated(name);
    }
    bool accepted() const {
        dialog->findChild<QPushButton*>("buttonOk")->click();
        return dialog->result() == QDialog::Accepted;
    }
};

} // namespace

class DialogRulesAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { releaseCompanionLibraries(); }
    void greyedLeftoversNeverBlockOk_data();
    void greyedLeftoversNeverBlockOk();
    void casesUsersMet_data();
    void casesUsersMet();
    void hdDvdPacksAreEditable();

private:
    QTemporaryDir files;
};

void DialogRulesAgreementTest::initTestCase() {
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/ov_mux_mp2.so")) {
        QSKIP("the muxer library is not built");
    }
    bindCompanionLibraries();
    QVERIFY(muxerLibrary);
    QVERIFY2(muxerLibrary->loaded, muxerLibrary->errorText.c_str());
    QVERIFY(muxCheckSettings != localMuxCheckSettings);
    QVERIFY(files.isValid());
}

void DialogRulesAgreementTest::greyedLeftoversNeverBlockOk_data() {
    QTest::addColumn<QString>("preset");
    Opened any(libraryDefaults(MPLEX_DVD));
    auto* presets = any.dialog->findChild<QComboBox*>("presetList");
    for (int i = 0; i < presets->count(); ++i) {
        QTest::newRow(qPrintable(presets->itemText(i))) << presets->itemText(i);
    }
}

// The type's own defaults, with every control the dialog greys for it (as read from the
// live dialog) and every field without a control holding a leftover; then the user
// chooses the preset. Nothing red or amber may remain, and OK closes the dialog.
void DialogRulesAgreementTest::greyedLeftoversNeverBlockOk() {
    QFETCH(QString, preset);
    const int type = presetType(buildPresetMap(), preset);
    MuxerSettings start = libraryDefaults(type);
    {
        const Opened probe(start);
        for (const Leftover& leftover : leftovers) {
            if (!probe.control(leftover.control)->isEnabled()) {
                leftover.leave(start);
            }
        }
    }
    leaveUnreachableFlags(start);

    Opened opened(start);
    opened.choosePreset(preset);
    QCOMPARE(linesIn(opened.log(), red), QStringList());
    QCOMPARE(linesIn(opened.log(), amber), QStringList());
    QVERIFY(opened.accepted());
}

void DialogRulesAgreementTest::casesUsersMet_data() {
    QTest::addColumn<int>("startType");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("forbidden");
    // Left from a transport preset: 1000 padding packets, greyed on DVD.
    QTest::newRow("DVD with padding left over") << int(MPLEX_DVD) << QByteArray() << "MPEG-2 DVD"
                                                << "padding";
    QTest::newRow("loaded negative padding on DVD-VR")
        << int(MPLEX_DVD_VR)
        << QByteArray("[MP2M Settings]\nmplex_type = 14\nsector_size = 2048\n"
                      "packets_per_pack = 1\nput_private2 = 1\nextra_padding_packs = -3\n")
        << QString() << "padding";
    // Only the type: the greyed sector size must not stay 0.
    QTest::newRow("loaded bare DVB")
        << int(MPLEX_DVD) << QByteArray("[MP2M Settings]\nmplex_type = 8\n") << QString()
        << "sector size";
    QTest::newRow("loaded bare Blu-ray")
        << int(MPLEX_DVD) << QByteArray("[MP2M Settings]\nmplex_type = 27\n") << QString()
        << "sector size";
    // No control for navigation packs: the message must not name the record's field.
    QTest::newRow("DVD without navigation packs")
        << int(MPLEX_DVD)
        << QByteArray("[MP2M Settings]\nmplex_type = 4\nsector_size = 2048\n"
                      "packets_per_pack = 1\nput_private2 = 0\n")
        << QString() << "put_private2";
}

void DialogRulesAgreementTest::casesUsersMet() {
    QFETCH(int, startType);
    QFETCH(QByteArray, file);
    QFETCH(QString, preset);
    QFETCH(QString, forbidden);
    MuxerSettings start = libraryDefaults(startType);
    start.extra_padding_packs = 1000;
    Opened opened(start);
    if (!file.isEmpty()) {
        const QString path = files.filePath(QStringLiteral("case.ini"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        opened.dialog->loadFromPath(path);
    }
    if (!preset.isEmpty()) {
        opened.choosePreset(preset);
    }
    QCOMPARE(linesIn(opened.log(), red), QStringList());
    for (const auto& line : infoLines(opened.log())) {
        QVERIFY2(!line.first.contains(forbidden, Qt::CaseInsensitive), qPrintable(line.first));
    }
    QVERIFY(opened.accepted());
}

// HD DVD wants 2048-byte packs: coming from a transport preset the user sees why OK is
// refused, in a field that is enabled, and mends it there.
void DialogRulesAgreementTest::hdDvdPacksAreEditable() {
    Opened opened(libraryDefaults(MPLEX_DVB));
    opened.choosePreset(QStringLiteral("MPEG-2 HD DVD"));
    auto* size = qobject_cast<QSpinBox*>(opened.control("sizeSpin"));
    QVERIFY(size);
    QVERIFY(size->isEnabled());
    QVERIFY(!opened.control("paddingSpin")->isEnabled());
    QCOMPARE(linesIn(opened.log(), red),
             QStringList{"MPEG-2 HD DVD needs a sector size of 2048 bytes, not 188."});
    size->setValue(2048);
    QCOMPARE(linesIn(opened.log(), red), QStringList());
    QVERIFY(opened.accepted());
}

QTEST_MAIN(DialogRulesAgreementTest)
#include "tst_dialog_rules_agreement.moc"
