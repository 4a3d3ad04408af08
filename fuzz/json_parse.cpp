// Fuzzes the parser of outside JSON: whatever it accepts must survive what the client
// then does with a value (copies into ordered and unordered documents, comparison,
// printing), each of which recurses once per level; a text nested beyond the limit
// must be refused, never parsed.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ordered = engine::TryParseJson<nlohmann::ordered_json>(text);
    const auto plain = engine::TryParseJson<nlohmann::json>(text);
    if (ordered.is_discarded() != plain.is_discarded()) __builtin_trap();
    if (plain.is_discarded()) return 0;
    nlohmann::ordered_json holder = nlohmann::ordered_json::object();
    holder["value"] = ordered;
    holder["later"] = 1;  // may move the first member, copying it whole
    if (holder["value"] != ordered) __builtin_trap();
    (void)plain.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
