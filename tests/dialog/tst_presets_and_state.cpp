// The preset catalogue, type normalisation and the conversions between the record and
// the state the pages see.
#include "dialog/preset_catalogue.h"
#include "dialog/settings_state.h"
#include "dialog_test_support.h"

#include <QTest>

#include <cstring>

// Lets the record be a column of the test data, to be stored and fetched by type.
Q_DECLARE_METATYPE(MuxerSettings)

namespace {

// Thirteen keys, which together with the Muxer Type make the 14 entries of a full state. The order
// here is the one in which enabledOptions() reports, and the expected lists are sorted into it
// too.
const QStringList optionKeys = {ConfigKey::vbrMuxing,
                                ConfigKey::alignSequenceHeaders,
                                ConfigKey::writeProgramEndCode,
                                ConfigKey::padVcdAudio,
                                ConfigKey::addSvcdScanOffsets,
                                ConfigKey::sectorDelay,
                                ConfigKey::videoDelay,
                                ConfigKey::audioDelay,
                                ConfigKey::sectorSize,
                                ConfigKey::packetsPerPack,
                                ConfigKey::muxRate,
                                ConfigKey::extraPaddingPackets,
                                ConfigKey::timestampMode};

// The enabled keys of the full state, Muxer Type aside.
QStringList enabledOptions(const ConfigState& state) {
    QStringList keys;
    for (const QString& key : optionKeys) {
        if (state.value(key).enabled) {
            keys << key;
        }
    }
    return keys;
}

// An edit that touches a single key. mergeEdit() takes such partial states and keeps the fields of
// absent keys, apart from the normalisation checked below.
ConfigState oneEntry(const QString& key, const QVariant& value) {
    ConfigState state;
    state.insert(key, value, true);
    return state;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name without the ending, which
// then runs once for each row.
class PresetsAndStateTest : public QObject {
    Q_OBJECT

private slots:
    void catalogueListsPresetsInNameOrder();
    void lookupsBetweenNamesAndTypes();
    void normalizationBringsTypesOntoTheCatalogue_data();
    void normalizationBringsTypesOntoTheCatalogue();
    void fullStateShowsTheRecord();
    void enabledOptionsFollowTheTypeClass_data();
    void enabledOptionsFollowTheTypeClass();
    void lockPresetDisablesOnlyTheType();
    void mergeConvertsAndNormalises_data();
    void mergeConvertsAndNormalises();
    void mergeOfAnEditLeavesKeylessFieldsAlone();
};

void PresetsAndStateTest::catalogueListsPresetsInNameOrder() {
    // The map is ordered by its keys, so the names come out sorted whatever the order of
    // insertion.
    const PresetMap presets = buildPresetMap();
    QCOMPARE(presets.keys(),
             (QStringList{"AVC HD",           "MPEG-1",           "MPEG-1 DVD",
                          "MPEG-1 DVD-VR",    "MPEG-1 VideoCD",   "MPEG-2",
                          "MPEG-2 ATSC",      "MPEG-2 ATSC high", "MPEG-2 Blu-ray Disc",
                          "MPEG-2 CableLabs", "MPEG-2 D10",       "MPEG-2 DVB",
                          "MPEG-2 DVD",       "MPEG-2 DVD-VR",    "MPEG-2 DVHS",
                          "MPEG-2 HD DVD",    "MPEG-2 HDV HD1",   "MPEG-2 HDV HD2",
                          "MPEG-2 MICROMV",   "MPEG-2 SuperVCD",  "Transport Stream",
                          "Turned OFF"}));
    // The values follow the order of the names, so they are sorted before the comparison. The 22
    // types are all different, which makes the lookup from type to name unambiguous.
    QList<int> types = presets.values();
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int>{0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11,
                                12, 13, 14, 15, 18, 19, 23, 24, 25, 27, 44}));
}

