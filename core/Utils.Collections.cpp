/*
 * Joins text lists, builds key/value tables from a flat argument list and runs a callback over a
 * counted range. Hash passes each key through KeyText before storing its value. An odd count or a
 * failing callback is logged, while a key that is no text or is repeated throws to the caller.
 */
#include "core/Utils.Collections.h"

#include <stdexcept>

#include "core/KTDebug.h"

namespace game::Utils {

namespace {
constexpr const char* kCollectionsTag = "Utils";

// any_cast matches the exact stored type, so each accepted text type needs its own test. A null
// const char* falls through to the throw.
std::string KeyText(const std::any& key) {
    if (const auto* s = std::any_cast<std::string>(&key)) return *s;
    if (const auto* s = std::any_cast<const char*>(&key); s && *s) return *s;
    if (const auto* s = std::any_cast<std::string_view>(&key)) return std::string(*s);
    throw std::invalid_argument("Hash keys are texts");
}
}  // namespace

std::vector<std::string> MergeArray(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    std::vector<std::string> merged;
    merged.reserve(first.size() + second.size());
    merged.insert(merged.end(), first.begin(), first.end());
    merged.insert(merged.end(), second.begin(), second.end());
    return merged;
}

Hashtable Hash(const std::vector<std::any>& args) {
    if (args.size() % 2 != 0) {
        KTDebug::LogError(kCollectionsTag, "Hash requires an even number of arguments!");
        return {};
    }
    Hashtable table(args.size() / 2);
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::string key = KeyText(args[i]);
        if (!table.emplace(key, args[i + 1]).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    return table;
}

// The try stands outside the loop, so a throw at index 2 of 5 leaves 3 and 4 uncalled.
void IteratorHandle(int length, const std::function<void(int)>& act) {
    try {
        for (int i = 0; i < length; ++i) act(i);
    } catch (const std::exception& e) {
        KTDebug::LogError(kCollectionsTag, e.what());
    }
}

}  // namespace game::Utils
