#pragma once
// Readers of parsed JSON that never fail: every reader falls back to a default, 0 or
// empty, and logs when a value has the wrong form. Numbers keep three kinds as the
// server's replies use them: an integer that fits 32 bits, a larger integer, and a
// floating-point number. Objects keep their members' order.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

using Json = nlohmann::ordered_json;

class JsonUtils {
public:
    static constexpr const char* LogTag = "JsonUtils";

    // Member readers: the default unless `json` is an object with a member named `key`;
    // then that member converted as by the To* reader of the same type.
    static const Json& GetJson(const Json& json, std::string_view key);  // null when missing
    static std::int32_t GetInt(const Json& json, std::string_view key, std::int32_t defaultValue = 0);
    static std::int64_t GetLong(const Json& json, std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(const Json& json, std::string_view key, float defaultValue = 0);
    static double GetDouble(const Json& json, std::string_view key, double defaultValue = 0);
    static std::string GetString(const Json& json, std::string_view key, std::string_view defaultValue = {});
    static bool GetBool(const Json& json, std::string_view key, bool defaultvalue = false);
    static const Json& GetArray(const Json& json, std::string_view key);  // an empty array when missing
    // The result code of a game-server reply ("ret"); the lowest 32-bit integer when
    // there is none.
    static std::int32_t GetRequestRet(const Json& json);

    // Conversions; null is "nothing". A value of another kind is converted through its
    // text (ToString).
    static std::int32_t ToInt(const Json& json);
    // Decimal text, else floating-point text truncated toward zero.
    static std::int64_t ToLong(const Json& json);
    static double ToDouble(const Json& json);
    static float ToFloat(const Json& json);
    // Empty for nothing and arrays; "True"/"False" for booleans.
    static std::string ToString(const Json& json);
    // Whether the text is "true" in any case; false for nothing.
    static bool ToBool(const Json& json);
    // The array itself, or an empty array (logged unless the value is nothing).
    static const Json& ToArray(const Json& json);

    // Null for empty text and for text that does not parse (logged).
    static Json ParseJson(std::string_view text);
    // Null when the file does not exist or cannot be read.
    static Json ReadFromPath(const std::string& path);
};

}  // namespace game