void PresetsAndStateTest::lookupsBetweenNamesAndTypes() {
    const PresetMap presets = buildPresetMap();
    QCOMPARE(presetName(presets, 44), QStringLiteral("AVC HD"));
    QCOMPARE(presetName(presets, 7), QStringLiteral("Turned OFF"));
    QCOMPARE(presetName(presets, 5), QStringLiteral("Transport Stream"));
    QCOMPARE(presetName(presets, 16), QString());
    QCOMPARE(presetType(presets, "MPEG-2 DVD"), 4);
    QCOMPARE(presetType(presets, "MPEG-2 DVB"), 8);
    // An unknown name gives 0, the same as the type of "MPEG-1", so the result alone does not tell
    // the two apart. The match is exact, including case.
    for (const QString& unknown :
         {QString(), QStringLiteral("mpeg-2 dvd"), QStringLiteral("Preset:")}) {
        QCOMPARE(presetType(presets, unknown), 0);
    }
    QCOMPARE(presetNames(presets, 14), QStringList{"MPEG-2 DVD-VR"});
    // The gaps within the catalogue's range, then values outside it. They yield an empty list,
    // which is how the normalisation test recognises a type that has no preset.
    for (int missing : {6, 16, 17, 20, 21, 22, 26, -1, 28, 100}) {
        QVERIFY2(presetNames(presets, missing).isEmpty(), qPrintable(QString::number(missing)));
    }

    // A translation that gives two presets one text keeps the later entry's type.
    PresetMap duplicated = presets;
    // Mimics such a clash: the DVB entry goes and its type 8 lands on the DVD name. Type 4 is then
    // left without any name.
    duplicated.remove("MPEG-2 DVB");
    duplicated["MPEG-2 DVD"] = 8;
    QCOMPARE(presetType(duplicated, "MPEG-2 DVD"), 8);
    QCOMPARE(presetNames(duplicated, 4), QStringList());
}

// Columns: the type as it arrives, the result of one normalisation, and the type it settles on
// when a result without a preset is normalised again.
void PresetsAndStateTest::normalizationBringsTypesOntoTheCatalogue_data() {
    QTest::addColumn<int>("arriving");
    QTest::addColumn<int>("once");
    QTest::addColumn<int>("settled");
    auto row = [](int arriving, int once, int settled) {
        QTest::addRow("%d", arriving) << arriving << once << settled;
    };
    // Small types that lack a preset of their own but have a substitute in the catalogue, such as
    // 16, which becomes 14.
    row(16, 14, 14);
    row(17, 15, 15);
    row(20, 23, 23);
    row(21, 23, 23);
    row(26, 27, 27);
    row(0x1000, 1, 1);
    row(0x1001, 3, 3);
    row(0x1010, 4, 4);
    row(0x1011, 13, 13);
    row(0x1012, 14, 14);
    row(0x1013, 15, 15);
    // One pass is not enough here: 0x1014 becomes 16, which has no preset, and the second pass
    // turns 16 into 14. The rows for 0x1015, 0x1040, 0x1041, 0x1042 and 0x3000 also take two
    // passes.
    row(0x1014, 16, 14);
    row(0x1015, 17, 15);
    row(0x1020, 8, 8);
    row(0x1021, 9, 9);
    row(0x1022, 10, 10);
    row(0x1023, 11, 11);
    row(0x1024, 12, 12);
    row(0x1025, 24, 24);
    row(0x1030, 18, 18);
    row(0x1031, 19, 19);
    row(0x1040, 20, 23);
    row(0x1041, 21, 23);
    // Becomes 22, which has neither a preset nor a substitute, and so ends at 7.
    row(0x1042, 22, 7);
    row(0x1043, 23, 23);
    row(0x2000, 25, 25);
    row(0x2800, 44, 44);
    row(0x3000, 26, 27);
    row(0x3001, 27, 27);
    // Types with no substitute, whether gaps, too large or negative, fall to 7, "Turned OFF".
    row(6, 7, 7);
    row(22, 7, 7);
    row(100, 7, 7);
    row(-3, 7, 7);
}

void PresetsAndStateTest::normalizationBringsTypesOntoTheCatalogue() {
    QFETCH(int, arriving);
    QFETCH(int, once);
    QFETCH(int, settled);
    const PresetMap presets = buildPresetMap();
    QCOMPARE(normalizeMuxerType(arriving), once);
    // Only a result missing from the catalogue is normalised again; one that has a preset is
    // final.
    const int again = presetNames(presets, once).isEmpty() ? normalizeMuxerType(once) : once;
    QCOMPARE(again, settled);
    // Whatever arrives, two passes at most must end on a type that can be shown by name.
    QVERIFY(!presetNames(presets, settled).isEmpty());
}

