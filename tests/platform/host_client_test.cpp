// The host-side client library as the host programs use it: the module by path with its
// four services, and the companions beside it.
#include "hostclient/companion_library.h"
#include "hostclient/module_client.h"
#include "test_files.h"

#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Opens the built module and its companion libraries through the hostclient wrappers and checks
// what they report on success and on refusal. The wrappers are local to each test, so no loaded
// library is carried from one to the next. Both companion wrappers take the module's path, not
// their own, and find their library in its folder. This helper works out that location
// independently: for /lib/a.so, base name b and extension so, it gives /lib/b.so.
std::string companionFile(const fs::path& module, const char* baseName) {
    return (module.parent_path() / (std::string(baseName) + "." + platform::libraryExtension()))
        .string();
}

TEST(HostClient, TheModuleHandsOutItsFourServices) {
    hostclient::ModuleClient module;
    std::string error;
    ASSERT_TRUE(module.open(MP2M_MODULE_PATH, error)) << error;
    EXPECT_TRUE(module.ready());
    EXPECT_EQ(module.path(), MP2M_MODULE_PATH);
    char version[16] = {};
    // The version text has 11 characters and a terminating zero, so it fits the 16 bytes; a longer
    // one needs a larger buffer here.
    EXPECT_EQ(module.getInfo(MP2M_INFO_VERSION, version), 0);
    EXPECT_STREQ(version, "8.5.0.14577");
}

TEST(HostClient, WhatIsNoModuleIsRefusedWithItsReason) {
    testfiles::ScratchDir dir;
    // Three different stages of refusal: a file that does not exist, a real library without the
    // module's entry point, and a folder. Each reason is only a part of the expected message, so
    // the wording around it may change.
    const struct Row {
        std::string path;
        const char* reason;
    } rows[] = {
        {dir.file("nothing.so"), "cannot load the module"},
        {companionFile(MP2M_MODULE_PATH, MP2M_STREAM_INFO_BASENAME), "MP2MConfigGetAPIExt"},
        {dir.path().string(), "not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        hostclient::ModuleClient module;
        std::string error;
        EXPECT_FALSE(module.open(row.path, error));
        EXPECT_FALSE(module.ready());
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

TEST(HostClient, TheCompanionsAreTheOnesBesideTheModule) {
    hostclient::MuxerLibrary muxer;
    ASSERT_TRUE(muxer.open(MP2M_MODULE_PATH));
    EXPECT_EQ(muxer.library.path(), companionFile(MP2M_MODULE_PATH, MP2M_MUXER_BASENAME));
    MuxerSettings settings = {};
    settings.mplex_type = MPLEX_DVD;
    // The record starts zeroed, so the 2048 checked below can only have come from this call.
    muxer.defaults(&settings, MPLEX_DVD);
    EXPECT_EQ(settings.sector_size, 2048);

    hostclient::StreamInfoLibrary streamInfo;
    ASSERT_TRUE(streamInfo.open(MP2M_MODULE_PATH));
    auto info = std::make_unique<MpegInInfo>();
    ASSERT_EQ(streamInfo.analyse(STREAMINFO_FIXTURES "/mplex_dvd.mpg", *info), 0);
    EXPECT_EQ(info->subtype, MPLEX_DVD);
    // Once more with the same library: each analysis starts from a fresh record.
    EXPECT_NE(streamInfo.analyse(STREAMINFO_FIXTURES "/not_mpeg.mp4", *info), 0);
}

TEST(HostClient, AModuleAloneHasNoCompanions) {
    testfiles::ScratchDir dir;
    // The copy keeps the module's file name but lies in an otherwise empty folder, so an open that
    // succeeded would have found a companion somewhere other than beside the module.
    const fs::path module = dir.path() / fs::path(MP2M_MODULE_PATH).filename();
    fs::copy_file(MP2M_MODULE_PATH, module);
    hostclient::MuxerLibrary muxer;
    EXPECT_FALSE(muxer.open(module.string()));
    EXPECT_TRUE(muxer.library.path().empty());
    hostclient::StreamInfoLibrary streamInfo;
    EXPECT_FALSE(streamInfo.open(module.string()));
}

TEST(HostClient, AModuleNamedOnTheCommandLineWinsOverTheEnvironment) {
    // The given path must come back unchanged even though it names no real module here; a mistyped
    // path is therefore not replaced by the second argument.
    EXPECT_EQ(hostclient::findModulePath("/given/gui_mp2m.so", "../lib/mp2m"),
              "/given/gui_mp2m.so");
}

} // namespace
