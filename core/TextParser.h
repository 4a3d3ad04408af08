#pragma once
// The key-value text format of language files and the language MD5 record: one
// "key = value" a line; lines split at carriage returns and line feeds, empty lines
// and lines without "=" ignored; key and value trimmed of white space; further "="
// belong to the value; a backslash followed by n in a value is a line break; a later
// line wins over an earlier one with the same key.

#include <string>
#include <string_view>

namespace game {

class TextParser {
public:
    static constexpr std::string_view newlineCharacters = "\r\n";
    // The escaped line break of the format: a backslash and the letter n.
    static constexpr std::string_view newlineString = "\\n";

    // Puts the text's entries into `map` (any map from std::string to std::string),
    // merging with what it holds. With `deleteComments`, a value is cut at "//": its
    // first non-empty piece, trimmed, is kept ("//" alone leaves it empty).
    template <class Map>
    static void Parse(std::string_view text, Map& map, bool deleteComments = false) {
        ForEachEntry(text, deleteComments, [&map](std::string key, std::string value) {
            map.insert_or_assign(std::move(key), std::move(value));
        });
    }

    // The map in the format, in the map's order: "key = value\n" per entry, line breaks
    // in values written as backslash-n. `deleteComments` is not used.
    template <class Map>
    static void ToString(const Map& map, std::string& text, bool deleteComments = false) {
        (void)deleteComments;
        text.clear();
        for (const auto& [key, value] : map) {
            text += key;
            text += " = ";
            AppendEscaped(text, value);
            text += '\n';
        }
    }

    // Trims Unicode white space (as the original's Trim) from both ends.
    static std::string_view Trim(std::string_view s);

private:
    template <class F>
    static void ForEachEntry(std::string_view text, bool deleteComments, F&& put) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t end = LineEnd(text, i);
            const std::string_view line = text.substr(i, end - i);
            i = end + 1;
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            put(std::string(Trim(line.substr(0, eq))), ReadValue(line.substr(eq + 1), deleteComments));
        }
    }
    // The first of newlineCharacters at or after `from`, else the text's size: a plain
    // scan, where find_first_of would search the set once a character.
    static std::size_t LineEnd(std::string_view text, std::size_t from) {
        while (from < text.size() && text[from] != '\n' && text[from] != '\r') ++from;
        return from;
    }
    static std::string ReadValue(std::string_view raw, bool deleteComments);
    static void AppendEscaped(std::string& out, std::string_view value);
};

}  // namespace game