void PresetsAndStateTest::fullStateShowsTheRecord() {
    MuxerSettings settings = sampleSettings(MPLEX_DVD);
    settings.VBR_multiplex = 1;
    settings.write_pec = 2; // only 1 reads as set
    // Too large for 32 bits, so a conversion through int on the way would show.
    settings.sectors_delay = 0x123456789LL;
    const ConfigState state = buildFullState(settings, buildPresetMap(), 0);
    QCOMPARE(state.size(), 14);
    // The key exists but is no part of the state built from a record.
    QVERIFY(!state.contains(ConfigKey::restorePreset));
    QCOMPARE(state.value(ConfigKey::muxerType).value, QVariant(QStringLiteral("MPEG-2 DVD")));
    QCOMPARE(state.value(ConfigKey::vbrMuxing).value, QVariant(true));
    QCOMPARE(state.value(ConfigKey::writeProgramEndCode).value, QVariant(false));
    QCOMPARE(state.value(ConfigKey::sectorDelay).value, QVariant(qlonglong(0x123456789LL)));
    // Numeric variants can compare equal across types, so the stored type is checked as well as
    // the value.
    QCOMPARE(state.value(ConfigKey::sectorDelay).value.typeId(), QMetaType::LongLong);
    QCOMPARE(state.value(ConfigKey::audioDelay).value, QVariant(qlonglong(-20)));
    QCOMPARE(state.value(ConfigKey::sectorSize).value, QVariant(2324));
    QCOMPARE(state.value(ConfigKey::muxRate).value, QVariant(1500));
    QCOMPARE(state.value(ConfigKey::extraPaddingPackets).value, QVariant(5));

    // Values 0 to 2 have texts of their own; any other value, here 5 and -1, is shown as "All
    // frames".
    const QList<QPair<int, QString>> timestamps = {{0, "All frames"},
                                                   {1, "Only I and P"},
                                                   {2, "Only I"},
                                                   {5, "All frames"},
                                                   {-1, "All frames"}};
    for (const auto& [field, text] : timestamps) {
        settings.frame_timestamps = field;
        QCOMPARE(
            buildFullState(settings, buildPresetMap(), 0).value(ConfigKey::timestampMode).value,
            QVariant(text));
    }
    // The state holds whole kbit/s and the division truncates toward zero: 1500500 gives 1500,
    // -1500 gives -1 and not -2, and 999 gives 0.
    const QList<QPair<int, int>> rates = {{1500500, 1500}, {-1500, -1}, {999, 0}, {-999999, -999}};
    for (const auto& [bps, kbit] : rates) {
        settings.user_mux_rate_bps = bps;
        QCOMPARE(buildFullState(settings, buildPresetMap(), 0).value(ConfigKey::muxRate).value,
                 QVariant(kbit));
    }
}

void PresetsAndStateTest::enabledOptionsFollowTheTypeClass_data() {
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("enabled");
    const QStringList delays = {ConfigKey::sectorDelay, ConfigKey::videoDelay,
                                ConfigKey::audioDelay};
    const QStringList common = {ConfigKey::vbrMuxing};
    // Puts an expected list together from the flags, the three delays, the numeric keys and the
    // timestamp mode, the parts shared by all classes except "turned off". The order does not
    // matter, since the test sorts the result.
    auto keys = [&](QStringList flags, QStringList numbers) {
        QStringList all = flags + delays + numbers;
        all << ConfigKey::timestampMode;
        return all;
    };
    const QStringList pack = {ConfigKey::sectorSize, ConfigKey::packetsPerPack, ConfigKey::muxRate};
    QTest::newRow("MPEG-1, MPEG-2") << QList<int>{0, 2}
                                    << keys({ConfigKey::vbrMuxing, ConfigKey::alignSequenceHeaders,
                                             ConfigKey::writeProgramEndCode},
                                            pack);
    QTest::newRow("VideoCD") << QList<int>{1}
                             << keys({ConfigKey::vbrMuxing, ConfigKey::writeProgramEndCode,
                                      ConfigKey::padVcdAudio},
                                     pack);
    QTest::newRow("SuperVCD") << QList<int>{3}
                              << keys({ConfigKey::vbrMuxing, ConfigKey::writeProgramEndCode,
                                       ConfigKey::addSvcdScanOffsets},
                                      pack);
    QTest::newRow("DVD family") << QList<int>{4, 13, 14, 15, 25}
                                << keys({ConfigKey::vbrMuxing, ConfigKey::writeProgramEndCode},
                                        pack);
    // Also the fallback class: 16 and -1 are not in the catalogue but get the same options. Pack
    // size and packets per pack are disabled here, and extra padding packets take their place.
    QTest::newRow("transport streams")
        << QList<int>{5, 8, 9, 10, 11, 12, 18, 19, 23, 24, 27, 44, 16, -1}
        << keys(common, {ConfigKey::muxRate, ConfigKey::extraPaddingPackets});
    // No option is left enabled, yet the type itself stays so, as the test below checks for every
    // row.
    QTest::newRow("turned off") << QList<int>{7} << QStringList();
}

