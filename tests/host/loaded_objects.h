// The shared objects this process has mapped right now, by file name.
#ifndef MP2M_TEST_LOADED_OBJECTS_H
#define MP2M_TEST_LOADED_OBJECTS_H

#include <link.h>

#include <algorithm>
#include <string>
#include <vector>

// Full paths of mapped objects whose file name starts with prefix, sorted.
inline std::vector<std::string> loadedObjects(const std::string& prefix) {
    struct Search {
        std::string prefix;
        std::vector<std::string> found;
    } search{prefix, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            const std::string name = path.substr(path.rfind('/') + 1);
            if (name.rfind(search->prefix, 0) == 0) {
                search->found.push_back(path);
            }
            return 0;
        },
        &search);
    std::sort(search.found.begin(), search.found.end());
    return search.found;
}

#endif
