#include "message_translations.h"

namespace localize {

// Each translation takes the conversions of its English format in the same order.
constexpr MessageTranslation messageTranslations[messageCount] = {
    {MuxMessage::UnknownType, "Der Multiplex-Typ %d ist unbekannt.",
     "多重化タイプ %d は不明です。"},
    {MuxMessage::SectorSizeFixed, "%s erfordert eine Sektorgröße von %d Byte, nicht %d.",
     "%s のセクターサイズは %d バイトでなければなりません（%d ではありません）。"},
    {MuxMessage::SectorSizeEither, "%s erfordert eine Sektorgröße von %d oder %d Byte, nicht %d.",
     "%s のセクターサイズは %d または %d バイトでなければなりません（%d ではありません）。"},
    {MuxMessage::SectorSizeRange,
     "Die Sektorgröße %d Byte liegt außerhalb des Bereichs von %d bis %d Byte.",
     "セクターサイズ %d バイトは %d～%d バイトの範囲外です。"},
    {MuxMessage::PacketsPerPackTooFew,
     "Die Anzahl der Pakete pro Pack muss mindestens 1 betragen, nicht %d.",
     "パックあたりのパケット数は 1 以上でなければなりません（%d ではありません）。"},
    {MuxMessage::PacketsPerPackSingle, "%s erfordert genau ein Paket pro Pack, nicht %d.",
     "%s ではパックあたりのパケット数は 1 でなければなりません（%d ではありません）。"},
    {MuxMessage::MuxRateNegative, "Die Mux-Rate %d bit/s ist negativ.",
     "多重化レート %d bit/s が負の値です。"},
    {MuxMessage::MuxRateNotFixed,
     "Die Mux-Rate %d bit/s entspricht nicht der festen Rate von %s (%d bit/s).",
     "多重化レート %d bit/s は %s の固定レート %d bit/s と一致しません。"},
    {MuxMessage::MuxRateAboveMaximum,
     "Die Mux-Rate %d bit/s überschreitet das Maximum von %s (%d bit/s).",
     "多重化レート %d bit/s は %s の上限 %d bit/s を超えています。"},
    {MuxMessage::MuxRateBelowMinimum,
     "Die Mux-Rate %d bit/s unterschreitet das Minimum von %s (%d bit/s).",
     "多重化レート %d bit/s は %s の下限 %d bit/s を下回っています。"},
    {MuxMessage::PaddingNegative,
     "Die zusätzliche Auffüllung mit %d Paketen pro Sekunde ist negativ.",
     "追加パディング %d パケット/秒が負の値です。"},
    {MuxMessage::PaddingFillsRate,
     "Die zusätzliche Auffüllung mit %d Paketen pro Sekunde belegt %lld bit/s und lässt in der "
     "Mux-Rate von %d bit/s keinen Platz mehr.",
     "追加パディング %d パケット/秒は %lld bit/s を占め、多重化レート %d bit/s "
     "に余裕がなくなります。"},
    {MuxMessage::SectorDelayNegative, "Die Sektorverzögerung %lld ms ist negativ.",
     "セクター遅延 %lld ms が負の値です。"},
    {MuxMessage::VideoDelayNegative, "Die Videoverzögerung %lld ms ist negativ.",
     "ビデオ遅延 %lld ms が負の値です。"},
    {MuxMessage::AudioDelayNegative, "Die Audioverzögerung %lld ms ist negativ.",
     "オーディオ遅延 %lld ms が負の値です。"},
    {MuxMessage::SectorDelayTooLong,
     "Die Sektorverzögerung %lld ms überschreitet den Zeitstempelbereich von %lld ms.",
     "セクター遅延 %lld ms はタイムスタンプの範囲 %lld ms を超えています。"},
    {MuxMessage::VideoDelayTooLong,
     "Die Videoverzögerung %lld ms überschreitet den Zeitstempelbereich von %lld ms.",
     "ビデオ遅延 %lld ms はタイムスタンプの範囲 %lld ms を超えています。"},
    {MuxMessage::AudioDelayTooLong,
     "Die Audioverzögerung %lld ms überschreitet den Zeitstempelbereich von %lld ms.",
     "オーディオ遅延 %lld ms はタイムスタンプの範囲 %lld ms を超えています。"},
    {MuxMessage::TimestampModeUnknown,
     "Der Zeitstempelmodus %d ist unbekannt; verwenden Sie 0 (alle Frames), 1 (nur I und P) "
     "oder 2 (nur I).",
     "タイムスタンプモード %d は不明です。0（全フレーム）、1（I と P のみ）、2（I "
     "のみ）のいずれかを指定してください。"},
    {MuxMessage::VbrNotAllowed,
     "%s ist ein Format mit konstanter Rate; schalten Sie das VBR-Muxing aus.",
     "%s は固定レートの形式です。VBR 多重化をオフにしてください。"},
    {MuxMessage::MaxFileSizeNegative, "Die maximale Dateigröße %d ist negativ.",
     "最大ファイルサイズ %d が負の値です。"},
    {MuxMessage::FlagNotBoolean,
     "Die Option %s hat den Wert %d und gilt als ausgeschaltet; verwenden Sie 0 oder 1.",
     "オプション %s の値 %d はオフとして扱われます。0 または 1 を指定してください。"},
    {MuxMessage::VcdAudioPadMissing,
     "VideoCD-Player erwarten aufgefüllte Audiosektoren; schalten Sie das Auffüllen der "
     "VCD-Audiodaten ein.",
     "VideoCD プレーヤーはパディングされたオーディオセクターを前提としています。VCD "
     "オーディオのパディングをオンにしてください。"},
    {MuxMessage::VcdAudioPadMisplaced,
     "Das Auffüllen der VCD-Audiodaten ist für VideoCD gedacht, nicht für %s.",
     "VCD オーディオのパディングは VideoCD 用で、%s 用ではありません。"},
    {MuxMessage::SvcdScanOffsetsMissing,
     "SuperVCD-Player benötigen Scan-Offsets für den schnellen Suchlauf; schalten Sie die "
     "SVCD-Scan-Offsets ein.",
     "SuperVCD プレーヤーは早送り・早戻しにスキャンオフセットを必要とします。SVCD "
     "スキャンオフセットの追加をオンにしてください。"},
    {MuxMessage::SvcdScanOffsetsMisplaced,
     "SVCD-Scan-Offsets sind für SuperVCD gedacht, nicht für %s.",
     "SVCD スキャンオフセットは SuperVCD 用で、%s 用ではありません。"},
    {MuxMessage::NavigationPacksMissing,
     "%s benötigt Navigationspacks im Private Stream 2, aber sie sind ausgeschaltet.",
     "%s にはプライベートストリーム 2 のナビゲーションパックが必要ですが、オフになっています。"},
    {MuxMessage::VideoDelayBeyondBuffer,
     "Die Videoverzögerung %lld ms ist länger als die %d ms, die ein Decoder Daten puffern darf.",
     "ビデオ遅延 %lld ms は、デコーダーがバッファにデータを保持できる %d ms を超えています。"},
    {MuxMessage::AudioDelayBeyondBuffer,
     "Die Audioverzögerung %lld ms ist länger als die %d ms, die ein Decoder Daten puffern darf.",
     "オーディオ遅延 %lld ms は、デコーダーがバッファにデータを保持できる %d ms "
     "を超えています。"},
    {MuxMessage::MuxingOff, "Das Multiplexen ist ausgeschaltet.", "多重化はオフになっています。"},
    {MuxMessage::SummaryWithRate, "%s: Sektoren zu %d Byte, Mux-Rate %d bit/s.",
     "%s: セクター %d バイト、多重化レート %d bit/s。"},
    {MuxMessage::SummaryAutomaticRate, "%s: Sektoren zu %d Byte, automatische Mux-Rate.",
     "%s: セクター %d バイト、多重化レート自動。"},
    {MuxMessage::CheckingSettings, "Die Einstellungen für %s werden geprüft.",
     "%s の設定を確認しています。"},
};

namespace {

constexpr bool translationsInEnumOrder() {
    for (std::size_t i = 0; i < messageCount; ++i) {
        if (static_cast<std::size_t>(messageTranslations[i].id) != i ||
            !messageTranslations[i].german || !messageTranslations[i].japanese) {
            return false;
        }
    }
    return true;
}
static_assert(translationsInEnumOrder(), "every message needs both translations, in enum order");

} // namespace

} // namespace localize
