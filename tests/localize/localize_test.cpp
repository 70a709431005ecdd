#include "loaded_library.h"
#include "muxer_library.h"
#include "recording_host.h"

#include "facts/muxer_messages.h"

#include <mp2m/mp2m_companion.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace facts::messages;

namespace {

constexpr uint32_t german = 7;
constexpr uint32_t japanese = 17;

class LocalizeLibrary : public ::testing::Test {
protected:
    LoadedLibrary library{LOCALIZE_LIBRARY_PATH};
    LocalizeSetLanguageFn setLanguage =
        library.symbol<LocalizeSetLanguageFn>("localizeSetLanguage");
    LocalizeConvertStrFn convert = library.symbol<LocalizeConvertStrFn>("localizeConvertStr");

    std::string converted(const char* format) {
        const char* result = convert(format);
        return result ? result : "<null>";
    }
};

// Every conversion directive of a printf format, as written ("%%" excluded).
std::vector<std::string> conversions(const std::string& format) {
    std::vector<std::string> specs;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < format.size() && std::strchr("-+ #0'", format[end])) {
            ++end;
        }
        while (end < format.size() && (std::isdigit(static_cast<unsigned char>(format[end])) ||
                                       std::strchr(".*", format[end]))) {
            ++end;
        }
        while (end < format.size() && std::strchr("hlLqjzt", format[end])) {
            ++end;
        }
        specs.push_back(format.substr(i, end + 1 - i));
        i = end;
    }
    return specs;
}

bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The longest text a format can produce: %d up to 11 characters, %lld up to 20, %s
// one of the library's preset names or option keys (at most 32).
std::size_t longestExpansion(const std::string& format) {
    std::size_t length = format.size();
    for (const std::string& spec : conversions(format)) {
        length -= spec.size();
        length += spec == "%d" ? 11 : spec == "%lld" ? 20 : 32;
    }
    return length;
}

const char* const unknownFormat = "Multiplex type %d is unknown.";

TEST_F(LocalizeLibrary, TranslatesNothingBeforeALanguageIsChosen) {
    EXPECT_EQ(converted(unknownFormat), "<null>");
}

TEST_F(LocalizeLibrary, ChoosesTheLanguageByItsPrimaryNumber) {
    const struct {
        uint32_t language;
        const char* expected;
    } cases[] = {
        {german, "Der Multiplex-Typ %d ist unbekannt."},
        {japanese, "多重化タイプ %d は不明です。"},
        {9, "<null>"},  // English
        {12, "<null>"}, // French
        {0, "<null>"},
        {0x407, "<null>"}, // a whole identifier is not a primary language number
        {0xFFFFFFFF, "<null>"},
    };
    for (const auto& c : cases) {
        // Start from another language each time, so a refusal must switch it off.
        setLanguage(c.language == german ? japanese : german);
        setLanguage(c.language);
        EXPECT_EQ(converted(unknownFormat), c.expected) << "language " << c.language;
    }
}

TEST_F(LocalizeLibrary, TranslatesEveryMessageWithTheSameConversionsInOrder) {
    for (uint32_t language : {german, japanese}) {
        setLanguage(language);
        for (const MessageFormat& message : messageFormats) {
            SCOPED_TRACE(std::string(message.format) + " in language " + std::to_string(language));
            const char* translation = convert(message.format);
            EXPECT_NE(translation, nullptr);
            if (translation == nullptr) {
                continue;
            }
            EXPECT_STRNE(translation, message.format);
            EXPECT_EQ(conversions(translation), conversions(message.format));
            EXPECT_TRUE(isValidUtf8(translation));
        }
    }
}

TEST_F(LocalizeLibrary, AnswersOnlyTheExactEnglishFormat) {
    setLanguage(german);
    for (const char* format : {"", "Multiplex type %d is unknown", "multiplex type %d is unknown.",
                               "Multiplex type %d is unknown. ", "Multiplex type %i is unknown.",
                               "Der Multiplex-Typ %d ist unbekannt.", "Some other message %s."}) {
        EXPECT_EQ(converted(format), "<null>") << '"' << format << '"';
    }
    EXPECT_EQ(convert(nullptr), nullptr);
}

// The dialog formats each message into 544 bytes, a line feed and the terminating zero
// included.
TEST_F(LocalizeLibrary, EveryMessageFitsTheDialogsMessageBuffer) {
    constexpr std::size_t room = 544 - 2;
    for (const MessageFormat& message : messageFormats) {
        EXPECT_LE(longestExpansion(message.format), room) << message.format;
        for (uint32_t language : {german, japanese}) {
            setLanguage(language);
            EXPECT_LE(longestExpansion(converted(message.format)), room) << message.format;
        }
    }
}

// The muxer library's own messages, translated on their way to the host's sinks.
TEST_F(LocalizeLibrary, TranslatesWhatTheMuxerLibraryPrints) {
    MuxerLibrary muxer;
    MuxerSettings settings = muxer.defaultsOf(4);
    settings.user_mux_rate_bps = 20000000;
    settings.put_private2 = 0;
    const struct {
        uint32_t language;
        std::vector<HostMessage> expected;
    } cases[] = {
        {german,
         {{MessageKind::Progress, "Die Einstellungen für MPEG-2 DVD werden geprüft."},
          {MessageKind::Error,
           "Die Mux-Rate 20000000 bit/s überschreitet das Maximum von MPEG-2 DVD (10080000 "
           "bit/s)."},
          {MessageKind::Warning, "MPEG-2 DVD benötigt Navigationspacks im Private Stream 2, "
                                 "aber sie sind ausgeschaltet."}}},
        {japanese,
         {{MessageKind::Progress, "MPEG-2 DVD の設定を確認しています。"},
          {MessageKind::Error,
           "多重化レート 20000000 bit/s は MPEG-2 DVD の上限 10080000 bit/s を超えています。"},
          {MessageKind::Warning, "MPEG-2 DVD にはプライベートストリーム 2 "
                                 "のナビゲーションパックが必要ですが、"
                                 "オフになっています。"}}},
    };
    for (const auto& c : cases) {
        recordingHost::reset();
        recordingHost::translateWith(convert);
        setLanguage(c.language);
        EXPECT_EQ(1, muxer.check(&recordingHost::resolve, &settings, 0, 0));
        EXPECT_EQ(recordingHost::messages(), c.expected);
    }
}

} // namespace
