// Added to every library and program that carries its own copy of the C++ run time. The
// copy's own allocator of thrown objects takes a 72 KB emergency buffer from the heap when
// the object is loaded: three such copies in one process spread the heap over pages that
// are faulted in for nothing, and grow it by one more `brk`. Here a thrown object comes
// from malloc, as there, and the emergency reserve for a failed malloc (a `bad_alloc` must
// still be thrown when memory runs out) lies in zeroed static memory, which costs nothing
// until it is used.
//
// The run time places its exception header right in front of the thrown object (Itanium
// C++ ABI, 2.4.1) and zeroes nothing itself. Only the size of that header is its own; it is
// 128 bytes with GCC on x86-64, and the room given here is larger, so that the run time's
// header always lies inside the block. The frees below are ours too, so the block's start
// is known to both.
#include <cstddef> // names the run time (__GLIBCXX__)

#if defined(__GLIBCXX__) && defined(__ELF__)

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Room in front of a thrown object for the run time's header (and a dependent exception's
// whole record), a multiple of the largest alignment a thrown object may need.
constexpr std::size_t headerRoom = 256;
static_assert(headerRoom % alignof(std::max_align_t) == 0, "thrown objects stay aligned");

// The emergency reserve: a few blocks for the exceptions in flight when malloc fails.
constexpr std::size_t reserveBlock = 512;
constexpr std::size_t reserveBlocks = 4;
// Placed behind all other zeroed data, so that it parts no two variables that are used.
alignas(64) __attribute__((
    section(".lbss.exception_reserve"))) unsigned char reserve[reserveBlocks][reserveBlock];
std::atomic<bool> reserveTaken[reserveBlocks];

void* fromReserve(std::size_t size) noexcept {
    if (size <= reserveBlock) {
        for (std::size_t i = 0; i < reserveBlocks; ++i) {
            if (!reserveTaken[i].exchange(true, std::memory_order_acquire)) {
                return reserve[i];
            }
        }
    }
    std::terminate(); // as the run time does when its own buffer is used up
}

void* allocateBlock(std::size_t size) noexcept {
    void* block = std::malloc(size);
    if (block == nullptr) {
        block = fromReserve(size);
    }
    std::memset(block, 0, headerRoom);
    return block;
}

void releaseBlock(void* block) noexcept {
    auto* bytes = static_cast<unsigned char*>(block);
    if (bytes >= &reserve[0][0] && bytes < &reserve[0][0] + sizeof reserve) {
        const auto i = static_cast<std::size_t>(bytes - &reserve[0][0]) / reserveBlock;
        reserveTaken[i].store(false, std::memory_order_release);
        return;
    }
    std::free(block);
}

} // namespace

// The run time's entry points for thrown objects (Itanium C++ ABI, 2.4.2 and 2.5.7).
// Defined here, the run time's own allocator and its buffer are not linked in; the
// version script keeps the names local to this copy.
extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier)
void* __cxa_allocate_exception(std::size_t thrownSize) noexcept {
    if (thrownSize > static_cast<std::size_t>(-1) - headerRoom) {
        std::terminate();
    }
    return static_cast<unsigned char*>(allocateBlock(thrownSize + headerRoom)) + headerRoom;
}

void __cxa_free_exception(void* thrownObject) noexcept {
    releaseBlock(static_cast<unsigned char*>(thrownObject) - headerRoom);
}

void* __cxa_allocate_dependent_exception() noexcept {
    return allocateBlock(headerRoom);
}

void __cxa_free_dependent_exception(void* dependent) noexcept {
    releaseBlock(dependent);
}
// NOLINTEND(bugprone-reserved-identifier)

} // extern "C"

#endif
