// Config file speed against the INI readers people would otherwise use:
// parse throughput on a large file, and load-plus-save of a typical settings file.
#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"
#include "core/module_services.h"

#include "bench_files.h"

#define SI_CONVERT_ICU // how Debian builds the library
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::string scratchDir() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mp2m-bench-XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

const std::string& largeFile() {
    static std::string path = writeLargeFile(scratchDir() + "/large.ini");
    return path;
}

const std::string& millionLineFile() {
    static std::string path = writeMillionLineFile(scratchDir() + "/million.ini");
    return path;
}

long fileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

const std::string& typicalFile() {
    static std::string path = [] {
        std::string p = scratchDir() + "/typical.cfg";
        MuxerSettings settings{};
        settings.mplex_type = 4;
        settings.sector_size = 2048;
        settings.user_mux_rate_bps = 10080000;
        if (MP2MConfigSave(&settings, p.c_str()) != 0)
            std::abort();
        return p;
    }();
    return path;
}

int countEntry(void* user, const char*, const char*, const char*) {
    ++*static_cast<long*>(user);
    return 1;
}

void BM_ParseLarge_Ours(benchmark::State& state) {
    const long faultsBefore = minorFaults();
    long nodes = 0;
    for (auto _ : state) {
        ConfigDocument* doc = cfgReadFile(largeFile().c_str());
        benchmark::DoNotOptimize(doc);
        nodes = 0;
        for (const ConfigNode* node = doc; node; node = node->next)
            ++nodes;
        cfgFreeDocument(doc);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["node_bytes"] = static_cast<double>(sizeof(ConfigNode));
    state.counters["page_faults"] = benchmark::Counter(
        static_cast<double>(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

void BM_ParseLarge_Inih(benchmark::State& state) {
    for (auto _ : state) {
        long entries = 0;
        ini_parse(largeFile().c_str(), countEntry, &entries);
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
}

void BM_ParseLarge_SimpleIni(benchmark::State& state) {
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.LoadFile(largeFile().c_str());
        benchmark::DoNotOptimize(ini.GetSectionSize("Section 1"));
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
}

void touch(const std::string& path, long round);

void BM_ParseLarge_QSettings(benchmark::State& state) {
    long round = 0;
    for (auto _ : state) {
        touch(largeFile(), ++round);
        QSettings ini(QString::fromStdString(largeFile()), QSettings::IniFormat);
        benchmark::DoNotOptimize(ini.allKeys().size());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
}

// A million lines of one character each: the cost per line, whatever its length.
void BM_ParseMillion_Ours(benchmark::State& state) {
    for (auto _ : state) {
        ConfigDocument* doc = cfgReadFile(millionLineFile().c_str());
        benchmark::DoNotOptimize(doc);
        cfgFreeDocument(doc);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(millionLineFile()));
}

void BM_ParseMillion_Inih(benchmark::State& state) {
    for (auto _ : state) {
        long entries = 0;
        ini_parse(millionLineFile().c_str(), countEntry, &entries);
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(millionLineFile()));
}

void BM_ParseMillion_SimpleIni(benchmark::State& state) {
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.LoadFile(millionLineFile().c_str());
        benchmark::DoNotOptimize(ini.GetSectionSize(""));
    }
    state.SetBytesProcessed(state.iterations() * fileSize(millionLineFile()));
}

// QSettings keeps what it read of a file for as long as the file's time stamp stays:
// a new one each round makes it read the file as the others do.
void touch(const std::string& path, long round) {
    const timespec times[2] = {{1000000000 + round, 0}, {1000000000 + round, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void BM_ParseMillion_QSettings(benchmark::State& state) {
    long round = 0;
    for (auto _ : state) {
        touch(millionLineFile(), ++round);
        QSettings ini(QString::fromStdString(millionLineFile()), QSettings::IniFormat);
        benchmark::DoNotOptimize(ini.allKeys().size());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(millionLineFile()));
}

void BM_LoadSave_Ours(benchmark::State& state) {
    const std::string out = scratchDir() + "/ours.cfg";
    for (auto _ : state) {
        MuxerSettings settings{};
        MP2MConfigLoad(&settings, typicalFile().c_str());
        MP2MConfigSave(&settings, out.c_str());
    }
}

int noSync(int) {
    return 0;
}

int noDirectorySync(const char*) {
    return 0;
}

// The same atomic replacement without its two fsync calls: what durability costs.
void BM_LoadSave_OursWithoutSync(benchmark::State& state) {
    ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.syncFile = noSync;
    steps.syncDirectory = noDirectorySync;
    const ConfigWriteSteps* previous = setConfigWriteSteps(&steps);
    BM_LoadSave_Ours(state);
    setConfigWriteSteps(previous);
}

int keepEntry(void* user, const char* section, const char* key, const char* value) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(section) + '\0' + key +
                                                            '\0' + value);
    return 1;
}

// inih only reads; its users write the file back with plain stdio, in place, unsynced.
void BM_LoadSave_Inih(benchmark::State& state) {
    const std::string out = scratchDir() + "/inih.cfg";
    for (auto _ : state) {
        std::vector<std::string> entries;
        ini_parse(typicalFile().c_str(), keepEntry, &entries);
        FILE* file = std::fopen(out.c_str(), "w");
        std::fputs("# config file\r\n\r\n[MP2M Settings]\r\n", file);
        for (const std::string& entry : entries) {
            const char* key = entry.c_str() + std::strlen(entry.c_str()) + 1;
            const char* value = key + std::strlen(key) + 1;
            std::fprintf(file, "%-31s = %s\r\n", key, value);
        }
        std::fclose(file);
    }
}

void BM_LoadSave_SimpleIni(benchmark::State& state) {
    const std::string out = scratchDir() + "/simpleini.cfg";
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.LoadFile(typicalFile().c_str());
        ini.SetLongValue("MP2M Settings", "mplex_type",
                         ini.GetLongValue("MP2M Settings", "mplex_type"));
        ini.SaveFile(out.c_str());
    }
}

void BM_LoadSave_QSettings(benchmark::State& state) {
    const QString out = QString::fromStdString(scratchDir() + "/qsettings.cfg");
    for (auto _ : state) {
        QSettings in(QString::fromStdString(typicalFile()), QSettings::IniFormat);
        QSettings ini(out, QSettings::IniFormat);
        for (const QString& key : in.allKeys())
            ini.setValue(key, in.value(key));
        ini.sync();
    }
}

} // namespace

BENCHMARK(BM_ParseLarge_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLarge_Inih)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLarge_SimpleIni)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLarge_QSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMillion_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMillion_Inih)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMillion_SimpleIni)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMillion_QSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSave_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_OursWithoutSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_Inih)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_SimpleIni)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_QSettings)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
