// The binding of the record's 20 fields to the keys of a config document.
#include "configstore/config_document.h"
#include "core/module_services.h"
#include "test_files.h"

#include <cstring>

using namespace core;

namespace {

// Writes a config text to a scratch folder, reads it back as a ConfigDocument and has
// bindMuxerSettings copy it into a record, then checks which fields changed. The keys in allKeys
// carry the values 1 to 20 in order, so a key bound to the wrong field shows up as the wrong
// number. The other tests reuse this text, one with a line cut out and one with bad arguments.
const char allKeys[] = "[MP2M Settings]\n"
                       "mplex_type = 1\nsectors_delay = 2\nvideo_delay_ms = 3\n"
                       "audio_delay_ms = 4\nsector_size = 5\npackets_per_pack = 6\n"
                       "extra_padding_packs = 7\nuser_mux_rate_bps = 8\nvcd_audio_pad = 9\n"
                       "align_sequence_headers = 10\nput_private2 = 11\nframe_timestamps = 12\n"
                       "VBR_multiplex = 13\nmux_SVCD_scan_offsets = 14\nmax_file_size = 15\n"
                       "feature_flags = 16\nreset_clocks = 17\nwrite_pec = 18\n"
                       "write_end_codes = 19\nset_broken_link = 20\n";

// The document belongs to the caller, who must pass it to cfgFreeDocument.
ConfigDocument* documentOf(const testfiles::ScratchDir& dir, const std::string& text) {
    const std::string path = dir.file("bind.cfg");
    testfiles::writeFile(path, text);
    return cfgReadFile(path.c_str());
}

TEST(SettingsBinding, LoadsEveryFieldFromItsKeyInTableOrder) {
    testfiles::ScratchDir dir;
    ConfigDocument* document = documentOf(dir, allKeys);
    MuxerSettings settings;
    std::memset(&settings, 0x77, sizeof settings);
    EXPECT_EQ(bindMuxerSettings("load", document, &settings), 0);
    cfgFreeDocument(document);

    // Field n holds n: every key reached its own field at its own width.
    const int64_t wide[] = {settings.sectors_delay, settings.video_delay_ms,
                            settings.audio_delay_ms};
    EXPECT_EQ(settings.mplex_type, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wide[i], i + 2);
    }
    const int32_t* narrow = &settings.sector_size;
    // Walks the 16 fields from sector_size as one run of int32_t: i = 0 reads sector_size and
    // expects 5, i = 15 reads set_broken_link and expects 20. This relies on the record declaring
    // them side by side in the order of the keys.
    for (int i = 0; i < 16; ++i) {
        int32_t value = 0;
        std::memcpy(&value, narrow + i, sizeof value);
        EXPECT_EQ(value, i + 5) << "field " << i + 5;
    }
    for (unsigned char byte : settings.reserved) {
        ASSERT_EQ(byte, 0x77);
    }
}

TEST(SettingsBinding, ReportsAMissingKeyAndKeepsItsField) {
    testfiles::ScratchDir dir;
    std::string text = allKeys;
    text.erase(text.find("write_pec = 18\n"), std::strlen("write_pec = 18\n"));
    ConfigDocument* document = documentOf(dir, text);
    MuxerSettings settings = {};
    // Neither 18 nor 0, so a field that was kept can be told from one that was loaded or cleared.
    settings.write_pec = -3;
    EXPECT_EQ(bindMuxerSettings("load", document, &settings), 1);
    EXPECT_EQ(settings.write_pec, -3);
    // This key comes after the missing one, so a result of 1 does not mean that the binding
    // stopped there or left the record alone.
    EXPECT_EQ(settings.write_end_codes, 19);
    cfgFreeDocument(document);
}

TEST(SettingsBinding, RefusesAnUnknownDirectionAndNullArguments) {
    testfiles::ScratchDir dir;
    ConfigDocument* document = documentOf(dir, allKeys);
    MuxerSettings settings = {};
    // The direction is matched with its case, unlike keys and section names in a file. mplex_type
    // staying 0 shows that nothing was bound.
    EXPECT_EQ(bindMuxerSettings("Load", document, &settings), 1);
    EXPECT_EQ(settings.mplex_type, 0);
    EXPECT_EQ(bindMuxerSettings("load", nullptr, &settings), 1);
    EXPECT_EQ(bindMuxerSettings("load", document, nullptr), 1);
    cfgFreeDocument(document);
}

} // namespace
