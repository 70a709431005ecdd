// The dialog as a user meets it whose language setting is the process's LANG: German,
// Japanese or (for anything else) English, with the translation files found beside the
// program. A picture of the dialog lands in the build directory for a look.
#include "fit_probe.h"
#include "ts_catalogue.h"

#include "dialog/mpeg2_muxer_dlg.h"
#include "host/companion_binding.h"
#include "host/localization.h"
#include "pages/basic_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <memory>

using namespace host;

namespace {

// Passed to each MPEG2MuxerDlg built here. The Alt key count further down includes the load and
// save buttons, so the load and save flag has to stay in.
const int everything =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// What one language should show. QCOMPARE and contains() check these texts letter for letter, so
// they must change together with the translation files.
struct Expectations {
    // The language part of file names, as in gui_mp2m_de.ts or dialog_de.png. It is not always the
    // prefix of LANG: Japanese is "jp" here but "ja" there.
    QString code;
    QString title;
    // All 22 entries in the order the list shows them, which follows the translated names: the
    // entry for "off" comes second in German ("Ausgeschaltet"), next to last in Japanese and last
    // in English ("Turned OFF").
    QStringList presets;
    // Words from the muxer library's complaint about a DVD record with 1000-byte sectors.
    QString sectorSizeError;
};

// Looks at the start of LANG alone, so "de_DE.UTF-8" and "de_AT" both give German. LC_ALL and
// LANGUAGE are not consulted. With LANG unset, getenv returns null, the string is empty and
// neither prefix matches, which leads to English.
Expectations expectationsForLang() {
    const QString lang = QString::fromLocal8Bit(std::getenv("LANG"));
    if (lang.startsWith(QLatin1String("de"))) {
        return {QStringLiteral("de"),
                QStringLiteral("Orvelle MPEG-1/2-Multiplexer-Dialog"),
                {"AVC HD",           "Ausgeschaltet",       "MPEG-1",           "MPEG-1 DVD",
                 "MPEG-1 DVD-VR",    "MPEG-1 VideoCD",      "MPEG-2",           "MPEG-2 ATSC",
                 "MPEG-2 ATSC hoch", "MPEG-2 Blu-ray Disc", "MPEG-2 CableLabs", "MPEG-2 D10",
                 "MPEG-2 DVB",       "MPEG-2 DVD",          "MPEG-2 DVD-VR",    "MPEG-2 DVHS",
                 "MPEG-2 HD DVD",    "MPEG-2 HDV HD1",      "MPEG-2 HDV HD2",   "MPEG-2 MICROMV",
                 "MPEG-2 SuperVCD",  "Transport-Stream"},
                QStringLiteral("erfordert eine Sektorgröße von 2048 Byte, nicht 1000.")};
    }
    if (lang.startsWith(QLatin1String("ja"))) {
        return {QStringLiteral("jp"),
                QStringLiteral("Orvelle MPEG-1/2 マルチプレクサー ダイアログ"),
                {"AVC HD",
                 "MPEG-1",
                 "MPEG-1 DVD",
                 "MPEG-1 DVD-VR",
                 "MPEG-1 VideoCD",
                 "MPEG-2",
                 "MPEG-2 ATSC",
                 "MPEG-2 ATSC ハイ",
                 "MPEG-2 Blu-ray Disc",
                 "MPEG-2 CableLabs",
                 "MPEG-2 D10",
                 "MPEG-2 DVB",
                 "MPEG-2 DVD",
                 "MPEG-2 DVD-VR",
                 "MPEG-2 DVHS",
                 "MPEG-2 HD DVD",
                 "MPEG-2 HDV HD1",
                 "MPEG-2 HDV HD2",
                 "MPEG-2 MICROMV",
                 "MPEG-2 SuperVCD",
                 "オフ",
                 "トランスポートストリーム"},
                QStringLiteral(
                    "セクターサイズは 2048 バイトでなければなりません（1000 ではありません）。")};
    }
    // Also reached for "C", "POSIX" and languages without a translation, so those runs expect the
    // untranslated source texts.
    return {QStringLiteral("en"),
            QStringLiteral("Orvelle MPEG-1/2 Multiplexer Dialog"),
            {"AVC HD",           "MPEG-1",           "MPEG-1 DVD",
             "MPEG-1 DVD-VR",    "MPEG-1 VideoCD",   "MPEG-2",
             "MPEG-2 ATSC",      "MPEG-2 ATSC high", "MPEG-2 Blu-ray Disc",
             "MPEG-2 CableLabs", "MPEG-2 D10",       "MPEG-2 DVB",
             "MPEG-2 DVD",       "MPEG-2 DVD-VR",    "MPEG-2 DVHS",
             "MPEG-2 HD DVD",    "MPEG-2 HDV HD1",   "MPEG-2 HDV HD2",
             "MPEG-2 MICROMV",   "MPEG-2 SuperVCD",  "Transport Stream",
             "Turned OFF"},
            QStringLiteral("needs a sector size of 2048 bytes, not 1000.")};
}

// Starts from the program's own directory, not the working directory, so the answer does not
// depend on where the test is started. It needs the application object to exist already, because
// applicationDirPath() relies on it.
bool besideTheProgram(const char* fileName) {
    return QFileInfo::exists(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QLatin1String(fileName));
}

// Keeps the order of the list, which the preset comparison depends on. A list without entries
// gives an empty result.
QStringList comboItems(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items.append(list->itemText(i));
    }
    return items;
}

