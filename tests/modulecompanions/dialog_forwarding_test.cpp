// The dialog call hands on to the module's Qt side, loaded from beside the module.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(DialogForwarding, HandsArgumentsAndResultThroughAndKeepsTheLibraryLoaded) {
    ModuleHost host(cases::moduleIn("dialog"));
    ASSERT_TRUE(host.ready());
    const std::string dialogLibrary =
        cases::folder("dialog") + "/" + cases::libraryFile("gui_mp2m_dialog");

    EXPECT_EQ(host.showDialog(nullptr, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN);
    EXPECT_FALSE(cases::isMapped(dialogLibrary)) << "a refused call must not load the dialog";

    MuxerSettings settings = {};
    int hostObject = 0;
    EXPECT_EQ(host.showDialog(&settings, 0x10000051, &hostObject), MP2M_DIALOG_ACCEPTED);
    uint32_t flags = 0;
    void* passedHost = nullptr;
    std::memcpy(&flags, settings.reserved, sizeof flags);
    std::memcpy(&passedHost, settings.reserved + 8, sizeof passedHost);
    EXPECT_EQ(flags, 0x10000051u);
    EXPECT_EQ(passedHost, &hostObject);
    EXPECT_TRUE(cases::isMapped(dialogLibrary));

    // The double counts its calls in a static: 2 means it was not reloaded in between.
    EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_REJECTED);
    EXPECT_EQ(settings.reserved[16], 2);
}
} // namespace
