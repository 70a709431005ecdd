// How the settings check's messages are collected: formatting, cutting, decoding,
// translation by the localization library, and the callbacks handed out by name.
#include "dialog/message_sinks.h"
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "host/localization.h"

#include <mp2m/mp2m_companion.h>

#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace host;

namespace {

// The sinks append to these shared texts, so each test, and each round of a loop, has to start
// from empty ones.
void clearTexts() {
    errorText.clear();
    warningText.clear();
    infoText.clear();
}

// Follows the contract of the localization hook: a translated format for a known one, null for one
// it does not know. It passes its argument straight to strcmp, so it must not be given null.
const char* germanFormats(const char* format) {
    if (std::strcmp(format, "%d frames dropped") == 0) {
        return "%d Bilder verworfen \xc3\xbc"; // ü
    }
    return nullptr;
}

} // namespace

class MessageSinksTest : public QObject {
    Q_OBJECT

private slots:
    void init() { clearTexts(); }
    // The hook is a global pointer; left set, it would translate the formats of later tests.
    void cleanup() { localizeConvertStr = nullptr; }
    void eachSinkAppendsOneLine();
    void progressIsIgnored();
    void longMessagesAreCutToTheBuffer();
    void cutNeverSplitsACharacter();
    void messagesAreReadAsUtf8();
    void nullFormatIsAnEmptyMessage();
    void localizationReplacesKnownFormats();
    void resolverAnswersOnlyItsNames();
    void dialogShowsCutAndUtf8Messages();
};

void MessageSinksTest::eachSinkAppendsOneLine() {
    printError("bad %s at %d", "rate", 12);
    printError("second");
    // Width 5 with zero padding and one decimal turns 12.345 into "012.3", and the doubled percent
    // sign leaves one.
    printWarning("%05.1f%%", 12.345);
    printInfo("%c|%-3s|%x", 'A', "b", 255);
    QCOMPARE(errorText, QStringLiteral("bad rate at 12\nsecond\n"));
    QCOMPARE(warningText, QStringLiteral("012.3%\n"));
    QCOMPARE(infoText, QStringLiteral("A|b  |ff\n"));
}

void MessageSinksTest::progressIsIgnored() {
    printProgress("%d%%", 50);
    // Even a null format has to be accepted here, as in the other sinks.
    printProgress(nullptr);
    QVERIFY(errorText.isEmpty() && warningText.isEmpty() && infoText.isEmpty());
}

void MessageSinksTest::longMessagesAreCutToTheBuffer() {
    const int room = messageBufferSize - 2; // the line feed and the terminating zero
    // Lengths on both sides of the limit: the first two arrive whole, and the last two are cut to
    // exactly the room available. The line feed is still added after the cut.
    for (int length : {room - 1, room, room + 1, 5000}) {
        clearTexts();
        const QByteArray text(length, 'x');
        printInfo("%s", text.constData());
        const int kept = qMin(length, room);
        QCOMPARE(infoText, QString(kept, QLatin1Char('x')) + QLatin1Char('\n'));
    }
}

void MessageSinksTest::cutNeverSplitsACharacter() {
    // One ASCII byte then two-byte characters: the cut would land inside the last one.
    const QString umlauts(400, QChar(0x00E4));
    // The prefixes take 1, 2 and 3 bytes and so shift the two-byte characters against the limit.
    // For one parity the cut falls between characters, for the other inside one, and then the half
    // character has to go.
    for (const QByteArray& prefix :
         {QByteArray("a"), QByteArray("ab"), QByteArray("\xe2\x82\xac")}) {
        clearTexts();
        printWarning("%s%s", prefix.constData(), umlauts.toUtf8().constData());
        // Half a sequence decoded as UTF-8 would show up as the replacement character.
        QVERIFY(!warningText.contains(QChar::ReplacementCharacter));
        QVERIFY(warningText.endsWith(QStringLiteral("\u00e4\n")));
        // Sizes are in UTF-8 bytes with the line feed. A full message takes the buffer size less
        // 1, and dropping half a character costs one byte more. The lower bound makes sure that
        // little else is lost.
        QVERIFY(warningText.toUtf8().size() <= messageBufferSize - 1);
        QVERIFY(warningText.toUtf8().size() >= messageBufferSize - 4);
    }
}