// Every text the dialog puts in front of the user: titles, labels, buttons, tips, tabs, lists.
QStringList shownTexts(const QWidget* dialog) {
    // The title is fetched separately because findChildren() returns the descendants and not the
    // dialog itself. The search is recursive, so controls nested inside pages are reached too.
    QStringList texts{dialog->windowTitle()};
    const QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        }
        // Takes all entries, not just the current one, so a text hidden in a closed list is
        // checked as well.
        if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            texts << comboItems(list);
        }
        // Tab titles belong to the tab widget and are not labels of their own, so the label branch
        // would miss them.
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts << tabs->tabText(i);
            }
        }
    }
    // A null QString equals an empty one, so this drops each blank tip and label. Left in, they
    // would inflate the number of texts that noEnglishTextIsLeft() uses to tell that the dialog
    // was filled.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, in the order of declaration, with initTestCase() first
// and cleanupTestCase() last. Each test builds its own settings and dialog, so none depends on
// what another left behind; they share just the libraries bound at the start and the expected
// texts.
class TranslatedDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleIsInTheUsersLanguage();
    void presetListFollowsTheTranslatedNames();
    void noEnglishTextIsLeft();
    void muxerMessagesAreInTheUsersLanguage();
    void mnemonicsAreUniqueAndEverywhere();
    void everyTextHasRoomAtTheDefaultSize();
    void pictureOfTheDialog();

private:
    // Kept out of the slots section, otherwise Qt Test would take it for a test function.
    void savePicture(const QPixmap& picture, const QString& name);

    // Worked out once, when the test object is built. One run therefore covers one language, and
    // another needs a new process with a different LANG.
    Expectations expected = expectationsForLang();
};

// Runs before the first test, so the translation is in place before any dialog is constructed and
// fetches its texts. cleanupTestCase() undoes the two steps in reverse order.
void TranslatedDialogTest::initTestCase() {
    bindCompanionLibraries();
    installLocalization();
}

// The dialogs are local to their tests, so none is left by the time the libraries are released.
void TranslatedDialogTest::cleanupTestCase() {
    releaseLocalizationLibrary();
    releaseCompanionLibraries();
}

void TranslatedDialogTest::titleIsInTheUsersLanguage() {
    // Declared ahead of the dialog, which is handed its address: locals are destroyed in reverse
    // order, so the record outlives the dialog. The braces zero the fields that are not set below.
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    QCOMPARE(dialog.windowTitle(), expected.title);
}

void TranslatedDialogTest::presetListFollowsTheTranslatedNames() {
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("presetList"));
    // findChild() gives null when no combo box has that object name; stopping here keeps the next
    // line from dereferencing it.
    QVERIFY(list);
    QCOMPARE(comboItems(list), expected.presets);
}

void TranslatedDialogTest::noEnglishTextIsLeft() {
    if (expected.code == QLatin1String("en")) {
        QSKIP("English is the source language");
    }
    const TsCatalogue catalogue =
        readTsFile(QStringLiteral(TRANSLATION_SOURCE_DIR "/gui_mp2m_%1.ts").arg(expected.code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    QSet<QString> english;
    for (const TsMessage& message : catalogue.messages) {
        // Texts that read the same in both languages are left out. A name like "MPEG-2 DVD" is
        // correct in a German dialog and would otherwise be reported as untranslated.
        if (message.translation != message.source) {
            english.insert(message.source);
        }
    }
    // With an empty set the loop below could not fail, whatever the dialog showed.
    QVERIFY(!english.isEmpty());

    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    const QStringList texts = shownTexts(&dialog);
    // Shows that texts were really collected: there must be more than the 22 presets, which the
    // title and a full preset list already satisfy with 23.
    QVERIFY(texts.size() > expected.presets.size());
    for (const QString& text : texts) {
        // Compares whole texts, so an English word inside a longer translated text is no match.
        QVERIFY2(!english.contains(text), qPrintable(QStringLiteral("still English: ") + text));
    }
}

void TranslatedDialogTest::muxerMessagesAreInTheUsersLanguage() {
    if (!besideTheProgram("ov_mux_mp2.so") || !besideTheProgram("gui_mp2m_localize.so")) {
        QSKIP("needs the muxer and localization libraries beside the program");
    }
    // The pointer must be set and must not be the local function, so that the call below reaches
    // the library's version.
    QVERIFY(muxDefaults && muxDefaults != localMuxDefaults);
    MuxerSettings settings{};
    QCOMPARE(muxDefaults(&settings, MPLEX_DVD), 0);
    // Set after muxDefaults(), so that call cannot overwrite it. The value 1000 differs from the
    // 2048 named in the expected complaint.
    settings.sector_size = 1000;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    const auto* log = dialog.findChild<QTextEdit*>(QStringLiteral("errorLog"));
    QVERIFY(log);
    // Read straight after construction with no event loop in between, so the complaint has to be
    // logged by the constructor itself. Plain text leaves out the colour formatting of the
    // messages.
    const QString shown = log->toPlainText();
    QVERIFY2(shown.contains(expected.sectorSizeError), qPrintable(shown));
}

// The key after "&" in a text, upper-cased; empty for none ("&&" is a plain "&").
QString mnemonicOf(const QString& text) {
    // Stops one short of the end, so a lone "&" as the last character gives no key and text[i + 1]
    // stays in range.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] == QLatin1Char('&')) {
                // Steps over the second "&" of the pair. In "A&&B" it would otherwise be read as a
                // marker of its own and give the key "B"; "A && &B" still gives "B", from the
                // later single "&".
                ++i;
                continue;
            }
            return text[i + 1].toUpper();
        }
    }
    return {};
}

