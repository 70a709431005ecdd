// The dialog call hands on to the module's Qt side, loaded from beside the module.
#include "module_host.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

const std::string CASE_ROOT = MP2M_CASE_ROOT;

bool isMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

TEST(DialogForwarding, HandsArgumentsAndResultThroughAndKeepsTheLibraryLoaded) {
    ModuleHost host(CASE_ROOT + "/dialog/gui_mp2m.so");
    ASSERT_TRUE(host.ready());
    const std::string dialogLibrary = CASE_ROOT + "/dialog/gui_mp2m_dialog.so";

    EXPECT_EQ(host.showDialog(nullptr, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN);
    EXPECT_FALSE(isMapped(dialogLibrary)) << "a refused call must not load the dialog";

    MuxerSettings settings = {};
    int hostObject = 0;
    EXPECT_EQ(host.showDialog(&settings, 0x10000051, &hostObject), MP2M_DIALOG_ACCEPTED);
    uint32_t flags = 0;
    void* passedHost = nullptr;
    std::memcpy(&flags, settings.reserved, sizeof flags);
    std::memcpy(&passedHost, settings.reserved + 8, sizeof passedHost);
    EXPECT_EQ(flags, 0x10000051u);
    EXPECT_EQ(passedHost, &hostObject);
    EXPECT_TRUE(isMapped(dialogLibrary));

    // The double counts its calls in a static: 2 means it was not reloaded in between.
    EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_REJECTED);
    EXPECT_EQ(settings.reserved[16], 2);
}

TEST(DialogForwarding, WithoutAUsableDialogLibraryNothingIsShown) {
    for (const char* folder : {"alone", "dialog_noentry"}) {
        ModuleHost host(CASE_ROOT + "/" + folder + "/gui_mp2m.so");
        ASSERT_TRUE(host.ready());
        MuxerSettings settings = {};
        std::memset(&settings, 0x11, sizeof settings);
        const MuxerSettings before = settings;
        EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN) << folder;
        EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN) << folder;
        EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0) << folder;
        EXPECT_FALSE(isMapped(CASE_ROOT + "/" + folder + "/gui_mp2m_dialog.so")) << folder;
    }
}

} // namespace
