// Skins: the function keys that switch them, what they do to the dialog, and a picture of
// the dialog in each, left in the build directory for a look.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Flags shared by every dialog in this suite. The button test fetches buttonLoad and buttonSave by
// name and uses them at once, so the load and save flag has to stay in the set.
const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// Reads a sheet from the compiled-in Qt resources: "metal" gives :/dlg_mp2m/skins/metal.qss. An
// unknown name gives an empty text, which equals the sheet of a dialog without one, so a test that
// relies on a sheet first checks that its text is not empty.
QString skinText(const char* name) {
    QFile file(QStringLiteral(":/dlg_mp2m/skins/%1.qss").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromLatin1(file.readAll());
}

// Which skin the dialog wears: "metal" as the dialog's sheet, "default" as the banner's
// own sheet over a dialog without one, the empty text for neither.
QString wornSkin(const QDialog& dialog) {
    const QString banner = dialog.findChild<QWidget*>("bannerFrame")->styleSheet();
    // The whole text is compared, so the skin has to reach the dialog exactly as the resource
    // holds it.
    if (dialog.styleSheet() == skinText("metal") && banner.isEmpty()) {
        return QStringLiteral("metal");
    }
    // The default skin: no sheet at all, the banner drawn over its label.
    if (dialog.styleSheet().isEmpty() && banner.isEmpty() &&
        dialog.findChild<QObject*>("bannerPicture")) {
        return QStringLiteral("default");
    }
    // Reached when the bannerPicture child is missing. That child alone separates the default skin
    // from the plain look, since both leave the two sheets empty.
    if (dialog.styleSheet().isEmpty() && banner.isEmpty()) {
        return QString();
    }
    // A mixed state, such as a sheet left on the banner, gets a text that no test expects, so the
    // comparison fails and prints it.
    return QStringLiteral("something else");
}

// Gives back a dialog that is on screen and active, which focus and key tests need, or null when
// activation times out; callers check for null first. The dialog works on the caller's record
// through the pointer, so the record is declared before the dialog and outlives it.
std::unique_ptr<MPEG2MuxerDlg> shownDialog(MuxerSettings& settings) {
    auto dialog = std::make_unique<MPEG2MuxerDlg>(&settings, everything, nullptr);
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get())) {
        return nullptr;
    }
    return dialog;
}

} // namespace

// Qt Test runs the slots in the order declared here. The plugin test has to stay ahead of the
// tests that switch to the metal skin, because it inspects the whole process and a plugin loaded
// earlier would still be mapped.
class DialogSkinsTest : public QObject {
    Q_OBJECT

private slots:
    void dialogStartsWithTheDefaultSkin();
    void defaultSkinProbesNoImagePlugin();
    void functionKeysSwitchSkinsFromASpinBox();
    void unknownSkinLeavesThePlainLook();
    void buttonSizesFollowTheSkin();
    void infoWindowStaysBlackUnderTheDefaultSkin();
    void picturesOfBothSkins();
};

void DialogSkinsTest::dialogStartsWithTheDefaultSkin() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    // wornSkin() recognises the default skin without reading its sheet, so the presence of that
    // resource is checked separately.
    QVERIFY(!skinText("default").isEmpty());
    QCOMPARE(wornSkin(dialog), QStringLiteral("default"));
}

// Runs before any test puts a sheet picture on screen: the first open of the default
// skin reads its pictures as PNG and loads none of the system's image-format plugins,
// which the style sheet's image loading would all load and ask.
void DialogSkinsTest::defaultSkinProbesNoImagePlugin() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shownDialog(settings);
    QVERIFY(dialog);
    // Grabbing renders the dialog, so its pictures have been needed and decoded before the process
    // map is read.
    dialog->grab();
    // On Linux this lists the files mapped into the process. A loaded plugin shows up with its
    // path, which contains the imageformats directory.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image-format plugin was loaded");
}

