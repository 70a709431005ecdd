// Any bytes as the start of a file of any size: recognition never reads out of
// bounds, never hangs, and answers within the stream kinds it documents.
#include "mfimport/classify.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t claimedSize = size;
    if (size >= 8) { // let the input also claim a larger file than it shows
        std::memcpy(&claimedSize, data, sizeof claimedSize);
        if (claimedSize < size)
            claimedSize = size;
    }
    MfimportResult result;
    if (mfimportClassify(data, size, claimedSize, &result) == 0 &&
        (result.kind < 0 || result.kind > 6))
        std::abort();
    return 0;
}
