#pragma once
// The one parser for JSON that comes from outside (server replies, push frames, CDN
// files, bundles, settings, native bridges). nlohmann's parser itself is iterative, but
// copying, comparing and printing a value recurse once per level, so a deeply nested
// text from outside would overflow the stack long after it was parsed. Nesting beyond
// `MaxJsonDepth` is refused before the parse, and the reason is given as text.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Far beyond any real message (the deepest the client receives nest about ten levels).
inline constexpr std::size_t MaxJsonDepth = 256;

// Thrown by ParseJson for text nested deeper than the limit. The library's own
// nlohmann::json::parse_error is thrown for text that is not JSON.
class JsonDepthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects in `text`, counted outside strings; the
// scan stops as soon as it passes `limit` (so the result is then limit + 1).
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit = MaxJsonDepth);

// Parses `text` as the library's parse would, after refusing nesting beyond `maxDepth`.
template <class BasicJson>
BasicJson ParseJson(std::string_view text, std::size_t maxDepth = MaxJsonDepth);

// As ParseJson, without throwing: a discarded value on failure, with the reason (which
// never quotes the text) in `error` when given.
template <class BasicJson>
BasicJson TryParseJson(std::string_view text, std::string* error = nullptr, std::size_t maxDepth = MaxJsonDepth);

extern template nlohmann::json ParseJson<nlohmann::json>(std::string_view, std::size_t);
extern template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, std::size_t);
extern template nlohmann::json TryParseJson<nlohmann::json>(std::string_view, std::string*, std::size_t);
extern template nlohmann::ordered_json TryParseJson<nlohmann::ordered_json>(std::string_view, std::string*,
                                                                              std::size_t);

}  // namespace engine
