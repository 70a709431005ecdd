/*
 * Proves the format catalogue consistent at compile time and fills a settings record with a type's
 * defaults at run time. The constexpr checks build each row's default record and test it against
 * that row's own rules, so a contradictory row stops the build. The run-time function relies on
 * this: it looks rows up without validating them.
 */
#include "multiplex_types.h"

#include <cstring>

namespace facts {

namespace {

// The loop stops at the first difference or at the end of a, so the final comparison is true only
// when both strings end together: "MPEG-1" against "MPEG-1 DVD" compares 0 with a space.
constexpr bool sameText(const char* a, const char* b) {
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

constexpr bool typesAndNamesUnique() {
    for (size_t i = 0; i < multiplexTypeCount; ++i) {
        for (size_t j = i + 1; j < multiplexTypeCount; ++j) {
            if (multiplexTypes[i].type == multiplexTypes[j].type ||
                sameText(multiplexTypes[i].name, multiplexTypes[j].name)) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool isOn(int32_t flag) {
    return flag == 1;
}

// A type's own defaults pass its own rules.
constexpr bool defaultsKeepTheRules(const MultiplexType& row) {
    const MuxerSettings s = defaultRecord(row);
    // An Off record keeps sector size 0, which acceptsSectorSize would reject because a row size
    // of 0 there demands 256 to 65535 bytes.
    if (row.stream == StreamFamily::Off) {
        return true;
    }
    // Padding and scan offsets must match the row in both directions, while navigation packs and
    // one packet per pack bind only rows that require them.
    return acceptsSectorSize(row, s.sector_size) && acceptsMuxRate(row, s.user_mux_rate_bps) &&
           !(row.constantRate && isOn(s.VBR_multiplex)) &&
           row.vcdAudioPadding == isOn(s.vcd_audio_pad) &&
           row.svcdScanOffsets == isOn(s.mux_SVCD_scan_offsets) &&
           (!row.navigationPacks || isOn(s.put_private2)) &&
           (!row.onePacketPerPack || s.packets_per_pack == 1);
}

constexpr bool streamFamilyFollowsFamily(const MultiplexType& row) {
    switch (row.family) {
    case Family::Transport:
    case Family::D10:
        return row.stream == StreamFamily::Transport;
    case Family::Off:
        return row.stream == StreamFamily::Off;
    default:
        return row.stream == StreamFamily::Program;
    }
}

// Transport streams are made of 188-byte packets, BDAV ones also of 192-byte source
// packets; program streams of disc sectors or of any pack size.
constexpr bool sizesSuitTheStream(const MultiplexType& row) {
    const bool bdav = (row.featureFlags & bdavFeature) != 0;
    switch (row.stream) {
    case StreamFamily::Transport:
        return row.sectorSize == transportPacketBytes && !row.onePacketPerPack &&
               row.alternateSectorSize == (bdav ? sourcePacketBytes : 0);
    case StreamFamily::Program:
        return (row.sectorSize == 0 || row.sectorSize == cdXaSectorDataBytes ||
                row.sectorSize == dvdSectorBytes) &&
               row.alternateSectorSize == 0 && row.onePacketPerPack == (row.sectorSize != 0) &&
               !bdav;
    case StreamFamily::Off:
        return row.sectorSize == 0 && row.alternateSectorSize == 0;
    }
    return false;
}

// The last two conditions keep each row reachable: a variant type would be remapped before lookup,
// and a repeated type would find the earlier row.
constexpr bool rowIsSound(const MultiplexType& row) {
    return defaultsKeepTheRules(row) && streamFamilyFollowsFamily(row) && sizesSuitTheStream(row) &&
           (row.featureFlags & ~knownFeatures) == 0 &&
           (row.rateRule != RateRule::Fixed || row.muxRate == row.rateLimit) &&
           (row.rateRule == RateRule::Free) == (row.rateLimit == 0) &&
           (!row.media.needsVideo || row.media.videoCodings != 0) &&
           withoutTransportVariant(row.type) == row.type && findMultiplexType(row.type) == &row;
}

constexpr bool everyRowSound() {
    for (const MultiplexType& row : multiplexTypes) {
        if (!rowIsSound(row)) {
            return false;
        }
    }
    return true;
}

static_assert(multiplexTypeCount == 22, "the preset list has 22 types");
static_assert(typesAndNamesUnique(), "each type and each preset name comes once");
static_assert(everyRowSound(), "each row's rules, defaults and family agree");
// Also proves that the Off row exists, which fillTypeDefaults dereferences unchecked as its
// fallback.
static_assert(findMultiplexType(MPLEX_OFF)->stream == StreamFamily::Off &&
                  streamFamilyOf(MPLEX_TS_VARIANT_28) == StreamFamily::Transport,
              "the families of the values without a row");
static_assert(videoCodingBit(27) == h264Video && videoCodingBit(0) == 0 &&
                  audioCodingBit(129) == ac3Audio && (audioCodingBit(3) & mpegLayer2Audio) != 0,
              "the stream-info library's codings map onto the sets");

} // namespace

// Variants 28 to 31 return 0 and are stored as MPLEX_TS, so the caller's original number is not
// kept.
int32_t fillTypeDefaults(MuxerSettings& settings, int32_t type) {
    const MultiplexType* row = findMultiplexType(withoutTransportVariant(type));
    const MuxerSettings defaults =
        defaultRecord(row != nullptr ? *row : *findMultiplexType(MPLEX_OFF));
    std::memcpy(&settings, &defaults, sizeof settings);
    return row != nullptr ? 0 : 1;
}

} // namespace facts
