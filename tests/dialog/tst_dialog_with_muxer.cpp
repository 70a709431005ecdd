// The dialog over the real muxer library built beside the tests: a DVD record whose mux
// rate is broken and mended again, as a user would do it.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "host/companion_binding.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <cstring>
#include <memory>

using namespace host;

namespace {

// linesIn() compares colours exactly, so this has to match the colour the dialog gives to errors.
const QColor red(235, 0, 0);

QStringList linesIn(const QTextEdit* log, const QColor& colour) {
    QStringList lines;
    for (const auto& [text, shown] : infoLines(log)) {
        if (shown == colour) {
            lines << text;
        }
    }
    return lines;
}

} // namespace

class DialogWithMuxerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the other tests. Skipping here skips them too, so a build without the muxer
    // library does not count as a failure.
    void initTestCase();
    void cleanupTestCase() { releaseCompanionLibraries(); }
    void brokenMuxRateIsRefusedUntilMended();
};

void DialogWithMuxerTest::initTestCase() {
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/ov_mux_mp2.so")) {
        QSKIP("the muxer library is not built");
    }
    bindCompanionLibraries();
    QVERIFY(muxerLibrary);
    QVERIFY2(muxerLibrary->loaded, muxerLibrary->errorText.c_str());
    // Binding must have replaced the built-in check with the library's own, or the test below
    // would exercise the local one.
    QVERIFY(muxCheckSettings != localMuxCheckSettings);
}

void DialogWithMuxerTest::brokenMuxRateIsRefusedUntilMended() {
    MuxerSettings host;
    // Zeroing the whole record first gives the byte comparison below defined contents, even where
    // the defaults write nothing.
    std::memset(&host, 0, sizeof host);
    muxDefaults(&host, MPLEX_DVD);
    host.mplex_type = MPLEX_DVD;
    const MuxerSettings original = host;
    auto dialog = std::make_unique<MPEG2MuxerDlg>(
        &host, MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES,
        nullptr);
    auto* log = dialog->findChild<QTextEdit*>("errorLog");
    QVERIFY(linesIn(log, red).isEmpty());

    auto* rate = dialog->findChild<QSpinBox*>("rateSpin");
    const int goodRate = rate->value();
    // The spin box counts in kbit/s, so this asks for 90,000,000 bit/s. The error has to appear
    // from the change of value alone, before the dialog is shown.
    rate->setValue(90000);
    QVERIFY(!linesIn(log, red).isEmpty());
    // Shown before OK is clicked, since a dialog never shown would be invisible whether or not it
    // refused.
    dialog->show();
    dialog->findChild<QPushButton*>("buttonOk")->click();
    QVERIFY(dialog->isVisible());
    // A refused OK must leave the caller's record unchanged to the last byte.
    QVERIFY(std::memcmp(&host, &original, sizeof host) == 0);

    rate->setValue(goodRate);
    QVERIFY(linesIn(log, red).isEmpty());
    dialog->findChild<QPushButton*>("buttonOk")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The record holds bits per second, so the accepted value comes back multiplied by 1000.
    QCOMPARE(host.user_mux_rate_bps, goodRate * 1000);
    QCOMPARE(host.mplex_type, int(MPLEX_DVD));
}

QTEST_MAIN(DialogWithMuxerTest)
#include "tst_dialog_with_muxer.moc"