void MessageSinksTest::messagesAreReadAsUtf8() {
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "e" would be read as part of it.
    printWarning("Gr\xc3\xb6\xc3\x9f"
                 "e %s",
                 "\xe6\x97\xa5\xe6\x9c\xac");
    QCOMPARE(warningText, QStringLiteral("Gr\u00f6\u00dfe \u65e5\u672c\n"));
}

void MessageSinksTest::nullFormatIsAnEmptyMessage() {
    // With the hook set, this also shows that a null format is caught before translation, where
    // strcmp would fail on it.
    localizeConvertStr = germanFormats;
    printError(nullptr);
    printWarning(nullptr, 1, 2);
    QCOMPARE(errorText, QStringLiteral("\n"));
    QCOMPARE(warningText, QStringLiteral("\n"));
}

void MessageSinksTest::localizationReplacesKnownFormats() {
    localizeConvertStr = germanFormats;
    // The hook swaps the format and the arguments are filled in afterwards, so the 3 lands in the
    // German text. The next format is unknown to the hook and is used as it stands.
    printInfo("%d frames dropped", 3);
    printInfo("%d fields", 4);
    QCOMPARE(infoText, QStringLiteral("3 Bilder verworfen \u00fc\n4 fields\n"));
}

void MessageSinksTest::resolverAnswersOnlyItsNames() {
    QCOMPARE(resolveCallback("malloc"), reinterpret_cast<void*>(&malloc));
    QCOMPARE(resolveCallback("free"), reinterpret_cast<void*>(&free));
    QCOMPARE(resolveCallback("err_printf"), reinterpret_cast<void*>(&printError));
    QCOMPARE(resolveCallback("wrn_printf"), reinterpret_cast<void*>(&printWarning));
    QCOMPARE(resolveCallback("inf_printf"), reinterpret_cast<void*>(&printInfo));
    QCOMPARE(resolveCallback("prg_printf"), reinterpret_cast<void*>(&printProgress));
    // Names must match exactly: a capital letter, a trailing blank or an extra digit is enough for
    // null.
    for (const char* other : {"", "Malloc", "malloc ", "err_printf2", "realloc", "dbg_printf"}) {
        QVERIFY2(!resolveCallback(other), other);
    }
    QVERIFY(!resolveCallback(nullptr));

    // The resolver hands out untyped pointers, so the caller casts them to the right function type
    // before the call. A block from this allocator goes back through the matching release
    // function.
    auto allocate = reinterpret_cast<Mp2mMallocFn>(resolveCallback("malloc"));
    auto release = reinterpret_cast<Mp2mFreeFn>(resolveCallback("free"));
    void* block = allocate(64);
    QVERIFY(block);
    release(block);
}

void MessageSinksTest::dialogShowsCutAndUtf8Messages() {
    FakeMuxer muxer;
    muxer.warnings << QStringLiteral("Mux-Rate zu gro\u00df f\u00fcr DVD");
    // 2000 characters are more than the buffer holds, so the error has to reach the log cut but
    // still as one line.
    muxer.errors << QString(2000, QLatin1Char('e'));
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    auto dialog = std::make_unique<MPEG2MuxerDlg>(
        &settings, MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES, nullptr);
    const auto lines = infoLines(dialog->findChild<QTextEdit*>("errorLog"));
    QCOMPARE(lines.size(), 2);
    // The warning comes first in the log, the error after it.
    QCOMPARE(lines[0].first, QStringLiteral("Mux-Rate zu gro\u00df f\u00fcr DVD"));
    // The line feed only separates messages and is not part of the line, so the buffer size less 2
    // remains.
    QCOMPARE(lines[1].first, QString(messageBufferSize - 2, QLatin1Char('e')));
}

QTEST_MAIN(MessageSinksTest)
#include "tst_message_sinks.moc"
