// Any bytes as the start of a file of any size: recognition never reads out of
// bounds, never hangs, never reads more than its limit, and answers within the stream
// kinds it documents, over the bytes alone and through its read strategy.
#include "streaminfo/classify.h"
#include "streaminfo/read_strategy.h"
#include "streaminfo/stream_info_result.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The input as the start of the file; zeros after it, as a sparse file reads.
class InputFile : public StreamInfoReader {
public:
    InputFile(const uint8_t* data, size_t size, uint64_t fileSize)
        : input(data), inputSize(size), fileSize(fileSize) {}
    bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) override {
        got = offset >= fileSize ? 0 : size_t(std::min<uint64_t>(size, fileSize - offset));
        std::memset(buffer, 0, got);
        if (offset < inputSize) {
            std::memcpy(buffer, input + offset, std::min<uint64_t>(got, inputSize - offset));
        }
        total += got;
        return true;
    }
    uint64_t total = 0;

private:
    const uint8_t* input;
    size_t inputSize;
    uint64_t fileSize;
};

bool documentedKind(int32_t kind) {
    return kind >= 0 && kind <= 6;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t claimedSize = size;
    if (size >= 8) { // let the input also claim a larger file than it shows
        std::memcpy(&claimedSize, data, sizeof claimedSize);
        if (claimedSize < size) {
            claimedSize = size;
        }
    }
    StreamInfoResult result;
    if (streamInfoClassify(data, size, claimedSize, &result) == 0 && !documentedKind(result.kind)) {
        std::abort();
    }
    InputFile file(data, size, claimedSize);
    if (streamInfoRecognise(file, claimedSize, &result) == 0 && !documentedKind(result.kind)) {
        std::abort();
    }
    if (file.total > STREAMINFO_READ_LIMIT || result.details.bytes_read != file.total) {
        std::abort();
    }
    return 0;
}
