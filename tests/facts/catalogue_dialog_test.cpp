// The format catalogue walked against the dialog: the preset list holds its names, and
// every type enables the controls of its family, as the dialog's table of enabled
// controls has them by type, and settles the fields the user cannot reach as its row
// says.
#include "catalogue_rows.h"
#include "dialog/preset_catalogue.h"
#include "dialog/settings_state.h"
#include "facts/multiplex_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using facts::MultiplexType;

// The columns of the dialog's table of enabled controls. HD DVD's enhanced video
// objects are DVD-style program streams, so it takes the DVD column.
enum Column { Generic, VideoCd, SuperVcd, Dvd, Transport, Off };

const std::map<int32_t, Column> columnOfType = {
    {MPLEX_MPEG1, Generic},
    {MPLEX_MPEG2, Generic},
    {MPLEX_VCD, VideoCd},
    {MPLEX_SVCD, SuperVcd},
    {MPLEX_DVD, Dvd},
    {MPLEX_MPEG1_DVD, Dvd},
    {MPLEX_DVD_VR, Dvd},
    {MPLEX_MPEG1_DVD_VR, Dvd},
    {MPLEX_HD_DVD, Dvd},
    {MPLEX_TS, Transport},
    {MPLEX_DVB, Transport},
    {MPLEX_MICROMV, Transport},
    {MPLEX_DVHS, Transport},
    {MPLEX_ATSC, Transport},
    {MPLEX_ATSC_HIGH, Transport},
    {MPLEX_HDV_HD1, Transport},
    {MPLEX_HDV_HD2, Transport},
    {MPLEX_D10, Transport},
    {MPLEX_CABLELABS, Transport},
    {MPLEX_BLURAY, Transport},
    {MPLEX_AVCHD, Transport},
    {MPLEX_OFF, Off},
};

struct EnabledRow {
    const QString& key;
    bool enabled[6]; // by Column
};

// x: enabled.               Generic VCD   SVCD   DVD    TS     off
const EnabledRow enabledControls[] = {
    {ConfigKey::vbrMuxing, {true, true, true, true, true, false}},
    {ConfigKey::alignSequenceHeaders, {true, false, false, false, false, false}},
    {ConfigKey::writeProgramEndCode, {true, true, true, true, false, false}},
    {ConfigKey::padVcdAudio, {false, true, false, false, false, false}},
    {ConfigKey::addSvcdScanOffsets, {false, false, true, false, false, false}},
    {ConfigKey::sectorDelay, {true, true, true, true, true, false}},
    {ConfigKey::videoDelay, {true, true, true, true, true, false}},
    {ConfigKey::audioDelay, {true, true, true, true, true, false}},
    {ConfigKey::sectorSize, {true, true, true, true, false, false}},
    {ConfigKey::packetsPerPack, {true, true, true, true, false, false}},
    {ConfigKey::muxRate, {true, true, true, true, true, false}},
    {ConfigKey::extraPaddingPackets, {false, false, false, false, true, false}},
    {ConfigKey::timestampMode, {true, true, true, true, true, false}},
};

class CatalogueAgainstTheDialog : public ::testing::TestWithParam<MultiplexType> {};

TEST_P(CatalogueAgainstTheDialog, TheTypeEnablesTheControlsOfItsColumn) {
    const MultiplexType& row = GetParam();
    ASSERT_EQ(columnOfType.count(row.type), 1u);
    const Column column = columnOfType.at(row.type);
    const MuxerSettings settings = facts::defaultRecord(row);
    const ConfigState state = buildFullState(settings, buildPresetMap(), 0);
    EXPECT_EQ(state.value(ConfigKey::muxerType).value.toString(), QString::fromUtf8(row.name));
    for (const EnabledRow& control : enabledControls) {
        SCOPED_TRACE(control.key.toStdString());
        ASSERT_TRUE(state.contains(control.key));
        EXPECT_EQ(state.value(control.key).enabled, control.enabled[column]);
    }
}

TEST_P(CatalogueAgainstTheDialog, ChoosingTheTypeSettlesWhatTheUserCannotReach) {
    const MultiplexType& row = GetParam();
    MuxerSettings settings = facts::defaultRecord(*facts::findMultiplexType(MPLEX_MPEG2));
    // Leftovers of other presets.
    settings.mplex_type = row.type;
    settings.sector_size = facts::dvdSectorBytes;
    settings.vcd_audio_pad = 1;
    settings.mux_SVCD_scan_offsets = 1;
    settings.put_private2 = 0;
    settings.write_end_codes = 3;
    fitChosenType(settings);
    if (row.stream == facts::StreamFamily::Off) {
        EXPECT_EQ(settings.write_end_codes, 3) << "nothing is settled for a record of no multiplex";
        return;
    }
    EXPECT_EQ(settings.vcd_audio_pad == 1, row.vcdAudioPadding);
    EXPECT_EQ(settings.mux_SVCD_scan_offsets == 1, row.svcdScanOffsets);
    EXPECT_EQ(settings.put_private2 == 1, row.navigationPacks);
    EXPECT_EQ(settings.write_end_codes, 0);
    EXPECT_TRUE(row.stream != facts::StreamFamily::Transport ||
                settings.sector_size == row.sectorSize);
}

INSTANTIATE_TEST_SUITE_P(EveryType, CatalogueAgainstTheDialog,
                         ::testing::ValuesIn(facts::multiplexTypes), rowName);

// One list of preset names: the dialog's is the catalogue's, each name with its type.
TEST(CatalogueAgainstTheDialogPresets, ThePresetListHoldsTheCatalogueNames) {
    const PresetMap presets = buildPresetMap();
    EXPECT_EQ(static_cast<size_t>(presets.size()), facts::multiplexTypeCount);
    for (const MultiplexType& row : facts::multiplexTypes) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(presets.value(QString::fromUtf8(row.name), -1), row.type);
    }
}

TEST(CatalogueAgainstTheDialogPackets, ATransportStreamKeepsOnlyThePacketSizesItsRowTakes) {
    for (const MultiplexType& row : facts::multiplexTypes) {
        if (row.stream != facts::StreamFamily::Transport) {
            continue; // packs of a program stream are the user's to size
        }
        for (int32_t size : {facts::transportPacketBytes, facts::sourcePacketBytes,
                             facts::paritiedPacketBytes, facts::dvdSectorBytes, 0}) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(size));
            MuxerSettings settings = facts::defaultRecord(row);
            settings.sector_size = size;
            fitPacketSize(settings);
            EXPECT_EQ(settings.sector_size,
                      facts::acceptsSectorSize(row, size) ? size : facts::transportPacketBytes);
        }
    }
}

// A value without a row (on its way to one through the normalisation) follows the
// transport-stream rules.
TEST(CatalogueAgainstTheDialogPresets, ValuesWithoutARowFollowTheTransportColumn) {
    for (int32_t type : {6, 16, 26, 100}) {
        SCOPED_TRACE(type);
        MuxerSettings settings{};
        settings.mplex_type = type;
        const ConfigState state = buildFullState(settings, buildPresetMap(), 0);
        for (const EnabledRow& control : enabledControls) {
            EXPECT_EQ(state.value(control.key).enabled, control.enabled[Transport])
                << control.key.toStdString();
        }
    }
}

} // namespace
