// A host whose dlopen is wrapped (a preloaded forwarder, a sanitizer runtime): the module
// still takes its companions and its Qt side from beside itself.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

#include <dlfcn.h>

namespace {

// The forwarder is preloaded by the test's environment; a sanitizer runtime wraps dlopen
// by itself.
int forwardedOpens() {
    const auto* calls = static_cast<const int*>(dlsym(RTLD_DEFAULT, "dlopenForwarderCalls"));
    return calls != nullptr ? *calls : -1;
}

TEST(WrappedLoader, StreamInfoAndDialogLibrariesAreFoundBesideTheModule) {
    const int before = forwardedOpens();
#ifndef MP2M_SANITIZED_BUILD
    ASSERT_GE(before, 0) << "the dlopen forwarder is not preloaded";
#endif
    MuxerSettings settings;
    EXPECT_EQ(cases::loadCase("first", "case.mpg", cases::caseText(2, 1, 14, 0), settings), 0)
        << "no stream-info library found";
    EXPECT_EQ(settings.mplex_type, MPLEX_DVD_VR);
    {
        ModuleHost host(cases::moduleIn("dialog"));
        ASSERT_TRUE(host.ready());
        MuxerSettings settings = {};
        EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_ACCEPTED)
            << "no dialog library found";
    }
#ifndef MP2M_SANITIZED_BUILD
    EXPECT_GT(forwardedOpens(), before) << "the module's loads did not go through the forwarder";
#else
    static_cast<void>(before);
#endif
}

} // namespace
