// The module's entry point and module information, reached through dlopen as a host does.
#include "module_host.h"

#include "test_files.h"

#include <cstring>
#include <set>

namespace {

// Loads the module through ModuleHost and calls it as a host would, first for the service lookup,
// then for information, dialog, load and save. gtest builds a new fixture for each test, so every
// test starts with its own ModuleHost. The tests that go beyond the lookup assert host.ready()
// before they call a service. Buffers are filled with a known value first, which lets a test prove
// what was not written as well as what was.
class ModuleApiTest : public ::testing::Test {
protected:
    ModuleHost host{MP2M_MODULE_PATH};
};

TEST_F(ModuleApiTest, HandsOutFourDistinctServicesAndNullForOtherIdentifiers) {
    ASSERT_NE(host.getApi, nullptr);
    // Most of these sit next to an accepted identifier: 0 and 2 around 1, 0x2000 and 0x2003 around
    // the pair 0x2001 and 0x2002, 0x2009 after 0x2008. A lookup that tested a range instead of
    // exact values would fail here.
    for (int32_t id : {0, 2, 0x2000, 0x2003, 0x2009, -1, 0x1001}) {
        EXPECT_EQ(host.getApi(id), nullptr) << "identifier " << id;
    }
    std::set<MP2MConfigFunction> services;
    for (int32_t id : {1, 0x2001, 0x2002, 0x2008}) {
        MP2MConfigFunction service = host.getApi(id);
        EXPECT_NE(service, nullptr) << "identifier " << id;
        EXPECT_EQ(host.getApi(id), service) << "the same identifier gives the same pointer";
        services.insert(service);
    }
    // The set merges equal pointers, so two identifiers sharing one service would give 3.
    EXPECT_EQ(services.size(), 4u);
}

struct TextQuery {
    int32_t query;
    const char* text;
};

TEST_F(ModuleApiTest, TextQueriesWriteExactlyTheirCharactersAndNoTerminator) {
    ASSERT_TRUE(host.ready());
    const TextQuery queries[] = {
        {MP2M_INFO_NAME, "Orvelle MPEG-1/2 Multiplexer Configuration Module"},
        {MP2M_INFO_VERSION, "8.5.0.14577"},
        {MP2M_INFO_PLATFORM, "OVPLATFORM_X64"},
    };
    for (const TextQuery& q : queries) {
        char buffer[256];
        // The fill is not zero, so a terminator written at index length would be caught by the
        // loop below.
        std::memset(buffer, 0x41, sizeof buffer);
        EXPECT_EQ(host.getInfo(q.query, buffer), 0) << "query " << q.query;
        const size_t length = std::strlen(q.text);
        EXPECT_EQ(std::string(buffer, length), q.text);
        for (size_t i = length; i < sizeof buffer; ++i) {
            ASSERT_EQ(buffer[i], 0x41) << "query " << q.query << " wrote byte " << i;
        }
    }
}

TEST_F(ModuleApiTest, IntegerQueriesStoreZeroAndOne) {
    ASSERT_TRUE(host.ready());
    int32_t value = 77;
    EXPECT_EQ(host.getInfo(MP2M_INFO_INTEGER_ZERO, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(host.getInfo(MP2M_INFO_INTEGER_ONE, &value), 0);
    EXPECT_EQ(value, 1);
}

TEST_F(ModuleApiTest, UnknownQueriesAndNullBufferAreRefusedWithoutWriting) {
    ASSERT_TRUE(host.ready());
    // 0 and 6 bracket the known queries 1 to 5, and 0x2001 is a service identifier, which must not
    // pass as a query.
    for (int32_t query : {0, 6, -1, 0x2001}) {
        unsigned char buffer[64];
        std::memset(buffer, 0x41, sizeof buffer);
        EXPECT_EQ(host.getInfo(query, buffer), 1) << "query " << query;
        for (unsigned char byte : buffer) {
            ASSERT_EQ(byte, 0x41) << "query " << query;
        }
    }
    for (int32_t query : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(host.getInfo(query, nullptr), 1) << "query " << query;
    }
}

TEST_F(ModuleApiTest, DialogWithoutSettingsIsRefusedAtOnce) {
    ASSERT_TRUE(host.ready());
    EXPECT_EQ(host.showDialog(nullptr, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN);
    EXPECT_EQ(host.showDialog(nullptr, MP2M_DLG_HOST_APPLICATION, nullptr), MP2M_DIALOG_NOT_SHOWN);
}

TEST_F(ModuleApiTest, LoadSaveAndInformationNeverBringInQt) {
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    MuxerSettings settings = {};
    // Zeroed because the name query writes no terminator.
    char name[128] = {};
    EXPECT_EQ(host.getInfo(MP2M_INFO_NAME, name), 0);
    EXPECT_EQ(host.save(&settings, dir.file("a.cfg").c_str()), 0);
    EXPECT_EQ(host.load(&settings, dir.file("a.cfg").c_str()), 0);
    if (!testfiles::systemListsMappedFiles) {
        GTEST_SKIP() << "no /proc/self/maps here; the DLL's imports are checked with objdump";
    }
    const std::string maps = testfiles::readFile("/proc/self/maps");
    // Without this check an empty or unreadable map would satisfy the two searches that expect
    // npos. The map is read after the calls above, so a library one of them loaded and kept would
    // be listed.
    ASSERT_NE(maps.find("gui_mp2m.so"), std::string::npos) << "the module itself is mapped";
    EXPECT_EQ(maps.find("libQt"), std::string::npos) << "Qt is mapped without a dialog call";
    EXPECT_EQ(maps.find("gui_mp2m_dialog"), std::string::npos);
}

} // namespace
