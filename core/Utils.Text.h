#pragma once
// The text family of Utils: version codes, MD5 digests, nicknames cut to a display
// width, title case, link mark-up, colours from hexadecimal text, and debug names.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/SourceLocation.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game::Utils {

// "a.b.c[.d]" as a * 1000000 + b * 10000 + c * 100 + d; 0 with fewer than three parts;
// parts after the fourth are ignored. A part that is not a decimal number throws
// std::invalid_argument.
int GetVersionCode(std::string_view version);
// "a.b.c" of a version code (the fourth part is dropped).
std::string GetVersion(int versionCode);
std::string AddVersionFlag(std::string_view version);
// The first three parts of a version of four or more parts; other texts unchanged.
std::string TrimFullVersionToShortVersion(std::string_view fullVersion);

// MD5 of the UTF-8 bytes, 32 lower-case hexadecimal digits.
std::string StringToMD5(std::string_view value);
// MD5 of the name as ASCII (a character beyond ASCII counts as "?"), 32 upper-case
// hexadecimal digits: the name of a cached file.
std::string FileNameToMD5(std::string_view fileName);
// MD5 of the file's content, 32 lower-case hexadecimal digits. Throws
// std::runtime_error "[FileContentToMD5] Error:" + the cause.
std::string FileContentToMD5(const std::string& path);

// The text cut to a width budget, counting a text element (what a reader sees as one
// character) as 1, or 0.5 for a single ASCII letter or digit; a width equal to the
// budget still fits. ShortenNick appends ".." when it cuts. Outside alphabetic languages
// (Chinese) every blank becomes an ideographic space, cut or not; the caller passes
// LanguageController's answer.
std::string ShortenNick(std::string_view nick, int MaxWordCount, bool alphabeticLanguage);
std::string ShortText(std::string_view text, int MaxWordCount, bool alphabeticLanguage);

// True for one character 0-9, a-z or A-Z.
bool IsAlphaNumericChar(std::string_view str);
// The first character upper-cased, the rest unchanged.
std::string StringTitleCase(std::string_view text);
// The link span of the rich-text label: content in textColor, underlined in
// underLineColor, carrying `type` as its link event name.
std::string AddHyperLinks(std::string_view type, std::string_view content, std::string_view textColor,
                          std::string_view underLineColor);
std::string ConvertNullString(const char* str);

// "RRGGBB" or "RRGGBBAA" (no "#"). Another length is logged and gives opaque white;
// characters that are not hexadecimal throw std::invalid_argument.
engine::Color GetColorByHex(std::string_view hexString);

// Bit `index` (0 = least significant) of a base-2 text, most significant first; "0"
// beyond its length.
std::string GetBitValue(std::span<const char> biChars, int index);

// The calling function's name, for tasks that record who queued them.
std::string GetCallMethodName(SourceLocation caller = SourceLocation::current());

// The object's path of names from its root ("A/B/C"); only its own name when
// `editorOnly` and not running in the editor.
std::string GetTransformPath(const engine::Transform& transform, bool editorOnly);

}  // namespace game::Utils
