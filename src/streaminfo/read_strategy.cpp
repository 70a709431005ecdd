#include "read_strategy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "audio_es.h"
#include "bounded_text.h"
#include "byte_view.h"
#include "facts/format_constants.h"
#include "stream_info_result.h"

using namespace streaminfo;

namespace {

// Past the first read, the file is read through one window of this size, reused: what
// the answer still wants (a navigation pack, a video header, a PMT, a stream that starts
// late) is looked for a window at a time.
constexpr size_t windowSize = size_t{64} * 1024;
// The end of each window is kept at the front of the next, so that a pack or a run of
// transport packets cut by the window's end is seen whole.
constexpr size_t windowOverlap = size_t{8} * 1024;
// Tags after tags: each is jumped by its size, up to this many.
constexpr int tagHops = 16;

// CD-XA files (VideoCD streams as a disc shows them, or as rippers write them): a RIFF
// header whose form is "CDXA", then raw 2352-byte sectors in the "data" chunk: 12 sync
// bytes, a 4-byte header, an 8-byte subheader (its third byte the submode, bit 5 set for
// Form 2), then 2324 bytes of data in a Form 2 sector.
constexpr size_t rawSector = facts::cdSectorBytes;
constexpr size_t form2Data = facts::cdXaSectorDataBytes;
constexpr size_t sectorDataOffset = 24;
constexpr size_t submodeOffset = 18;
constexpr uint8_t submodeForm2 = 0x20;
constexpr uint8_t sectorSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr size_t riffHeader = 12;
constexpr size_t sectorsPerRead = 16;

// Every byte read from the file, against the read limit.
class CountingReader : public StreamInfoReader {
public:
    explicit CountingReader(StreamInfoReader& file) : source(file) {}
    bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) override {
        size = size_t(std::min<uint64_t>(size, left()));
        got = 0;
        if (size == 0) {
            return true;
        }
        if (!source.readAt(offset, buffer, size, got)) {
            return false;
        }
        used += got;
        return true;
    }
    uint64_t left() const {
        return STREAMINFO_READ_LIMIT - std::min<uint64_t>(used, STREAMINFO_READ_LIMIT);
    }
    uint64_t used = 0;

private:
    StreamInfoReader& source;
};

bool readFully(StreamInfoReader& reader, uint64_t offset, uint8_t* buffer, size_t size,
               size_t& got) {
    got = 0;
    while (got < size) {
        size_t part = 0;
        if (!reader.readAt(offset + got, buffer + got, size - got, part)) {
            return false;
        }
        if (part == 0) {
            break;
        }
        got += part;
    }
    return true;
}

// The data of the Form 2 sectors of a CD-XA file, back to back, as a player reads them;
// a sector without its sync or not in Form 2 reads as zeros (padding to the parsers).
class SectorReader : public StreamInfoReader {
public:
    SectorReader(StreamInfoReader& file, uint64_t first, uint64_t sectors)
        : source(file), firstByte(first), sectorCount(sectors) {}
    uint64_t size() const { return sectorCount * form2Data; }
    bool ready() const { return rawSectors != nullptr; }
    bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) override {
        got = 0;
        uint64_t sector = offset / form2Data;
        if (sector >= sectorCount || size == 0) {
            return true;
        }
        size_t count =
            size_t(std::min<uint64_t>({sectorCount - sector, sectorsPerRead,
                                       (offset % form2Data + size + form2Data - 1) / form2Data}));
        size_t rawGot = 0;
        if (!readFully(source, firstByte + sector * rawSector, rawSectors.get(), count * rawSector,
                       rawGot)) {
            return false;
        }
        size_t within = size_t(offset % form2Data);
        for (size_t i = 0; i < rawGot / rawSector && got < size; ++i) {
            const uint8_t* raw = rawSectors.get() + i * rawSector;
            size_t part = std::min(form2Data - within, size - got);
            bool form2 = std::memcmp(raw, sectorSync, sizeof sectorSync) == 0 &&
                         (raw[submodeOffset] & submodeForm2);
            if (form2) {
                std::memcpy(buffer + got, raw + sectorDataOffset + within, part);
            } else {
                std::memset(buffer + got, 0, part);
            }
            got += part;
            within = 0;
        }
        return true;
    }

private:
    StreamInfoReader& source;
    uint64_t firstByte;
    uint64_t sectorCount;
    std::unique_ptr<uint8_t[]> rawSectors{new (std::nothrow) uint8_t[sectorsPerRead * rawSector]};
};

uint32_t le32(ByteView bytes, size_t at) {
    return bytes.has(at, 4)
               ? uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 |
                     uint32_t(bytes.at(at + 2)) << 16 | uint32_t(bytes.at(at + 3)) << 24
               : 0;
}

// Where the sectors of a CD-XA file start and how many there are, from its RIFF chunks;
// false when the bytes do not open such a file.
bool findCdxaSectors(ByteView bytes, uint64_t fileSize, uint64_t& first, uint64_t& sectors) {
    if (!bytes.has(0, riffHeader) || std::memcmp(bytes.data, "RIFF", 4) != 0 ||
        std::memcmp(bytes.data + 8, "CDXA", 4) != 0) {
        return false;
    }
    for (size_t at = riffHeader; bytes.has(at, 8);) {
        uint64_t length = le32(bytes, at + 4);
        if (std::memcmp(bytes.data + at, "data", 4) == 0) {
            first = at + 8;
            uint64_t held = first < fileSize ? fileSize - first : 0;
            sectors = std::min(length, held) / rawSector;
            return sectors > 0;
        }
        at += size_t(std::min<uint64_t>(8 + length + (length & 1), bytes.size));
    }
    return false;
}

