/*
 * Inserts line breaks and indents while copying, driven by the nesting level and by whether the
 * current character lies inside a string; {"a":1} becomes three lines with "a": 1 indented once.
 */
#include "core/JsonPrettyPrinter.h"

#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("JsonPrettyPrinter.enabled", [] { game::JsonPrettyPrinter::enabled = true; });

namespace game {

namespace {
void NewLine(std::string& out, int level) {
    out += '\n';
    for (int i = 0; i < level; ++i) out += JsonPrettyPrinter::INDENT_STRING;
}
}  // namespace

std::string JsonPrettyPrinter::FormatJson(std::string_view str) {
    if (!enabled.load(std::memory_order_relaxed)) return std::string(str);
    std::string out;
    out.reserve(str.size() * 2);
    int level = 0;
    bool inText = false;
    int backslashes = 0;  // consecutive backslashes right before the current character
    for (char c : str) {
        if (c == '"') {
            out += c;
            // After an even run of backslashes the quote is unescaped and opens or closes a
            // string; after an odd run, as in \", it belongs to the text.
            if (backslashes % 2 == 0) inText = !inText;
        } else if (inText) {
            out += c;
        } else if (c == '{' || c == '[') {
            out += c;
            NewLine(out, ++level);
        } else if (c == '}' || c == ']') {
            // A surplus closing bracket keeps the level at 0 instead of going negative.
            level = level > 0 ? level - 1 : 0;
            NewLine(out, level);
            out += c;
        } else if (c == ',') {
            out += c;
            NewLine(out, level);
        } else if (c == ':') {
            out += c;
            out += ' ';
        } else {
            out += c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}

}  // namespace game
