// Config file speed against the INI readers people would otherwise use:
// parse throughput on a large file, and load-plus-save of a typical settings file.
#include "configstore/config_document.h"
#include "module/module_services.h"

#define SI_CONVERT_ICU // how Debian builds the library
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string scratchDir() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mp2m-bench-XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

// Sections of a dozen aligned keys with comments, like many settings files side by side.
const std::string& largeFile() {
    static std::string path = [] {
        std::string p = scratchDir() + "/large.ini";
        std::ofstream out(p, std::ios::binary);
        out << "# generated\r\n";
        for (int s = 0; s < 20000; ++s) {
            out << "\r\n[Section " << s << "] # section comment\r\n";
            for (int k = 0; k < 12; ++k)
                out << "key_" << k << "                          = " << s * 31 + k
                    << " # note\r\n";
        }
        return p;
    }();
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
    for (auto _ : state) {
        ConfigDocument* doc = cfgReadFile(largeFile().c_str());
        benchmark::DoNotOptimize(doc);
        cfgFreeDocument(doc);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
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

void BM_ParseLarge_QSettings(benchmark::State& state) {
    for (auto _ : state) {
        QSettings ini(QString::fromStdString(largeFile()), QSettings::IniFormat);
        benchmark::DoNotOptimize(ini.allKeys().size());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(largeFile()));
}

void BM_LoadSave_Ours(benchmark::State& state) {
    const std::string out = scratchDir() + "/ours.cfg";
    for (auto _ : state) {
        MuxerSettings settings{};
        MP2MConfigLoad(&settings, typicalFile().c_str());
        MP2MConfigSave(&settings, out.c_str());
    }
}

void BM_LoadSave_SimpleIni(benchmark::State& state) {
    const std::string out = scratchDir() + "/simpleini.cfg";
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.LoadFile(typicalFile().c_str());
        ini.SetLongValue("MP2M Settings", "mplex_type", ini.GetLongValue("MP2M Settings", "mplex_type"));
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
BENCHMARK(BM_LoadSave_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_SimpleIni)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSave_QSettings)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
