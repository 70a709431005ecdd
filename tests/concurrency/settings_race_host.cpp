// A host that saves or loads one settings file many times through the module, for the
// runs of several such hosts at once as another user.
//   settings_race_host MODULE save FILE ID COUNT
//   settings_race_host MODULE load FILE COUNT
// Exit status: 0 all well, 1 bad use or no module, 2 a save failed, 3 a load failed,
// 4 a load gave a record mixing saves.
#include "settings_record.h"

#include "platform/libraries.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Services {
    MP2MConfigLoadFn load = nullptr;
    MP2MConfigSaveFn save = nullptr;
};

bool open(const char* path, Services& services) {
    std::string error;
    void* module = platform::openLibraryFile(path, error);
    if (module == nullptr) {
        std::fprintf(stderr, "settings_race_host: %s\n", error.c_str());
        return false;
    }
    const auto getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(
        platform::librarySymbol(module, "MP2MConfigGetAPIExt", error));
    if (getApi == nullptr) {
        std::fprintf(stderr, "settings_race_host: %s\n", error.c_str());
        return false;
    }
    services.load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
    services.save = reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE));
    return services.load != nullptr && services.save != nullptr;
}

int saveMany(const Services& services, const char* path, int id, int count) {
    for (int i = 0; i < count; ++i) {
        const MuxerSettings settings = race::recordOf(race::seedOf(id, i));
        if (services.save(&settings, path) != 0) {
            std::fprintf(stderr, "settings_race_host: save %d of saver %d failed\n", i, id);
            return 2;
        }
    }
    return 0;
}

int loadMany(const Services& services, const char* path, int count) {
    for (int i = 0; i < count; ++i) {
        MuxerSettings settings = race::recordOf(0);
        int64_t seed = 0;
        if (services.load(&settings, path) != 0) {
            std::fprintf(stderr, "settings_race_host: load %d failed\n", i);
            return 3;
        }
        if (!race::isWhole(settings, seed)) {
            std::fprintf(stderr, "settings_race_host: load %d mixes saves (%lld, %lld)\n", i,
                         static_cast<long long>(settings.sectors_delay),
                         static_cast<long long>(settings.max_file_size));
            return 4;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string role = argc > 2 ? argv[2] : "";
    Services services;
    if (!((role == "save" && argc == 6) || (role == "load" && argc == 5))) {
        std::fprintf(stderr, "usage: settings_race_host MODULE save FILE ID COUNT\n"
                             "       settings_race_host MODULE load FILE COUNT\n");
        return 1;
    }
    if (!open(argv[1], services)) {
        return 1;
    }
    return role == "save" ? saveMany(services, argv[3], std::atoi(argv[4]), std::atoi(argv[5]))
                          : loadMany(services, argv[3], std::atoi(argv[4]));
}