void DialogSkinsTest::functionKeysSwitchSkinsFromASpinBox() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shownDialog(settings);
    QVERIFY(dialog);
    auto* spin = dialog->findChild<QSpinBox*>("rateSpin");
    QVERIFY(spin);
    // The keys must work while a child that handles keys itself has the focus, so they are sent to
    // the spin box and not to the dialog.
    spin->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), spin);
    const int rate = spin->value();

    const QString metal = QStringLiteral("metal");
    const QString plain = QStringLiteral("default");
    // With an empty metal text, wornSkin() would report "metal" for a dialog without any sheet.
    QVERIFY(!skinText("metal").isEmpty());
    // Each pair is a key and the skin worn after it. The second F6 shows that choosing the current
    // skin again keeps it, the Shift and Ctrl rows that modifiers make no difference, and F7 that
    // a neighbouring key leaves the skin as it is.
    const QList<QPair<QKeyCombination, QString>> presses = {
        {Qt::Key_F6, metal},
        {Qt::Key_F6, metal},
        {Qt::Key_F5, plain},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F6), metal},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F5), plain},
        {Qt::Key_F7, plain},
    };
    for (const auto& [keys, sheet] : presses) {
        QTest::keyClick(spin, keys.key(), keys.keyboardModifiers());
        QCOMPARE(wornSkin(*dialog), sheet);
    }
    QCOMPARE(spin->value(), rate);
    QCOMPARE(dialog->currentSettings().user_mux_rate_bps, settings.user_mux_rate_bps);
}

void DialogSkinsTest::unknownSkinLeavesThePlainLook() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    // Metal goes on first, so that there is a sheet for the unknown name to clear.
    applySkin(&dialog, "metal");
    applySkin(&dialog, "no-such-skin");
    QVERIFY(dialog.styleSheet().isEmpty());
    QCOMPARE(wornSkin(dialog), QString());
}

void DialogSkinsTest::buttonSizesFollowTheSkin() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shownDialog(settings);
    QVERIFY(dialog);
    const QList<QPair<const char*, QSize>> skins = {{"metal", {20, 20}}, {"default", {24, 24}}};
    for (const auto& [skin, size] : skins) {
        applySkin(dialog.get(), skin);
        for (const char* name :
             {"presetButton", "buttonLoad", "buttonSave", "buttonCancel", "buttonOk"}) {
            // The new size may arrive only after the event loop has handled the style and layout
            // changes, so the comparison is retried until it holds or times out.
            QTRY_COMPARE(dialog->findChild<QPushButton*>(name)->size(), size);
        }
    }
}

void DialogSkinsTest::infoWindowStaysBlackUnderTheDefaultSkin() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shownDialog(settings);
    QVERIFY(dialog);
    auto* log = dialog->findChild<QTextEdit*>("errorLog");
    QVERIFY(log);
    // Samples a pixel just inside the bottom right corner, away from the log text that starts at
    // the top, so the colour is that of the background.
    const auto cornerIsBlack = [log] {
        const QImage picture = log->viewport()->grab().toImage();
        return picture.pixelColor(picture.width() - 3, picture.height() - 3) == QColor(Qt::black);
    };
    QTRY_VERIFY(cornerIsBlack());
    // A round trip through metal, to show that switching back restores the black background as
    // well.
    QTest::keyClick(dialog.get(), Qt::Key_F6);
    QTest::keyClick(dialog.get(), Qt::Key_F5);
    QTRY_VERIFY(cornerIsBlack());
}

void DialogSkinsTest::picturesOfBothSkins() {
    // Set up before the dialog, so that one message of each kind is there for the log in the
    // pictures.
    FakeMuxer muxer;
    muxer.warnings << "Video delay is large for this preset";
    muxer.errors << "Mux rate exceeds the DVD limit";
    muxer.infos << "Program stream, 2048-byte packs";
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = shownDialog(settings);
    QVERIFY(dialog);
    dialog->resize(400, 640);
    QImage pictures[2];
    const char* skins[2] = {"default", "metal"};
    const Qt::Key keys[2] = {Qt::Key_F5, Qt::Key_F6};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(dialog.get(), keys[i]);
        // Gives the event loop 50 ms to restyle and repaint before the picture is taken.
        QTest::qWait(50);
        pictures[i] = dialog->grab().toImage();
        QVERIFY(!pictures[i].isNull());
        const QString file = QDir(QStringLiteral(DIALOG_PICTURE_DIR))
                                 .filePath(QStringLiteral("dialog-%1.png").arg(skins[i]));
        QVERIFY2(pictures[i].save(file), qPrintable(file));
    }
    // Equal pictures would mean that one of the key presses had no visible effect.
    QVERIFY(pictures[0] != pictures[1]);
}

QTEST_MAIN(DialogSkinsTest)
#include "tst_dialog_skins.moc"
