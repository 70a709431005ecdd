// The physical constants of the formats the module multiplexes, each written here once:
// sector and packet sizes, rates, and the feature bits of a record.
#ifndef MP2M_FACTS_FORMAT_CONSTANTS_H
#define MP2M_FACTS_FORMAT_CONSTANTS_H

#include <cstdint>

namespace facts {

// Sectors and packets (bytes).
// VideoCD and SuperVCD (White Book, Super Video CD standard): one pack per CD-ROM XA Mode 2
// Form 2 sector, whose user data is 2324 bytes of the 2352 a CD sector holds; a CD turns
// 75 sectors a second at single speed.
inline constexpr int32_t cdSectorBytes = 2352;
inline constexpr int32_t cdXaSectorDataBytes = 2324;
inline constexpr int32_t cdSectorsPerSecond = 75;
// DVD-Video, DVD-VR and HD DVD-Video: one pack per logical sector.
inline constexpr int32_t dvdSectorBytes = 2048;
// Transport streams (ISO/IEC 13818-1). Blu-ray and AVCHD files (BDAV) may also be written
// as source packets, the transport packet behind an arrival time stamp; broadcast
// captures keep Reed-Solomon parity bytes behind each packet.
inline constexpr int32_t transportPacketBytes = 188;
inline constexpr int32_t sourcePacketBytes = 4 + transportPacketBytes;
inline constexpr int32_t arrivalTimeStampBytes = sourcePacketBytes - transportPacketBytes;
inline constexpr int32_t paritiedPacketBytes = transportPacketBytes + 16;
// Generic program streams (ISO/IEC 11172-1, 13818-1) have no fixed pack size. A pack holds
// one PES packet, whose length field is 16 bits wide; below 256 bytes the pack and packet
// headers leave no useful payload.
inline constexpr int32_t minimumProgramPackBytes = 256;
inline constexpr int32_t maximumProgramPackBytes = 65535;

// Mux rates (bit/s) that more than the catalogue's rows need; the other formats' rates
// stand in their rows.
// Program stream pack headers count the rate in units of 50 bytes/s in a 22-bit field.
inline constexpr int32_t muxRateUnitBps = 50 * 8;
inline constexpr int32_t programStreamMaxMuxRate = ((1 << 22) - 1) * muxRateUnitBps;
// VideoCD runs at the single-speed CD rate, SuperVCD at double speed at most.
inline constexpr int32_t vcdMuxRate = cdSectorsPerSecond * cdSectorBytes * 8;
inline constexpr int32_t svcdMaxMuxRate = 2 * cdSectorsPerSecond * cdXaSectorDataBytes * 8;
// DVD-Video and DVD-VR (DVD Books for read-only and re-recordable discs).
inline constexpr int32_t dvdMaxMuxRate = 10080000;
static_assert(vcdMuxRate == 1411200 && svcdMaxMuxRate == 2788800 &&
                  programStreamMaxMuxRate == 1677721200,
              "the derived rates are those the formats name");

// A record's feature_flags.
inline constexpr int32_t bdavFeature = 1;                  // Blu-ray and AVCHD source packets
inline constexpr int32_t dvbServiceInformationFeature = 4; // DVB SI tables (SDT, EIT...)
inline constexpr int32_t cableLabsFeature = 16;            // CableLabs VOD metadata
inline constexpr int32_t knownFeatures =
    bdavFeature | dvbServiceInformationFeature | cableLabsFeature;

} // namespace facts

#endif
