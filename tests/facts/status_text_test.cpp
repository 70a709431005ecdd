// Every status of a settings file, whether the config store met it or a diagnosis found
// it after the module failed, is worded by the config store, each in its own words.
#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(StatusText, EveryStatusHasItsOwnWords) {
    std::set<std::string> seen;
    for (int status = CONFIG_OK; status <= CONFIG_LINK_LOOP; ++status) {
        const std::string text = cfgStatusText(static_cast<ConfigIoStatus>(status));
        SCOPED_TRACE(status);
        EXPECT_NE(text, cfgStatusText(static_cast<ConfigIoStatus>(-1)));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
}

TEST(StatusText, TheSizeLimitIsWordedAsTheLimitItIs) {
    const std::string limit = std::to_string(configFileMaxBytes >> 20) + " MiB";
    EXPECT_NE(std::string(cfgStatusText(CONFIG_TOO_LARGE)).find(limit), std::string::npos);
}

} // namespace
