/*
 * Guards the JSON library with a cheap scan of the raw text: CheckDepth measures the nesting
 * first, and only text within the limit reaches the library's parse. ParseJson reports failure by
 * exception, and TryParseJson wraps it to give a discarded value and a reason instead.
 */
#include "engine/JsonParse.h"

#include <nlohmann/json.hpp>

namespace engine {

// Counts brackets without checking that the text is valid or that bracket kinds match; that is
// left to the parser. For `[[1],{}]` the depth goes 1, 2, 1, 2, 1, 0 and the result is 2.
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so `\"` does not end the string. A backslash at the
            // very end just ends the loop.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the unsigned depth below 0, where it would
                // wrap to a huge number.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

namespace {

void CheckDepth(std::string_view text, std::size_t maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth)
        throw JsonDepthError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
}

}  // namespace

template <class BasicJson>
BasicJson ParseJson(std::string_view text, std::size_t maxDepth) {
    CheckDepth(text, maxDepth);
    return BasicJson::parse(text);
}

template <class BasicJson>
BasicJson TryParseJson(std::string_view text, std::string* error, std::size_t maxDepth) {
    try {
        return ParseJson<BasicJson>(text, maxDepth);
    } catch (const typename BasicJson::parse_error& e) {
        // The library's message quotes what it read; the position is enough.
        if (error) *error = "not JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception& e) {
        // JsonDepthError arrives here, with its own text. The parse_error handler has to stand
        // first, because this one would catch that type as well.
        if (error) *error = e.what();
    }
    // Discarded differs from null, which is what the valid text `null` parses to; callers can tell
    // them apart with is_discarded().
    return BasicJson(nlohmann::detail::value_t::discarded);
}

// The template bodies are visible only in this source file, so each JSON type that callers use
// needs its instantiation here.
template nlohmann::json ParseJson<nlohmann::json>(std::string_view, std::size_t);
template nlohmann::ordered_json ParseJson<nlohmann::ordered_json>(std::string_view, std::size_t);
template nlohmann::json TryParseJson<nlohmann::json>(std::string_view, std::string*, std::size_t);
template nlohmann::ordered_json TryParseJson<nlohmann::ordered_json>(std::string_view, std::string*, std::size_t);

}  // namespace engine
