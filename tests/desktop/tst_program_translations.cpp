// The program's German and Japanese texts: every text of the code is in the files and
// translated, the translation keeps the placeholders, file patterns and the one
// keyboard accelerator of its source, and the program's compiled-in files answer it.
#include "program_translation.h"
#include "ts_catalogue.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// PROGRAM_TS_DIR must be a string literal, since it is joined to the file name at compile time;
// "de" gives a path ending in /mp2mconfig-qt_de.ts.
QString tsPath(const QString& code) {
    return QStringLiteral(PROGRAM_TS_DIR "/mp2mconfig-qt_%1.ts").arg(code);
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Returns the whole text of each non-overlapping match, in the order found and with repeats kept,
// so callers can compare both content and count.
QStringList matches(const char* pattern, const QString& text) {
    QStringList found;
    const QRegularExpression expression(QString::fromLatin1(pattern));
    for (auto it = expression.globalMatch(text); it.hasNext();) {
        found << it.next().captured();
    }
    return found;
}

// An accelerator is "&" before a character other than "&" or a space.
int accelerators(const QString& text) {
    // "&File" counts as one and "A && B" as none.
    return static_cast<int>(matches("&[^& ]", text).size());
}

} // namespace

class TestProgramTranslations : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with its _data slot by name and runs the test once per row, so the
    // names must change together.
    void translationsAreCompleteAndFaithful_data();
    void translationsAreCompleteAndFaithful();
    void catalogueHoldsEveryTextOfTheCode_data();
    void catalogueHoldsEveryTextOfTheCode();
};

void TestProgramTranslations::translationsAreCompleteAndFaithful_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("German") << "de" << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Japanese") << "ja" << QLocale(QLocale::Japanese, QLocale::Japan);
}

void TestProgramTranslations::translationsAreCompleteAndFaithful() {
    QFETCH(QString, code);
    QFETCH(QLocale, locale);
    const TsCatalogue catalogue = readTsFile(tsPath(code));
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    QVERIFY(!catalogue.messages.isEmpty());
    QVERIFY(installProgramTranslation(locale, QString()));
    for (const TsMessage& message : catalogue.messages) {
        const QString name = message.context + " / \"" + message.source + '"';
        const QString& translation = message.translation;
        QVERIFY2(message.type.isEmpty() && !translation.trimmed().isEmpty(), qPrintable(name));
        // Word order may differ between languages, so "%1 of %2" may become "%2 / %1". Sorting
        // allows that, while a list rather than a set still catches a repeated placeholder that
        // was dropped.
        QVERIFY2(sorted(matches("%[1-9]", translation)) ==
                     sorted(matches("%[1-9]", message.source)),
                 qPrintable(name));
        // Patterns such as "(*.txt)" are compared unsorted, so they must stay verbatim and in the
        // same order.
        QVERIFY2(matches("\\([^()]*\\*[^()]*\\)", translation) ==
                     matches("\\([^()]*\\*[^()]*\\)", message.source),
                 qPrintable(name));
        // Only the count is compared, so a translation may put its accelerator on another letter.
        QVERIFY2(accelerators(translation) == accelerators(message.source), qPrintable(name));
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        // translate() returns the source text when no translator has an answer, so a missing entry
        // fails here unless its translation equals the source.
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), translation);
    }
    installProgramTranslation(QLocale::c(), QString());
}

void TestProgramTranslations::catalogueHoldsEveryTextOfTheCode_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << "de";
    QTest::newRow("Japanese") << "ja";
}

// A text added to the window without a fresh lupdate would show in English.
void TestProgramTranslations::catalogueHoldsEveryTextOfTheCode() {
    QFETCH(QString, code);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // lupdate merges into a .ts file that already exists; a new file in an empty directory holds
    // only what the code has now.
    const QString extracted = work.filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_PROGRAM),
                  {QStringLiteral(PROGRAM_SOURCE_DIR), "-extensions", "cpp,h", "-locations", "none",
                   "-silent", "-ts", extracted});
    // False if lupdate could not start or ran longer than 60 seconds.
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
    auto keys = [](const TsCatalogue& catalogue) {
        QSet<QString> found;
        for (const TsMessage& message : catalogue.messages) {
            found.insert(message.context + " / \"" + message.source + '"');
        }
        return found;
    };
    const QSet<QString> inCode = keys(readTsFile(extracted));
    const QSet<QString> inFile = keys(readTsFile(tsPath(code)));
    // Two empty sets would compare equal below.
    QVERIFY(!inCode.isEmpty());
    // The message lists texts missing from the .ts file before the bar, and those no longer in the
    // code after it.
    QVERIFY2(inCode == inFile,
             qPrintable("run lupdate: " + sorted((inCode - inFile).values()).join(", ") + " | " +
                        sorted((inFile - inCode).values()).join(", ")));
}

QTEST_MAIN(TestProgramTranslations)
#include "tst_program_translations.moc"