void PresetsAndStateTest::enabledOptionsFollowTheTypeClass() {
    QFETCH(QList<int>, types);
    QFETCH(QStringList, enabled);
    const PresetMap presets = buildPresetMap();
    QStringList expected;
    // Brings the expected keys into the order of optionKeys, the order enabledOptions() uses.
    for (const QString& key : optionKeys) {
        if (enabled.contains(key)) {
            expected << key;
        }
    }
    for (int type : types) {
        const ConfigState state = buildFullState(sampleSettings(type), presets, 0);
        QCOMPARE(enabledOptions(state), expected);
        // The type has to stay selectable even when the options are disabled, or there would be no
        // way back from "Turned OFF".
        QVERIFY(state.value(ConfigKey::muxerType).enabled);
    }
}

void PresetsAndStateTest::lockPresetDisablesOnlyTheType() {
    const PresetMap presets = buildPresetMap();
    // The mask is 0xDFFF, the low sixteen bits without 0x2000. With all of these flags set the
    // type must still be enabled.
    const ConfigState open = buildFullState(sampleSettings(MPLEX_DVD), presets, 0xFFFF & ~0x2000);
    const ConfigState locked =
        buildFullState(sampleSettings(MPLEX_DVD), presets, MP2M_DLG_LOCK_PRESET);
    QVERIFY(open.value(ConfigKey::muxerType).enabled);
    QVERIFY(!locked.value(ConfigKey::muxerType).enabled);
    // The lock touches the type alone; the options keep the state that the type gives them.
    QCOMPARE(enabledOptions(locked), enabledOptions(open));
}

// Each row holds a record, an edit and the record expected after the merge. Merging also
// normalises fields the edit does not mention, so some rows pass an empty state and still expect a
// change.
void PresetsAndStateTest::mergeConvertsAndNormalises_data() {
    QTest::addColumn<MuxerSettings>("before");
    QTest::addColumn<ConfigState>("state");
    QTest::addColumn<MuxerSettings>("after");

    MuxerSettings base = sampleSettings(MPLEX_DVD);
    // Copies the base record and applies one change to the copy, so each row states just what
    // differs from the base.
    auto with = [&](auto change) {
        MuxerSettings settings = base;
        change(settings);
        return settings;
    };
    const ConfigState nothing;

    // The edit names only the sector size, yet the rate goes through whole kbit/s: 1500500 becomes
    // 1500 and is written back as 1500000, the rate of the base record.
    QTest::newRow("mux rate cut to whole kbit/s by any edit")
        << with([](MuxerSettings& s) { s.user_mux_rate_bps = 1500500; })
        << oneEntry(ConfigKey::sectorSize, 2048)
        << with([](MuxerSettings& s) { s.sector_size = 2048; });
    // -1500 divided by 1000 gives -1, which is written back as -1000.
    QTest::newRow("negative mux rate truncates toward zero")
        << with([](MuxerSettings& s) { s.user_mux_rate_bps = -1500; }) << nothing
        << with([](MuxerSettings& s) { s.user_mux_rate_bps = -1000; });
    QTest::newRow("mux rate from kbit/s")
        << base << oneEntry(ConfigKey::muxRate, 2500)
        << with([](MuxerSettings& s) { s.user_mux_rate_bps = 2500000; });
    // Each of these fields counts as set only when it is exactly 1, so 2, -1 and 7 are written
    // back as 0 while the two fields holding 1 keep it.
    QTest::newRow("booleans other than 1 become 0") << with([](MuxerSettings& s) {
        s.VBR_multiplex = 2;
        s.align_sequence_headers = -1;
        s.write_pec = 1;
        s.vcd_audio_pad = 7;
        s.mux_SVCD_scan_offsets = 1;
    }) << nothing << with([](MuxerSettings& s) {
        s.write_pec = 1;
        s.mux_SVCD_scan_offsets = 1;
    });
    QTest::newRow("boolean edit") << base << oneEntry(ConfigKey::vbrMuxing, true)
                                  << with([](MuxerSettings& s) { s.VBR_multiplex = 1; });
    // The timestamp field is the exception to the normalisation. A value of 5 would be shown as
    // "All frames", but it survives as long as the edit does not carry the key.
    QTest::newRow("odd timestamps kept without Timestamp Mode")
        << with([](MuxerSettings& s) { s.frame_timestamps = 5; })
        << oneEntry(ConfigKey::muxRate, 1500)
        << with([](MuxerSettings& s) { s.frame_timestamps = 5; });
    QTest::newRow("odd timestamps replaced by a Timestamp Mode")
        << with([](MuxerSettings& s) { s.frame_timestamps = 5; })
        << oneEntry(ConfigKey::timestampMode, QStringLiteral("Only I"))
        << with([](MuxerSettings& s) { s.frame_timestamps = 2; });
    // The text is matched with its case, so "only i" is not "Only I" and gives 0 instead of 2.
    QTest::newRow("unknown timestamp text means all frames")
        << base << oneEntry(ConfigKey::timestampMode, QStringLiteral("only i"))
        << with([](MuxerSettings& s) { s.frame_timestamps = 0; });
    QTest::newRow("delays widen from int")
        << base << oneEntry(ConfigKey::videoDelay, int(-250))
        << with([](MuxerSettings& s) { s.video_delay_ms = -250; });
    // DVB enables other options than DVD, but the fields that become disabled keep their values;
    // only the type changes.
    QTest::newRow("preset change keeps the options")
        << base << oneEntry(ConfigKey::muxerType, QStringLiteral("MPEG-2 DVB"))
        << with([](MuxerSettings& s) { s.mplex_type = MPLEX_DVB; });
    // The lookup gives 0 for a name it does not know, and that is written to the record as a real
    // type. The old type is not kept.
    QTest::newRow("unknown preset name means MPEG-1")
        << base << oneEntry(ConfigKey::muxerType, QStringLiteral("MPEG-3"))
        << with([](MuxerSettings& s) { s.mplex_type = MPLEX_MPEG1; });
    QTest::newRow("non-numeric text reads as 0")
        << base << oneEntry(ConfigKey::packetsPerPack, QStringLiteral("many"))
        << with([](MuxerSettings& s) { s.packets_per_pack = 0; });
    // An entry whose value is invalid still counts as an edit: the 5 in the base record is
    // overwritten with 0.
    QTest::newRow("invalid value reads as 0")
        << base << oneEntry(ConfigKey::extraPaddingPackets, QVariant())
        << with([](MuxerSettings& s) { s.extra_padding_packs = 0; });
    // A key that matches no field is ignored along with its value. The record comes back as it was
    // because the base already holds normal values: a rate in whole kbit/s and flags of 0 or 1.
    QTest::newRow("unknown and empty keys change nothing")
        << base << oneEntry(QStringLiteral("Preset:"), 9) << base;
    QTest::newRow("empty key changes nothing") << base << oneEntry(QString(), 9) << base;
}

