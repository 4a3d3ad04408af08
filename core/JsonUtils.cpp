/*
 * Turns members and values of parsed JSON into C++ values, replacing unusable input by a fallback.
 * The typed Get* readers find the member through Member and hand it to the converter of that type.
 * Their default applies only when the lookup finds nothing: GetInt on {"a":null} with default 5
 * gives 0. Converters take a fitting number directly and send other kinds through ToString and the
 * strict text parsers. GetJson, GetArray and ToArray return references into the caller's JSON or
 * to shared statics, so that JSON must outlive their use.
 */
#include "core/JsonUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/KTDebug.h"
#include "core/ReplyFields.h"
#include "engine/JsonParse.h"

namespace game {

namespace {

// Lives until the program ends, so GetJson can return a reference even when there is no member to
// refer to.
const Json& Null() {
    static const Json null;
    return null;
}

const Json& EmptyArray() {
    static const Json array = Json::array();
    return array;
}

// The number forms the server's integer texts take: white space around, one sign.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kWhite = " \t\n\v\f\r";
    auto first = s.find_first_not_of(kWhite);
    // Text of white space alone ends here; calling substr with npos would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kWhite) - first + 1);
}

// Accepts the text only when the digits run to its end, so "12a" and "1.5" fail, and so does a
// second sign, because from_chars takes no sign for an unsigned type. `out` is written only on
// success.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    using U = std::make_unsigned_t<I>;
    U magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return false;
    // The negative range reaches one further than the positive: for 32 bits "-2147483648" passes
    // with limit 2147483648, while "2147483648" fails against 2147483647.
    const U limit = static_cast<U>(std::numeric_limits<I>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negating in the unsigned type avoids signed overflow for the lowest value, whose magnitude
    // has no positive counterpart.
    out = negative ? static_cast<I>(U(0) - magnitude) : static_cast<I>(magnitude);
    return true;
}

bool ParseDouble(std::string_view text, double& out) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc{} && end == t.data() + t.size();
}

bool IsInt32(const Json& json) {
    // Unsigned values are tested before any signed read: 18446744073709551615 read as a signed
    // 64-bit number would become -1 and seem to fit.
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!json.is_number_integer()) return false;
    auto v = json.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

bool IsInt64(const Json& json) {
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max();
    return json.is_number_integer();
}

const Json* Member(const Json& json, std::string_view key) {
    if (!json.is_object()) return nullptr;
    // Called before the lookup, so keys the object lacks are passed on too.
    ReplyFields::Read(json, key);
    auto it = json.find(key);
    // A member holding null is still found; only a missing key or a non-object gives nullptr.
    return it == json.end() ? nullptr : &*it;
}

}  // namespace

const Json& JsonUtils::GetJson(const Json& json, std::string_view key) {
    const Json* member = Member(json, key);
    return member ? *member : Null();
}

std::int32_t JsonUtils::GetInt(const Json& json, std::string_view key, std::int32_t defaultValue) {
    const Json* member = Member(json, key);
    return member ? ToInt(*member) : defaultValue;
}

std::int64_t JsonUtils::GetLong(const Json& json, std::string_view key, std::int64_t defaultValue) {
    const Json* member = Member(json, key);
    return member ? ToLong(*member) : defaultValue;
}

float JsonUtils::GetFloat(const Json& json, std::string_view key, float defaultValue) {
    const Json* member = Member(json, key);
    return member ? ToFloat(*member) : defaultValue;
}

double JsonUtils::GetDouble(const Json& json, std::string_view key, double defaultValue) {
    const Json* member = Member(json, key);
    return member ? ToDouble(*member) : defaultValue;
}

std::string JsonUtils::GetString(const Json& json, std::string_view key, std::string_view defaultValue) {
    const Json* member = Member(json, key);
    return member ? ToString(*member) : std::string(defaultValue);
}

bool JsonUtils::GetBool(const Json& json, std::string_view key, bool defaultvalue) {
    const Json* member = Member(json, key);
    return member ? ToBool(*member) : defaultvalue;
}

const Json& JsonUtils::GetArray(const Json& json, std::string_view key) {
    const Json* member = Member(json, key);
    return member ? ToArray(*member) : EmptyArray();
}

std::int32_t JsonUtils::GetRequestRet(const Json& json) {
    // The fallback must differ from 0, because SucceededData takes a "ret" of 0 as success.
    return GetInt(json, "ret", std::numeric_limits<std::int32_t>::min());
}

