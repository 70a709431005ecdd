// Loading, resolving and unloading through DynamicLibrary, over the real dynamic loader.
#include "loader/dynamic_library.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <unistd.h>

using loader::DynamicLibrary;
using loader::releaseDynamicLibrary;

namespace {

// Found through this executable's RUNPATH, which names the double's folder.
constexpr char16_t doubleName[] = u"loader_double";
const std::string doubleFile = LOADER_DOUBLE_FILE;

// Widens byte by byte, so it is right only for ASCII: a UTF-8 sequence such as C3 B6 would become
// two wrong units instead of one.
std::u16string toUtf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// RTLD_NOLOAD yields a handle only if the library is already in the process, so the probe never
// maps it. A successful probe still adds a reference, and without the dlclose a later unload would
// leave the library mapped.
bool isMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Leaves errorText out on purpose, since a failed load resets these fields but keeps its message.
void expectReset(const DynamicLibrary& library) {
    EXPECT_EQ(library.handle, nullptr);
    EXPECT_EQ(library.loaded, 0);
    EXPECT_EQ(library.fileName[0], u'\0');
    EXPECT_EQ(library.lastError, 0u);
}

TEST(DynamicLibrary, StartsReset) {
    DynamicLibrary library;
    expectReset(library);
}

TEST(DynamicLibrary, LoadsByBaseNameWithTheDefaultOrAGivenExtension) {
    // The cast gives both list elements the same type; a bare nullptr next to a string literal
    // would not deduce.
    for (const char16_t* extension : {static_cast<const char16_t*>(nullptr), u"so"}) {
        DynamicLibrary library;
        ASSERT_EQ(library.load(doubleName, extension), 1) << library.errorText;
        EXPECT_EQ(library.loaded, 1);
        EXPECT_NE(library.handle, nullptr);
        EXPECT_EQ(std::u16string(library.fileName), u"loader_double.so");
        EXPECT_TRUE(isMapped(doubleFile));
        EXPECT_EQ(library.unload(), 1);
        // Holds only while nothing else in the process keeps a reference, so a test that leaves
        // the double loaded would upset this one.
        EXPECT_FALSE(isMapped(doubleFile));
    }
}

TEST(DynamicLibrary, FailedLoadLeavesTheObjectResetAndKeepsTheLoadersMessage) {
    // Fills the whole buffer before any extension or terminator is added, so it cannot fit.
    const std::u16string tooLong(DynamicLibrary::fileNameUnits, u'x');
    // 0xD800 opens a surrogate pair, but 'b' cannot close it, so the name has no valid UTF-8 form.
    const char16_t unpairedSurrogate[] = {u'a', 0xD800, u'b', 0};
    const struct {
        const char16_t* baseName;
        const char16_t* extension;
    } cases[] = {
        {doubleName, u"dll"}, // asks for loader_double.dll, which does not exist
        {u"no_such_library", nullptr}, {tooLong.c_str(), nullptr},
        {unpairedSurrogate, nullptr},  {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        DynamicLibrary library;
        EXPECT_EQ(library.load(c.baseName, c.extension), 0);
        expectReset(library);
        EXPECT_FALSE(library.errorText.empty());
        EXPECT_EQ(library.unload(), 1);
    }
}

TEST(DynamicLibrary, NameOfExactlyTheLimitIsStillTried) {
    // 2044 units, ".", "so": 2047 units fit the buffer with its terminator.
    const std::u16string longest(DynamicLibrary::fileNameUnits - 4, u'x');
    DynamicLibrary library;
    // No such file exists, so the result is 0 whether the name is refused for length or passed on.
    // Only the message checked below shows that it reached the loader.
    EXPECT_EQ(library.load(longest.c_str()), 0);
    // The loader's own message names the file it was asked for.
    EXPECT_NE(library.errorText.find(std::string(longest.begin(), longest.end()) + ".so"),
              std::string::npos)
        << library.errorText;
}

TEST(DynamicLibrary, ResolvesExportsAndReportsMissingOnes) {
    DynamicLibrary library;
    ASSERT_EQ(library.load(doubleName), 1) << library.errorText;
    // The address comes back untyped, so this signature has to match the export. The assertion
    // below stops the test before a null pointer could be called.
    auto answer = reinterpret_cast<int (*)()>(library.resolve("loaderDoubleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library.lastError, 0u);

    EXPECT_EQ(library.resolve("noSuchFunction"), nullptr);
    EXPECT_NE(library.lastError, 0u);
    EXPECT_NE(library.errorText.find("noSuchFunction"), std::string::npos) << library.errorText;
    library.unload();
}

TEST(DynamicLibrary, ResolveWithoutALibraryFindsNothingElseInTheProcess) {
    DynamicLibrary library;
    // A null handle must not turn into a search of every loaded object.
    EXPECT_EQ(library.resolve("malloc"), nullptr);
    EXPECT_NE(library.lastError, 0u);

    // The same must hold after an unload, when the object has held a handle but no longer does.
    ASSERT_EQ(library.load(doubleName), 1);
    library.unload();
    EXPECT_EQ(library.resolve("loaderDoubleAnswer"), nullptr);
    EXPECT_NE(library.lastError, 0u);
}

TEST(DynamicLibrary, UnloadWithoutALibraryDoesNothing) {
    DynamicLibrary library;
    EXPECT_EQ(library.unload(), 1);
    expectReset(library);
}

TEST(DynamicLibrary, AcceptsNonAsciiNames) {
    testfiles::ScratchDir dir;
    // C3 B6 is the UTF-8 form of U+00F6, so the file is found only if load converts the UTF-16
    // name below to those bytes.
    const std::string copy = dir.file("d\xC3\xB6ppel.so");
    std::filesystem::copy_file(doubleFile, copy);
    // The slash makes the loader take this as a path and skip its search folders. The extension is
    // left for load to append.
    const std::u16string name = toUtf16(dir.path().string()) + u"/d\u00F6ppel";
    DynamicLibrary library;
    ASSERT_EQ(library.load(name.c_str()), 1) << library.errorText;
    EXPECT_NE(library.resolve("loaderDoubleAnswer"), nullptr);
    library.unload();
}

TEST(DynamicLibrary, NeverLooksInTheCurrentDirectory) {
    testfiles::ScratchDir dir;
    std::filesystem::copy_file(doubleFile, dir.file("cwd_only_double.so"));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    DynamicLibrary library;
    const int32_t result = library.load(u"cwd_only_double");
    // The current directory belongs to the whole process, so it is restored before the result is
    // checked and before the scratch folder goes away.
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 0);
    if (result == 1) {
        library.unload();
    }
}

TEST(DynamicLibrary, ReleaseUnloadsDestroysAndForgets) {
    // Allocated with new because releaseDynamicLibrary destroys the object. It also sets the
    // caller's pointer to null, which makes the second call below harmless.
    auto* library = new DynamicLibrary();
    ASSERT_EQ(library->load(doubleName), 1);
    releaseDynamicLibrary(library);
    EXPECT_EQ(library, nullptr);
    EXPECT_FALSE(isMapped(doubleFile));
    releaseDynamicLibrary(library); // a null pointer is left alone
}

} // namespace