// The length of the ID3v2 tags that open the bytes, each after the one before; 0 when
// none does.
uint64_t leadingTags(ByteView bytes) {
    uint64_t at = 0;
    while (at < bytes.size) {
        size_t tag = id3v2Length(bytes.sub(size_t(at)));
        if (tag == 0) {
            break;
        }
        at += tag;
    }
    return at;
}

// A file read through one reused window: the first read, then later parts.
class Recognition {
public:
    Recognition(CountingReader& reads, uint8_t* buffer) : counted(reads), window(buffer) {}

    // Recognises the stream of size bytes that reader gives from offset 0. Tags are jumped
    // and CD-XA sectors read through when allowed.
    int run(StreamInfoReader& reader, uint64_t size, bool containers, StreamInfoResult& result) {
        uint64_t start = 0;
        size_t filled = 0;
        if (!readFully(reader, 0, window, size_t(std::min<uint64_t>(size, STREAMINFO_FIRST_READ)),
                       filled)) {
            return 1;
        }
        // A stream behind ID3v2 tags starts where their sizes say, however far in.
        for (int hop = 0; containers && hop < tagHops; ++hop) {
            uint64_t tags = leadingTags(ByteView(window, filled));
            if (tags == 0) {
                break;
            }
            if (tags >= size - start) {
                return 1; // nothing but tags
            }
            start += tags;
            size_t kept = tags < filled ? filled - size_t(tags) : 0;
            std::memmove(window, window + (filled - kept), kept);
            size_t more = 0;
            size_t want = size_t(std::min<uint64_t>(size - start, STREAMINFO_FIRST_READ));
            if (!readFully(reader, start + kept, window + kept, want - kept, more)) {
                return 1;
            }
            filled = kept + more;
        }
        uint64_t first = 0;
        uint64_t sectors = 0;
        if (containers && findCdxaSectors(ByteView(window, filled), size - start, first, sectors)) {
            SectorReader sectorReader(reader, start + first, sectors);
            if (!sectorReader.ready()) {
                return 1;
            }
            int status = run(sectorReader, sectorReader.size(), false, result);
            if (status == 0) {
                // The prefix may push the end of a long description off.
                char found[sizeof result.details.description];
                std::memcpy(found, result.details.description, sizeof found);
                found[sizeof found - 1] = '\0';
                BoundedText(result.details.description).add("CD-XA sectors, ").add(found);
            }
            return status;
        }
        uint64_t streamSize = size - start;
        int status = streamInfoClassify(window, filled, streamSize, &result);
        if (result.wantsMore && result.details.container == STREAMINFO_CONTAINER_INFORMATION_FILE) {
            status = wholeFile(reader, start, streamSize, filled, status, result);
        } else {
            status = further(reader, start, streamSize, filled, status, result);
        }
        if (status == 0 && result.details.container != STREAMINFO_CONTAINER_AUDIO_ELEMENTARY &&
            result.details.container != STREAMINFO_CONTAINER_VIDEO_ELEMENTARY) {
            result.details.start_offset =
                uint32_t(std::min<uint64_t>(result.details.start_offset + start, UINT32_MAX));
        }
        return status;
    }

private:
    // Later windows, each reusing the end of the one before, while the answer is open and
    // the read limit allows.
    int further(StreamInfoReader& reader, uint64_t start, uint64_t size, size_t filled, int status,
                StreamInfoResult& result) {
        uint64_t windowAt = 0; // where window[0] lies in the stream
        while (result.wantsMore && windowAt + filled < size && counted.left() > 0) {
            size_t kept = std::min(filled, windowOverlap);
            std::memmove(window, window + (filled - kept), kept);
            windowAt += filled - kept;
            size_t want = size_t(std::min<uint64_t>(windowSize - kept, size - (windowAt + kept)));
            size_t more = 0;
            if (!readFully(reader, start + windowAt + kept, window + kept, want, more)) {
                break; // a failed later look keeps the answer so far
            }
            if (more == 0) {
                break;
            }
            filled = kept + more;
            status = streamInfoClassifyFurther(window, filled, windowAt, size, &result);
            if (counted.left() == 0 || windowAt + filled >= size) {
                result.wantsMore = false;
            }
        }
        return status;
    }

    // A DVD manager whose title-set table lies past the first read: the whole file, as
    // far as the read limit goes (such files are small).
    int wholeFile(StreamInfoReader& reader, uint64_t start, uint64_t size, size_t filled,
                  int status, StreamInfoResult& result) {
        size_t capacity = size_t(std::min<uint64_t>(size, filled + counted.left()));
        std::unique_ptr<uint8_t[]> whole(new (std::nothrow) uint8_t[capacity]);
        if (!whole) {
            return status;
        }
        std::memcpy(whole.get(), window, filled);
        size_t got = 0;
        if (!readFully(reader, start + filled, whole.get() + filled, capacity - filled, got)) {
            return status;
        }
        StreamInfoResult again;
        if (streamInfoClassify(whole.get(), filled + got, size, &again) == 0) {
            result = again;
            return 0;
        }
        return status;
    }

    CountingReader& counted;
    uint8_t* window;
};

} // namespace

int streamInfoRecognise(StreamInfoReader& reader, uint64_t fileSize, StreamInfoResult* result) {
    if (!result) {
        return 1;
    }
    *result = StreamInfoResult{};
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[windowSize]);
    if (!window) {
        return 1;
    }
    CountingReader counted(reader);
    Recognition recognition(counted, window.get());
    int status = recognition.run(counted, fileSize, true, *result);
    if (status != 0) {
        *result = StreamInfoResult{};
    }
    result->details.bytes_read = counted.used;
    return status;
}
