// The German and Japanese translation files: complete, compiled as written, and faithful to
// what the code relies on in a text (placeholders, file patterns, key sequences, distinct
// list entries).
#include "ts_catalogue.h"

#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The directory is a string literal supplied by the build, joined at compile time, so the test
// does not depend on the working directory. "de" gives gui_mp2m_de.ts.
QString tsPath(const QString& code) {
    return QStringLiteral(TRANSLATION_SOURCE_DIR "/gui_mp2m_%1.ts").arg(code);
}

QString messageName(const TsMessage& message) {
    return message.context + QStringLiteral(" / \"") + message.source + QLatin1Char('"');
}

// Every match of the pattern in the text, in order of appearance.
QStringList matches(const QRegularExpression& pattern, const QString& text) {
    // Matches do not overlap and a repeated one is kept each time, so comparing two lists also
    // notices a different number of occurrences.
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured());
    }
    return found;
}

QStringList sortedPlaceholders(const QString& text) {
    // Finds %1 to %99, their localized form such as %L1, and the plural %n. "%12" is taken whole,
    // not as "%1" followed by a 2, and a bare percent sign is ignored. Sorting lets a translation
    // change the word order: "%2 von %1" and "%1 of %2" both give %1, %2.
    static const QRegularExpression placeholder(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
    QStringList found = matches(placeholder, text);
    found.sort();
    return found;
}

QStringList filePatterns(const QString& text) {
    // A group in parentheses counts when it contains a "*": "Text (*.txt);;All (*)" gives
    // "(*.txt)" and "(*)", while "(optional)" is skipped. The result stays unsorted, so the
    // filters must keep their order in the translation.
    static const QRegularExpression patternGroup(QStringLiteral("\\([^()]*\\*[^()]*\\)"));
    return matches(patternGroup, text);
}

bool isShortcutText(const QString& text) {
    // Needs at least one modifier and then a single key: "Ctrl+Shift+S" matches, but "S" alone or
    // a sentence that mentions "Ctrl+S" does not.
    static const QRegularExpression shortcut(
        QStringLiteral("^(?:(?:Ctrl|Alt|Shift|Meta)\\+)+[^+\\s]+$"));
    return shortcut.match(text).hasMatch();
}

// What identifies a text to Qt's translation lookup. The translation is left out on purpose, so
// that a freshly extracted file, which has none, can be compared with the committed one.
struct TextKey {
    QString context;
    QString source;
    QString comment;
    bool operator==(const TextKey& other) const {
        return context == other.context && source == other.source && comment == other.comment;
    }
};

// Must use the same fields as operator==, since QSet requires equal keys to have equal hashes. A
// field added to one has to be added to the other.
size_t qHash(const TextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.context, key.source, key.comment);
}

QSet<TextKey> textKeys(const TsCatalogue& catalogue) {
    QSet<TextKey> keys;
    for (const TsMessage& message : catalogue.messages) {
        keys.insert({message.context, message.source, message.comment});
    }
    return keys;
}

QStringList describe(const QSet<TextKey>& keys) {
    QStringList names;
    for (const TextKey& key : keys) {
        names.append(key.context + QStringLiteral(" / \"") + key.source + QLatin1Char('"'));
    }
    // QSet has no fixed order; sorting keeps the failure text the same from run to run.
    names.sort();
    return names;
}

} // namespace

// Qt Test calls the slot ending in _data before the test of the same name and then runs that test
// once for each row, so a failure in German does not keep Japanese from being checked.
class TranslationFilesTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void compiledFileAnswersEveryText_data();
    void compiledFileAnswersEveryText();
    void translationsKeepWhatTheCodeReads_data();
    void translationsKeepWhatTheCodeReads();
    void textsOfOneContextStayDistinct_data();
    void textsOfOneContextStayDistinct();
    void catalogueMatchesTheTextsOfTheCode_data();
    void catalogueMatchesTheTextsOfTheCode();

private:
    void languages();
};

// The single table behind all the tests, so one new row puts another language through each of
// them. It is no slot, or it would run as a test itself. The column names and types must agree
// with the QFETCH lines.
void TranslationFilesTest::languages() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("de_DE");
    // The file name says "jp", while the language inside the file must be the standard "ja_JP".
    QTest::newRow("Japanese") << QStringLiteral("jp") << QStringLiteral("ja_JP");
}

void TranslationFilesTest::everyTextIsTranslated_data() {
    languages();
}

