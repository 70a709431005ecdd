// Every load of an MPEG file loads and unloads the stream-info library, which carries its
// own copy of the C++ run time; a Windows host that analyses many files in one process
// must not grow with each of them.
#include "module_host.h"
#include "test_files.h"

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bytes in blocks handed out and not yet freed, over all heaps of the process (the C
// run time's among them): what a lost allocation leaves, whether touched or not.
uint64_t heapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    uint64_t inUse = 0;
    for (HANDLE heap : heaps) {
        PROCESS_HEAP_ENTRY entry = {};
        HeapLock(heap);
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                inUse += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return inUse;
}

uint64_t workingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return counters.WorkingSetSize;
}

// TLS indexes the process could still take; each one taken is given back at once.
int freeTlsIndexes() {
    std::vector<DWORD> taken;
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) {
        taken.push_back(index);
    }
    for (DWORD index : taken) {
        TlsFree(index);
    }
    return static_cast<int>(taken.size());
}

fs::path copyOfVcdStream(const testfiles::ScratchDir& dir) {
    const fs::path copy = dir.path() / "vcd.mpg";
    fs::copy_file(fs::path(STREAMINFO_FIXTURES) / "mplex_vcd.mpg", copy);
    return copy;
}

TEST(ModuleLoadMemory, ThousandStreamLoadsKeepMemoryFlat) {
    ModuleHost host(MP2M_MODULE_PATH);
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = copyOfVcdStream(dir).string();
    MuxerSettings settings = {};
    // The first loads settle what a process sets up once (the loader's caches).
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(host.load(&settings, path.c_str()), 0);
    }
    // Each load is a load of its own: the library is gone again after it.
    ASSERT_EQ(GetModuleHandleW(L"ov_mfimport.dll"), nullptr);
    const uint64_t heapBefore = heapBytesInUse();
    const uint64_t workingSetBefore = workingSetBytes();
    ASSERT_GT(workingSetBefore, 0u);

    // A thousand loads keep the test a few seconds long under Wine; 100 KiB over them is
    // about 100 bytes a load, under 1 MiB over ten thousand.
    const int loads = 1000;
    for (int i = 0; i < loads; ++i) {
        ASSERT_EQ(host.load(&settings, path.c_str()), 0) << "load " << i;
    }
    EXPECT_EQ(settings.mplex_type, MPLEX_VCD);
    const int64_t bound = 100 * 1024;
    EXPECT_LT(static_cast<int64_t>(heapBytesInUse() - heapBefore), bound)
        << "heap bytes more after " << loads << " loads";
    EXPECT_LT(static_cast<int64_t>(workingSetBytes() - workingSetBefore), bound)
        << "working set bytes more after " << loads << " loads";
}

// A host that opens the module for each file, loads it and closes the module again, all
// on one thread: what the module's code keeps per thread goes with the module. A thousand
// rounds used to abort the host once Windows had no TLS index left.
TEST(ModuleLoadMemory, ModuleOpenedPerLoadGivesBackWhatItKeptForTheThread) {
    testfiles::ScratchDir dir;
    const std::string path = copyOfVcdStream(dir).string();
    const auto openLoadAndClose = [&path] {
        hostclient::ModuleClient module;
        std::string error;
        ASSERT_TRUE(module.open(MP2M_MODULE_PATH, error)) << error;
        MuxerSettings settings = {};
        ASSERT_EQ(module.load(&settings, path.c_str()), 0);
        ASSERT_EQ(settings.mplex_type, MPLEX_VCD);
    };
    for (int i = 0; i < 10; ++i) {
        openLoadAndClose();
    }
    const int indexesBefore = freeTlsIndexes();
    const uint64_t heapBefore = heapBytesInUse();

    const int rounds = 200;
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        openLoadAndClose();
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(freeTlsIndexes(), indexesBefore);
    EXPECT_LT(static_cast<int64_t>(heapBytesInUse() - heapBefore), rounds * 100)
        << "heap bytes more after " << rounds << " rounds";
}

} // namespace
