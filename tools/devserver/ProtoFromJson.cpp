/*
 * Fills a protobuf message from a JSON value by walking the value and setting fields through
 * reflection. Fill is the centre: it runs Reader first and, if that returns false, clears the
 * message and gives the value's text to protobuf's own parser. Within Reader, Message goes through
 * an object's members and passes each to Map or Store, and Store comes back to Message for nested
 * ones. A false from any depth gives up the whole attempt, so the helpers need not undo what they
 * have already set. The state shared between calls is the field-name cache, guarded by its own
 * mutex.
 */
#include "tools/devserver/ProtoFromJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>

namespace devserver {

namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

// A message type's fields by name and by JSON name, made once a type.
const Field* FindField(const gp::Descriptor& type, std::string_view key) {
    using Names = std::unordered_map<std::string_view, const Field*>;
    // One lock covers both building and looking up a type's names. The cache is never destroyed,
    // so calls made while the program exits still find it. Its keys are views into the
    // descriptors' own strings, so the descriptors must stay alive as long as the cache.
    static std::mutex mutex;
    static std::unordered_map<const gp::Descriptor*, Names>& byType =
        *new std::unordered_map<const gp::Descriptor*, Names>;
    std::lock_guard lock(mutex);
    auto [it, made] = byType.try_emplace(&type);
    if (made) {
        for (int i = 0; i < type.field_count(); ++i) {
            const Field* field = type.field(i);
            it->second.emplace(field->name(), field);
            // A field "item_id" is found under that name and under "itemId". Where both names are
            // equal, the second emplace changes nothing.
            it->second.emplace(field->json_name(), field);
        }
    }
    const auto found = it->second.find(key);
    return found == it->second.end() ? nullptr : found->second;
}

// Google's own types (timestamps, wrappers, values...) have JSON forms of their own.
bool IsWellKnown(const gp::Descriptor* type) { return type && type->file()->name().starts_with("google/protobuf/"); }

// Works for both nlohmann object kinds, sorted and insertion-ordered. A false result may leave the
// message partly filled, and the caller must clear it.
template <class Json>
class Reader {
public:
    explicit Reader(bool ignoreUnknown) : ignoreUnknown_(ignoreUnknown) {}

