// The library's exports: the host-facing record in, a bounded prefix of the file read,
// the recognition's answer out.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "classify.h"
#include <mp2m/mp2m_companion.h>

#include "platform/export.h"
#include "platform/file_reading.h"

namespace {

// Fills buffer from the file's start up to its size; false on a read error.
bool readPrefix(int fd, std::vector<uint8_t>& buffer, size_t& filled) {
    while (filled < buffer.size()) {
        long long got =
            platform::readAt(fd, buffer.data() + filled, buffer.size() - filled, filled);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += size_t(got);
    }
    return true;
}

bool classifyFile(const char* path, MfimportResult& result) {
    platform::FileStatus info;
    int fd = platform::openForReading(path, info);
    if (fd < 0) {
        return false;
    }
    bool ok = info.kind == platform::FileKind::Regular;
    if (ok) {
        uint64_t fileSize = info.size;
        std::vector<uint8_t> buffer(size_t(std::min<uint64_t>(fileSize, MFIMPORT_FIRST_READ)));
        size_t filled = 0;
        ok = readPrefix(fd, buffer, filled);
        if (ok) {
            ok = mfimportClassify(buffer.data(), filled, fileSize, &result) == 0;
            if (result.wantsMore && filled == buffer.size()) {
                // A failed second look keeps the first answer.
                buffer.resize(size_t(std::min<uint64_t>(fileSize, MFIMPORT_READ_LIMIT)));
                MfimportResult further;
                if (readPrefix(fd, buffer, filled) &&
                    mfimportClassify(buffer.data(), filled, fileSize, &further) == 0) {
                    result = further;
                    ok = true;
                }
            }
        }
    }
    platform::closeFile(fd);
    return ok;
}

MfimportDetails* detailsOf(MpegInInfo* info) {
    return reinterpret_cast<MfimportDetails*>(reinterpret_cast<uint8_t*>(info) +
                                              MFIMPORT_DETAILS_OFFSET);
}

static_assert(MFIMPORT_DETAILS_OFFSET == offsetof(MpegInInfo, reserved2),
              "the details block opens the second reserved area");
static_assert(sizeof(MfimportDetails) <= sizeof(MpegInInfo::reserved2),
              "the details block fits its reserved area");

} // namespace

extern "C" {

MP2M_EXPORT int32_t mpegInInfoInit(MpegInInfo* info) {
    if (!info) {
        return 1;
    }
    const char* path = info->path;
    std::memset(info, 0, sizeof *info);
    info->path = path;
    return 0;
}

MP2M_EXPORT int32_t mpegInGetInfo(MpegInInfo* info) {
    if (!info || !info->path) {
        return 1;
    }
    MfimportResult result;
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
