// The library's exports: the host-facing record in, a bounded prefix of the file read,
// the recognition's answer out.
#include <cstddef>
#include <cstring>

#include "classify.h"
#include "read_strategy.h"
#include <mp2m/mp2m_companion.h>

#include "platform/export.h"
#include "platform/file_reading.h"

namespace {

// Borrows the descriptor: classifyFile opens it, keeps it open while the reader is in use and
// closes it, so a reader must not outlive that call.
class FileReader : public StreamInfoReader {
public:
    explicit FileReader(int fd) : fd(fd) {}
    bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) override {
        long long count = platform::readAt(fd, buffer, size, offset);
        // A negative count is a read error. A short or zero count still succeeds, and got tells
        // the caller how many bytes came.
        if (count < 0) {
            return false;
        }
        got = size_t(count);
        return true;
    }

private:
    int fd;
};

bool classifyFile(const char* path, StreamInfoResult& result) {
    platform::FileStatus info;
    int fd = platform::openForReading(path, info);
    if (fd < 0) {
        return false;
    }
    // A path that opened but is not a regular file skips recognition, yet still has to reach
    // closeFile below; a return here would leak the descriptor.
    bool ok = info.kind == platform::FileKind::Regular;
    if (ok) {
        FileReader reader(fd);
        ok = streamInfoRecognise(reader, info.size, &result) == 0;
    }
    platform::closeFile(fd);
    return ok;
}

StreamInfoDetails* detailsOf(MpegInInfo* info) {
    return reinterpret_cast<StreamInfoDetails*>(reinterpret_cast<uint8_t*>(info) +
                                                STREAMINFO_DETAILS_OFFSET);
}

// detailsOf casts raw record bytes to the details type, so these two checks hold the offset and
// the size that its writes depend on.
static_assert(STREAMINFO_DETAILS_OFFSET == offsetof(MpegInInfo, reserved2),
              "the details block opens the second reserved area");
static_assert(sizeof(StreamInfoDetails) <= sizeof(MpegInInfo::reserved2),
              "the details block fits its reserved area");

} // namespace

extern "C" {

MP2M_EXPORT int32_t mpegInInfoInit(MpegInInfo* info) {
    if (!info) {
        return 1;
    }
    // The host hands the record over zero-filled; only what the analysis reports is
    // cleared again, not the whole 77.5 KB.
    info->stream_kind = 0;
    info->has_subtype = 0;
    info->subtype = 0;
    std::memset(detailsOf(info), 0, sizeof(StreamInfoDetails));
    return 0;
}

MP2M_EXPORT int32_t mpegInGetInfo(MpegInInfo* info) {
    if (!info || !info->path) {
        return 1;
    }
    // Recognition fills a local result, so a failure returns before the caller's record is
    // touched.
    StreamInfoResult result;
    if (!classifyFile(info->path, result)) {
        return 1;
    }
    info->stream_kind = result.kind;
    info->has_subtype = result.hasSubtype ? 1 : 0;
    info->subtype = result.subtype;
    std::memcpy(detailsOf(info), &result.details, sizeof result.details);
    return 0;
}
}