void PresetsAndStateTest::mergeConvertsAndNormalises() {
    QFETCH(MuxerSettings, before);
    QFETCH(ConfigState, state);
    QFETCH(MuxerSettings, after);
    MuxerSettings settings = before;
    mergeEdit(state, buildPresetMap(), settings);
    // The separate comparisons come first because they print the differing values; the memcmp at
    // the end only says that something differs, but it covers the fields not named here.
    QCOMPARE(settings.mplex_type, after.mplex_type);
    QCOMPARE(settings.user_mux_rate_bps, after.user_mux_rate_bps);
    QCOMPARE(settings.frame_timestamps, after.frame_timestamps);
    QCOMPARE(settings.VBR_multiplex, after.VBR_multiplex);
    QCOMPARE(settings.align_sequence_headers, after.align_sequence_headers);
    QCOMPARE(settings.vcd_audio_pad, after.vcd_audio_pad);
    QVERIFY(std::memcmp(&settings, &after, sizeof settings) == 0);
}

void PresetsAndStateTest::mergeOfAnEditLeavesKeylessFieldsAlone() {
    // Fields without a key travel through every edit untouched.
    MuxerSettings settings = fakeDefaults(MPLEX_DVD);
    const MuxerSettings before = settings;
    const PresetMap presets = buildPresetMap();
    // The record is turned into a full state and merged straight back, so every key is written
    // once. The bytes stay equal only if each conversion is undone exactly for these defaults and
    // no other field is touched.
    mergeEdit(buildFullState(settings, presets, 0), presets, settings);
    QVERIFY(std::memcmp(&settings, &before, sizeof settings) == 0);
}

// Nothing here opens a window, so the test runs on a plain core application and needs no display.
QTEST_GUILESS_MAIN(PresetsAndStateTest)
#include "tst_presets_and_state.moc"