void TranslationFilesTest::everyTextIsTranslated() {
    QFETCH(QString, code);
    QFETCH(QString, language);
    const TsCatalogue catalogue = readTsFile(tsPath(code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // lrelease takes the plural rules from the language, not from the file name.
    QCOMPARE(catalogue.language, language);
    // An empty catalogue would pass the loop below without a single check.
    QVERIFY(!catalogue.messages.isEmpty());
    for (const TsMessage& message : catalogue.messages) {
        // "unfinished" is left out of the build; "vanished" and "obsolete" texts are dead.
        QVERIFY2(message.type.isEmpty(),
                 qPrintable(messageName(message) + QStringLiteral(" is ") + message.type));
        // Trimmed first, so a translation made of blanks counts as missing.
        QVERIFY2(!message.translation.trimmed().isEmpty(),
                 qPrintable(messageName(message) + QStringLiteral(" has no translation")));
    }
}

void TranslationFilesTest::compiledFileAnswersEveryText_data() {
    languages();
}

void TranslationFilesTest::compiledFileAnswersEveryText() {
    QFETCH(QString, code);
    const TsCatalogue catalogue = readTsFile(tsPath(code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));

    // Asked directly and not installed in the application, so the answers come from this one file
    // and nothing else.
    QTranslator translator;
    QVERIFY2(
        translator.load(QStringLiteral("gui_mp2m_") + code, QStringLiteral(TRANSLATION_BINARY_DIR)),
        "the compiled translation file is missing beside the host program");
    for (const TsMessage& message : catalogue.messages) {
        // These byte arrays hold the UTF-8 text that the pointers passed to translate() refer to,
        // so they have to live until the call returns.
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        const QString answer =
            translator.translate(context.constData(), source.constData(),
                                 message.comment.isEmpty() ? nullptr : comment.constData());
        // A text unknown to the compiled file comes back empty and so differs from its
        // translation. A compiled file older than the .ts file is noticed in the same way.
        QVERIFY2(answer == message.translation,
                 qPrintable(messageName(message) + QStringLiteral(" comes out as \"") + answer +
                            QLatin1Char('"')));
    }
}

void TranslationFilesTest::translationsKeepWhatTheCodeReads_data() {
    languages();
}

void TranslationFilesTest::translationsKeepWhatTheCodeReads() {
    QFETCH(QString, code);
    const TsCatalogue catalogue = readTsFile(tsPath(code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    int shortcuts = 0;
    for (const TsMessage& message : catalogue.messages) {
        const QString& translation = message.translation;
        // Kept as bytes because QVERIFY2 takes its message as a char pointer, and this one serves
        // several checks.
        const QByteArray name = messageName(message).toUtf8();
        QVERIFY2(sortedPlaceholders(translation) == sortedPlaceholders(message.source),
                 name.constData());
        // File dialogs split filters at ";;" and match the patterns in parentheses.
        QVERIFY2(filePatterns(translation) == filePatterns(message.source), name.constData());
        // Catches a lost or doubled separator, which the comparison of the patterns alone would
        // not: two filters need exactly one ";;".
        QVERIFY2(translation.count(QStringLiteral(";;")) ==
                     message.source.count(QStringLiteral(";;")),
                 name.constData());
        if (!isShortcutText(message.source)) {
            continue;
        }
        ++shortcuts;
        // Read in the portable format, where modifiers keep their English names, so a translated
        // shortcut has to be written with "Ctrl" in any language.
        const QKeySequence sequence = QKeySequence::fromString(translation);
        // The count is tested first, so sequence[0] is not touched when the text gave no key at
        // all.
        QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown,
                 qPrintable(QString::fromUtf8(name) + QStringLiteral(" gives no key")));
        // Demands Qt's own spelling: "ctrl+s" is understood but reads back as "Ctrl+S" and fails.
        QVERIFY2(sequence.toString() == translation,
                 qPrintable(QString::fromUtf8(name) + QStringLiteral(" reads back as ") +
                            sequence.toString()));
    }
    // If the shortcut pattern matched no source text, the checks above would be skipped without
    // notice.
    QVERIFY2(shortcuts > 0, "no shortcut texts found: the load and save keys went missing");
}

void TranslationFilesTest::textsOfOneContextStayDistinct_data() {
    languages();
}

// Presets are looked up and timestamp modes compared by their translated text, and two
// shortcuts of one form must not clash.
void TranslationFilesTest::textsOfOneContextStayDistinct() {
    QFETCH(QString, code);
    const TsCatalogue catalogue = readTsFile(tsPath(code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // Maps context and translation to the first source text that used them. The same translation
    // in two different contexts is fine, as the context is part of the key.
    QHash<QPair<QString, QString>, QString> sourceOf;
    for (const TsMessage& message : catalogue.messages) {
        const QPair<QString, QString> key(message.context, message.translation);
        const auto previous = sourceOf.constFind(key);
        if (previous != sourceOf.constEnd()) {
            QFAIL(qPrintable(messageName(message) +
                             QStringLiteral(" shares its translation with \"") + previous.value() +
                             QLatin1Char('"')));
        }
        sourceOf.insert(key, message.source);
    }
}

void TranslationFilesTest::catalogueMatchesTheTextsOfTheCode_data() {
    languages();
}

// A text added to a form or a class without a fresh lupdate would show in English.
void TranslationFilesTest::catalogueMatchesTheTextsOfTheCode() {
    QFETCH(QString, code);
    const TsCatalogue committed = readTsFile(tsPath(code));
    QVERIFY2(committed.error.isEmpty(), qPrintable(committed.error));

    // lupdate writes into a temporary directory that is removed afterwards, so the committed file
    // is left untouched and the extraction starts from nothing instead of merging with old
    // entries.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString extracted = work.filePath(QStringLiteral("extracted.ts"));
    // The build passes the directories as one string separated by commas, so a directory name
    // cannot contain a comma itself.
    QStringList arguments = QStringLiteral(TEXT_SOURCE_DIRS).split(QLatin1Char(','));
    arguments << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-silent")
              << QStringLiteral("-ts") << extracted;
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_PROGRAM), arguments);
    // False after 60 seconds, and also when the program could not be started.
    QVERIFY(lupdate.waitForFinished(60000));
    // The exit status comes first because the exit code means something only when the process was
    // not ended by a crash.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());

    const TsCatalogue fresh = readTsFile(extracted);
    QVERIFY2(fresh.error.isEmpty(), qPrintable(fresh.error));
    const QSet<TextKey> inCode = textKeys(fresh);
    const QSet<TextKey> inFile = textKeys(committed);
    // The difference is taken both ways. A text reworded in the code appears twice: its new
    // wording is missing here, and its old wording is stale below. As this check comes first, the
    // stale one is reported only once the new text has been added.
    const QStringList missing = describe(inCode - inFile);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the catalogue, run lupdate: ") +
                                           missing.join(QStringLiteral(", "))));
    const QStringList stale = describe(inFile - inCode);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("no longer in the code: ") +
                                         stale.join(QStringLiteral(", "))));
}

QTEST_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