// Every label that names a control, every check box and every section title has its
// Alt key, and no two share one, nor one with the load and save buttons' keys.
void TranslatedDialogTest::mnemonicsAreUniqueAndEverywhere() {
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    // Maps each key to the texts that claim it, so a clash shows up as an entry with two texts and
    // the failure can name both.
    QMap<QString, QStringList> owners;
    QStringList without;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label without a buddy names no control, and an Alt key on it would have nothing to
        // move the focus to.
        if (!label->buddy()) {
            continue;
        }
        const QString key = mnemonicOf(label->text());
        (key.isEmpty() ? without : owners[key]) << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            const QString key = mnemonicOf(button->text());
            (key.isEmpty() ? without : owners[key]) << button->text();
        }
        // An icon button's own key; a text's "&" key is its button's shortcut as well.
        const QString shortcut = button->shortcut().toString(QKeySequence::PortableText);
        // "Alt+L" is cut after its four leading characters and files "L", the same form
        // mnemonicOf() returns, so icon buttons and texts clash in one map. The portable format
        // keeps the prefix "Alt+" in any language.
        if (button->text().isEmpty() && shortcut.startsWith(QLatin1String("Alt+"))) {
            owners[shortcut.mid(4).toUpper()] << shortcut;
        }
    }
    QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no Alt key: ") + without.join(", ")));
    // 1 preset label, 4 section titles, 5 check boxes, 8 field labels, load and save
    int keys = 0;
    for (auto it = owners.constBegin(); it != owners.constEnd(); ++it) {
        QVERIFY2(it.value().size() == 1,
                 qPrintable(QStringLiteral("Alt+%1 for ").arg(it.key()) + it.value().join(", ")));
        ++keys;
    }
    // As each key has exactly one owner by now, the number of keys equals the number of controls:
    // 20. Adding or removing a control with an Alt key means changing this sum.
    QCOMPARE(keys, 1 + 4 + 5 + 8 + 2);
}

// German and Japanese texts are longer or taller: at the default font every text still
// has the room it needs, and the settings do not scroll sideways.
void TranslatedDialogTest::everyTextHasRoomAtTheDefaultSize() {
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    dialog.show();
    // Sizes are final once the window is on screen and its layouts have been applied;
    // processEvents() then handles what is still queued before the measuring.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    const QStringList cramped = crampedControls(&dialog);
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QLatin1Char('\n'))));
}

void TranslatedDialogTest::pictureOfTheDialog() {
    if (expected.code == QLatin1String("jp")) {
        // Without such a font the picture would show placeholder boxes instead of text, so the
        // test fails with a hint at what to install.
        QVERIFY2(!QFontDatabase::families(QFontDatabase::Japanese).isEmpty(),
                 "no font with Japanese glyphs is installed (fonts-noto-cjk)");
    }
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    MPEG2MuxerDlg dialog(&settings, everything, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    savePicture(dialog.grab(), QStringLiteral("dialog"));

    // The dialog shows one section at a time; the page on its own, tall, shows them all.
    BasicPage page(nullptr);
    page.resize(420, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    savePicture(page.grab(), QStringLiteral("sections"));
}

// A failing QVERIFY returns from this helper and marks the test as failed, but the caller carries
// on, so the second picture is still attempted. The language is part of the name
// ("sections_de.png"), which keeps runs in different languages from overwriting each other.
void TranslatedDialogTest::savePicture(const QPixmap& picture, const QString& name) {
    QVERIFY(!picture.isNull());
    const QString path = QStringLiteral(DIALOG_PICTURE_DIR "/%1_%2.png").arg(name, expected.code);
    QVERIFY2(picture.save(path), qPrintable(path));
}

// Creates the application before the test object, as widgets and applicationDirPath() require.
QTEST_MAIN(TranslatedDialogTest)
#include "tst_translated_dialog.moc"
