#include "translation_lookup.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace localize {

namespace {

bool formatBefore(std::size_t left, std::size_t right) {
    return std::strcmp(messageFormats[left].format, messageFormats[right].format) < 0;
}

// Message indices ordered by their English formats, built once.
const std::array<std::size_t, messageCount>& formatsInOrder() {
    static const std::array<std::size_t, messageCount> order = [] {
        std::array<std::size_t, messageCount> indices{};
        for (std::size_t i = 0; i < messageCount; ++i) {
            indices[i] = i;
        }
        std::sort(indices.begin(), indices.end(), formatBefore);
        return indices;
    }();
    return order;
}

} // namespace

const MessageTranslation* findTranslation(const char* format) {
    if (!format) {
        return nullptr;
    }
    const auto& order = formatsInOrder();
    const auto found = std::lower_bound(
        order.begin(), order.end(), format, [](std::size_t index, const char* text) {
            return std::strcmp(messageFormats[index].format, text) < 0;
        });
    if (found == order.end() || std::strcmp(messageFormats[*found].format, format) != 0) {
        return nullptr;
    }
    return &messageTranslations[*found];
}

} // namespace localize
