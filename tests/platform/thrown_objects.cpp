// A program with its own copy of the C++ run time that throws every kind of object its
// code may throw, and throws again once malloc has nothing left. Prints "ok" when every
// exception arrived whole, else what went wrong.
#include <sys/resource.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> failures{0}; // threads report too

void fail(const char* what) {
    std::fprintf(stdout, "failed: %s\n", what);
    ++failures;
}

struct Large {
    unsigned char bytes[16384];
    explicit Large(unsigned char fill) { std::memset(bytes, fill, sizeof bytes); }
};

// The largest alignment the run time promises a thrown object.
struct alignas(alignof(std::max_align_t)) Aligned {
    int value = 7;
};

void throwsKinds() {
    try {
        throw 42;
    } catch (int value) {
        if (value != 42)
            fail("int");
    }
    try {
        throw std::runtime_error(std::string(5000, 'x'));
    } catch (const std::exception& error) {
        if (std::strlen(error.what()) != 5000)
            fail("long message");
    }
    try {
        throw Large(0x5a);
    } catch (const Large& large) {
        if (large.bytes[0] != 0x5a || large.bytes[sizeof large.bytes - 1] != 0x5a)
            fail("large");
    }
    try {
        throw Aligned();
    } catch (const Aligned& aligned) {
        if (reinterpret_cast<uintptr_t>(&aligned) % alignof(Aligned) != 0 || aligned.value != 7)
            fail("aligned");
    }
    // A rethrow inside a handler, and one exception in flight while another is thrown.
    try {
        try {
            throw std::logic_error("inner");
        } catch (...) {
            try {
                throw std::out_of_range("while handling");
            } catch (const std::out_of_range&) {
            }
            throw;
        }
    } catch (const std::logic_error& error) {
        if (std::string(error.what()) != "inner")
            fail("rethrow");
    }
    // Nested exceptions and exception_ptr: the dependent exceptions of the run time.
    try {
        try {
            throw std::invalid_argument("cause");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& outer) {
        try {
            std::rethrow_if_nested(outer);
            fail("nested lost");
        } catch (const std::invalid_argument& cause) {
            if (std::string(cause.what()) != "cause")
                fail("nested cause");
        }
    }
}

void passesBetweenThreads() {
    std::exception_ptr caught;
    std::thread thrower([&caught] {
        try {
            throw std::runtime_error("from a thread");
        } catch (...) {
            caught = std::current_exception();
        }
    });
    thrower.join();
    for (int i = 0; i < 3; ++i) {
        try {
            std::rethrow_exception(caught);
        } catch (const std::runtime_error& error) {
            if (std::string(error.what()) != "from a thread")
                fail("exception_ptr");
        }
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                try {
                    throw std::to_string(t * 100000 + i);
                } catch (const std::string& text) {
                    if (text != std::to_string(t * 100000 + i))
                        fail("threads");
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Takes the address space down to nothing, then throws: the run time must still deliver
// bad_alloc, also several at once, and get its reserve back each time.
void throwsWhenMemoryIsGone() {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = RLIM_INFINITY;
    std::vector<void*> held;
    held.reserve(1 << 20);
    const size_t sizes[] = {size_t{1} << 20, 65536, 4096, 256, 32};
    limit.rlim_cur = size_t{512} << 20;
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        fail("setrlimit");
        return;
    }
    for (size_t size : sizes) {
        while (held.size() < held.capacity()) {
            void* block = std::malloc(size);
            if (block == nullptr)
                break;
            held.push_back(block);
        }
    }
    if (std::malloc(32) != nullptr) {
        fail("memory did not run out");
    }
    int caught = 0;
    for (int i = 0; i < 100; ++i) {
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
            ++caught;
        }
        try {
            std::vector<char> huge(size_t{1} << 30);
            fail("allocated with no memory");
        } catch (const std::bad_alloc&) {
            ++caught;
        }
    }
    try {
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
            try {
                throw std::bad_alloc();
            } catch (const std::bad_alloc&) {
                ++caught;
            }
            throw;
        }
    } catch (const std::bad_alloc&) {
        ++caught;
    }
    for (void* block : held)
        std::free(block);
    if (caught != 202)
        fail("bad_alloc count");
}

} // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "kinds") {
        throwsKinds();
        passesBetweenThreads();
    } else if (scenario == "exhausted") {
        throwsWhenMemoryIsGone();
    } else {
        return 2;
    }
    if (failures == 0)
        std::fputs("ok\n", stdout);
    return failures == 0 ? 0 : 1;
}