    // False for anything this does not read the way protobuf's parser would; the caller
    // hands the value to that parser then.
    bool Message(const Json& value, gp::Message& message) {
        const gp::Descriptor& type = *message.GetDescriptor();
        if (!value.is_object() || IsWellKnown(&type)) return false;
        const gp::Reflection& reflection = *message.GetReflection();
        std::vector<const Field*> seen;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const Field* field = FindField(type, it.key());
            if (!field) {
                if (ignoreUnknown_) continue;
                return false;
            }
            // A field named twice (by its name and its JSON name), or of a well-known type.
            if (std::find(seen.begin(), seen.end(), field) != seen.end()) return false;
            // Recorded before the null check, so a field given once as null and once with a value
            // also goes to protobuf's parser.
            seen.push_back(field);
            // For a map field this looks at the entry type; a map's well-known values are turned
            // away later, when Store calls Message on them.
            if (IsWellKnown(field->message_type())) return false;
            if (it.value().is_null()) continue;  // left unset
            // real_containing_oneof passes over the artificial oneof behind a proto3 `optional`
            // field. A null member was skipped above, so it does not count as the oneof's chosen
            // one.
            if (const gp::OneofDescriptor* oneof = field->real_containing_oneof();
                oneof && reflection.HasOneof(message, oneof))
                return false;  // two members of one oneof
            if (field->is_map()) {
                if (!Map(it.value(), message, *field)) return false;
            } else if (field->is_repeated()) {
                if (!it.value().is_array()) return false;
                // Null means unset for a field but has no such meaning for an element, so it is
                // left to protobuf.
                for (const Json& element : it.value())
                    if (element.is_null() || !Store(element, message, *field, /*add=*/true)) return false;
            } else if (!Store(it.value(), message, *field)) {
                return false;
            }
        }
        return true;
    }

private:
    // Reflection treats a map as a repeated field of entry messages, so each member appends an
    // entry and then sets its key and value.
    bool Map(const Json& value, gp::Message& message, const Field& field) {
        if (!value.is_object()) return false;
        const gp::Descriptor& entryType = *field.message_type();
        const Field& keyField = *entryType.map_key();
        const Field& valueField = *entryType.map_value();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.value().is_null()) return false;
            gp::Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            const std::string& key = it.key();
            if (keyField.cpp_type() == Field::CPPTYPE_STRING) {
                entry.GetReflection()->SetString(&entry, &keyField, key);
            } else if (keyField.cpp_type() == Field::CPPTYPE_BOOL) {
                if (key != "true" && key != "false") return false;
                entry.GetReflection()->SetBool(&entry, &keyField, key == "true");
            } else if (!Store(Json(key), entry, keyField)) {
                return false;
            }
            if (!Store(it.value(), entry, valueField)) return false;
        }
        return true;
    }

    template <class T>
    static std::optional<T> Integer(const Json& value) {
        // Asked first because is_number_integer is true for unsigned values too, and reading a
        // large one as int64 would change it. For an int32 field, 4294967295 exceeds 2147483647
        // and gives nothing.
        if (value.is_number_unsigned()) {
            const auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            const auto v = value.template get<std::int64_t>();
            if (v < 0 && !std::numeric_limits<T>::is_signed) return std::nullopt;
            if (std::numeric_limits<T>::is_signed && (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                                                      v > static_cast<std::int64_t>(std::numeric_limits<T>::max())))
                return std::nullopt;
            return static_cast<T>(v);
        }
        if (value.is_string()) {  // as protobuf writes 64-bit integers
            const std::string& text = value.template get_ref<const std::string&>();
            T v{};
            // The whole text must be a plain decimal number: "12a" stops at the "a" and is
            // refused, as are "1.0" and "1e3". Protobuf then decides about them.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
            return v;
        }
        return std::nullopt;
    }

    // An integer only while the type holds it exactly (`digits` of precision), as
    // protobuf's parser refuses one it would round.
    static std::optional<double> Real(const Json& value, int digits) {
        if (!value.is_number()) return std::nullopt;
        const double v = value.template get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // For a float, digits is 24 and the limit 16777216, so the integer 16777217 is refused.
        // Numbers written with a fraction or exponent skip this test and are rounded as usual.
        if (!value.is_number_float() && std::abs(v) > std::ldexp(1.0, digits)) return std::nullopt;
        return v;
    }

    // A name must match exactly; a number in quotes is looked up as a name, so "3" gives nothing
    // here.
    static std::optional<int> EnumNumber(const Json& value, const gp::EnumDescriptor& type) {
        if (value.is_string()) {
            const gp::EnumValueDescriptor* named = type.FindValueByName(value.template get_ref<const std::string&>());
            if (!named) return std::nullopt;
            return named->number();
        }
        const auto number = Integer<std::int32_t>(value);
        // Proto2 enums are closed, so a number without a named value is refused. Other enums keep
        // unknown numbers.
        const bool closed = type.file()->syntax() == gp::FileDescriptor::SYNTAX_PROTO2;
        if (!number || (closed && !type.FindValueByNumber(*number))) return std::nullopt;
        return number;
    }

    // Sets the field, or with `add` appends to the repeated field, from `value`.
    bool Store(const Json& value, gp::Message& m, const Field& f, bool add = false) {
        const gp::Reflection& r = *m.GetReflection();
        // Checks the converted value before touching the message, then calls the setter or the
        // appender given as a member pointer. An empty optional thus makes Store return false with
        // the field unchanged.
        const auto put = [&](auto set, auto append, const auto& v) {
            if (!v) return false;
            add ? (r.*append)(&m, &f, *v) : (r.*set)(&m, &f, *v);
            return true;
        };
        using R = gp::Reflection;
        switch (f.cpp_type()) {
            case Field::CPPTYPE_INT32:
                return put(&R::SetInt32, &R::AddInt32, Integer<std::int32_t>(value));
            case Field::CPPTYPE_INT64:
                return put(&R::SetInt64, &R::AddInt64, Integer<std::int64_t>(value));
            case Field::CPPTYPE_UINT32:
                return put(&R::SetUInt32, &R::AddUInt32, Integer<std::uint32_t>(value));
            case Field::CPPTYPE_UINT64:
                return put(&R::SetUInt64, &R::AddUInt64, Integer<std::uint64_t>(value));
            case Field::CPPTYPE_DOUBLE:
                return put(&R::SetDouble, &R::AddDouble, Real(value, 53));
            case Field::CPPTYPE_FLOAT: {
                std::optional<float> v;
                // Converting a double beyond float's range is undefined, so a value such as 1e39
                // stays empty and is refused.
                if (auto d = Real(value, 24); d && std::abs(*d) <= std::numeric_limits<float>::max())
                    v = static_cast<float>(*d);
                return put(&R::SetFloat, &R::AddFloat, v);
            }
            case Field::CPPTYPE_BOOL:
                return put(&R::SetBool, &R::AddBool,
                           value.is_boolean() ? std::optional<bool>(value.template get<bool>()) : std::nullopt);
            case Field::CPPTYPE_ENUM:
                return put(&R::SetEnumValue, &R::AddEnumValue, EnumNumber(value, *f.enum_type()));
            case Field::CPPTYPE_STRING: {
                if (!value.is_string() || f.type() == Field::TYPE_BYTES) return false;  // bytes: base64
                add ? r.AddString(&m, &f, value.template get<std::string>())
                    : r.SetString(&m, &f, value.template get<std::string>());
                return true;
            }
            case Field::CPPTYPE_MESSAGE:
                // The nested message is created before it is read, so an empty object still marks
                // the field as present.
                return Message(value, add ? *r.AddMessage(&m, &f) : *r.MutableMessage(&m, &f));
        }
        return false;
    }

    bool ignoreUnknown_;
};

// Whatever the message held before is dropped. `error` is written only when protobuf's parser
// fails too, and may be null.
template <class Json>
bool Fill(const Json& value, gp::Message& message, bool ignoreUnknown, std::string* error) {
    message.Clear();
    if (Reader<Json>(ignoreUnknown).Message(value, message)) return true;
    // Reader may have stopped halfway, and its fields must not mix with what the parser sets.
    message.Clear();
    gp::util::JsonParseOptions options;
    options.ignore_unknown_fields = ignoreUnknown;
    const auto status = gp::util::JsonStringToMessage(value.dump(), &message, options);
    if (!status.ok() && error) *error = std::string(status.message());
    return status.ok();
}

}  // namespace

// The overloads differ only in the JSON type, which selects the Reader instance.
bool ProtoFromJson(const nlohmann::json& value, gp::Message& message, bool ignoreUnknown, std::string* error) {
    return Fill(value, message, ignoreUnknown, error);
}

bool ProtoFromJson(const nlohmann::ordered_json& value, gp::Message& message, bool ignoreUnknown, std::string* error) {
    return Fill(value, message, ignoreUnknown, error);
}

}  // namespace devserver