std::int32_t JsonUtils::ToInt(const Json& json) {
    if (json.is_null()) return 0;
    if (IsInt32(json)) return json.get<std::int32_t>();
    // Floating-point numbers come this way too: 3.0 becomes the text "3" and converts, while 1.5
    // fails, is logged and gives 0.
    std::string text = ToString(json);
    std::int32_t value = 0;
    if (text.empty()) {
        KTDebug::LogError(LogTag, "Parse int fail. Json is empty.");
    } else if (!ParseInteger(text, value)) {
        KTDebug::LogError(LogTag, "Parse int fail.:" + text);
        value = 0;
    }
    return value;
}

std::int64_t JsonUtils::ToLong(const Json& json) {
    if (json.is_null()) return 0;
    if (IsInt64(json)) return json.get<std::int64_t>();
    std::string text = ToString(json);
    if (text.empty()) {
        KTDebug::LogError(LogTag, "Parse long fail. Json is empty.");
        return 0;
    }
    std::int64_t value = 0;
    // Integer text is tried first because a double cannot hold every 64-bit integer exactly;
    // 9007199254740993 would lose its last digit.
    if (ParseInteger(text, value)) return value;
    // A fraction truncates; a number beyond the 64-bit range is a failure, not a wrap.
    double d = 0;
    if (ParseDouble(text, d))
        if (auto whole = CheckedInteger<std::int64_t>(d)) return *whole;
    KTDebug::LogError(LogTag, "Parse long fail.: " + text);
    return 0;
}

double JsonUtils::ToDouble(const Json& json) {
    if (json.is_null()) return 0;
    if (json.is_number_float() || IsInt32(json)) return json.get<double>();
    std::string text = ToString(json);
    if (text.empty()) KTDebug::LogError(LogTag, "Parse double fail. Json is empty.");
    double value = 0;
    if (!ParseDouble(text, value)) {
        KTDebug::LogError(LogTag, "Double parse fail.: " + text);
        // ParseDouble may have stored a number before it met trailing characters: "1.5x" fails but
        // leaves 1.5 behind.
        value = 0;
    }
    return value;
}

float JsonUtils::ToFloat(const Json& json) { return static_cast<float>(ToDouble(json)); }

std::string JsonUtils::ToString(const Json& json) {
    switch (json.type()) {
        case Json::value_t::string: return json.get_ref<const std::string&>();
        case Json::value_t::boolean: return json.get<bool>() ? "True" : "False";
        case Json::value_t::number_integer: return std::to_string(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(json.get<std::uint64_t>());
        case Json::value_t::number_float: {
            char buffer[32];
            // Writes the shortest text that reads back as the same double, independent of the
            // locale; it fits in 32 characters.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, json.get<double>());
            return ec == std::errc{} ? std::string(buffer, end) : std::string();
        }
        // The replace handler substitutes invalid UTF-8, where the default handler would throw.
        case Json::value_t::object: return json.dump(-1, ' ', false, Json::error_handler_t::replace);
        default: return {};  // nothing, arrays, binary
    }
}

bool JsonUtils::ToBool(const Json& json) {
    if (json.is_null()) return false;
    if (json.is_boolean()) return json.get<bool>();
    std::string text = ToString(json);
    // Rejects by length before lowering the case. Numbers end up false as well, since 1 becomes
    // the text "1".
    if (text.size() != 4) return false;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

const Json& JsonUtils::ToArray(const Json& json) {
    if (json.is_array()) return json;
    if (!json.is_null()) KTDebug::LogWarning(LogTag, "This json is not a array.");
    return EmptyArray();
}

Json JsonUtils::ParseJson(std::string_view text) {
    if (text.empty()) return nullptr;
    // Both syntax errors and the parser's depth error end as a logged null, so a caller cannot
    // tell them from a literal null in the text.
    try {
        return engine::ParseJson<Json>(text);
    } catch (const Json::exception& e) {
        KTDebug::LogError(LogTag, std::string("Parse json fail : ") + e.what());
        return nullptr;
    } catch (const engine::JsonDepthError& e) {
        KTDebug::LogError(LogTag, std::string("Parse json fail : ") + e.what());
        return nullptr;
    }
}

Json JsonUtils::ReadFromPath(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseJson turns into null without logging.
    text << file.rdbuf();
    return ParseJson(text.str());
}

}  // namespace game
