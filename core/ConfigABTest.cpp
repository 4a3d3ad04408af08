/*
 * Overrides single cells of decoded protobuf config tables when the rules of an A/B test apply to
 * the current session. Init groups rule rows by config file name and target rows by target; Check
 * finds the rules for a name, takes the first whose conditions all hold and applies its targets to
 * the message in place. Each target names its cell by a short text path that is resolved through
 * protobuf reflection, so no table needs code of its own. An unknown field or a text that does not
 * convert changes nothing, whereas a position outside a list, an absent record or a list mistaken
 * for a single value throws std::runtime_error.
 */
#include "core/ConfigABTest.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "core/ISessionState.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/SplitViews.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "table.pb.h"

namespace game {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

constexpr std::string_view kHookPrefix = "config:";

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal whole number in [min, max]: blanks around it and one leading sign allowed.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // Parsed unsigned, so a second sign as in "+-5" is refused; the end test refuses trailing
    // characters as in "12a".
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (negative) {
        if constexpr (std::is_unsigned_v<T>) {
            // For unsigned types "-0" is the one negative text accepted.
            if (magnitude != 0) return false;
            out = 0;
        } else {
            // The negative side reaches one further than the positive: for int32 a magnitude of
            // 2147483648 passes here and gives -2147483648, while without the minus sign it is
            // refused below.
            if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1) return false;
            // The subtraction wraps in 64 bits and the cast brings it back: magnitude 5 becomes
            // 2^64 - 5, then -5.
            out = static_cast<T>(0 - magnitude);
        }
        return true;
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(magnitude);
    return true;
}

bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    const auto equalsIgnoreCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "TRUE" matches "true";
        // the words compared against must be in lower case.
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (equalsIgnoreCase("true")) return out = true, true;
    if (equalsIgnoreCase("false")) return out = false, true;
    return false;
}

// Raises the first ASCII letter and keeps the rest: "item_id" becomes "Item_id".
std::string TitleCase(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Property name to field, built once per message type.
const FieldDescriptor* FindProperty(const Descriptor* type, std::string_view property) {
    // Keyed by descriptor address, as a message type has one descriptor for the life of its pool.
    // The inner map's std::less<> lets a string_view be looked up without building a string.
    static std::unordered_map<const Descriptor*, std::map<std::string, const FieldDescriptor*, std::less<>>> cache;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ConfigABTest FindProperty", [] { cache.clear(); });
    auto it = cache.find(type);
    if (it == cache.end()) {
        std::map<std::string, const FieldDescriptor*, std::less<>> fields;
        // If two fields end up with the same property name, emplace keeps the one declared first.
        for (int i = 0; i < type->field_count(); ++i) fields.emplace(TitleCase(type->field(i)->name()), type->field(i));
        it = cache.emplace(type, std::move(fields)).first;
    }
    // The comparison is exact, so a name starting with a small letter finds nothing; SetField
    // raises the first letter before it asks.
    const auto found = it->second.find(property);
    return found == it->second.end() ? nullptr : found->second;
}

// Nothing in Check or Replace catches this, so it reaches the caller of Check.
[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// Sets a single (index < 0) or repeated element value from text; a text that does not
// convert, or a type without a text form, leaves the value.
void SetValue(Message& msg, const FieldDescriptor* field, int index, const std::string& text) {
    const Reflection* r = msg.GetReflection();
    const bool single = index < 0;
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            std::int32_t v;
            if (!ParseInteger(text, v)) return;
            single ? r->SetInt32(&msg, field, v) : r->SetRepeatedInt32(&msg, field, index, v);
            return;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            std::uint32_t v;
            if (!ParseInteger(text, v)) return;
            single ? r->SetUInt32(&msg, field, v) : r->SetRepeatedUInt32(&msg, field, index, v);
            return;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
            std::int64_t v;
            if (!ParseInteger(text, v)) return;
            single ? r->SetInt64(&msg, field, v) : r->SetRepeatedInt64(&msg, field, index, v);
            return;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            std::uint64_t v;
            if (!ParseInteger(text, v)) return;
            single ? r->SetUInt64(&msg, field, v) : r->SetRepeatedUInt64(&msg, field, index, v);
            return;
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
            bool v;
            if (!ParseBool(text, v)) return;
            single ? r->SetBool(&msg, field, v) : r->SetRepeatedBool(&msg, field, index, v);
            return;
        }
        case FieldDescriptor::CPPTYPE_STRING:
            // Bytes fields share the C++ type of strings and can be told apart only by the
            // declared type.
            if (field->type() == FieldDescriptor::TYPE_BYTES) return;
            single ? r->SetString(&msg, field, text) : r->SetRepeatedString(&msg, field, index, text);
            return;
        default:  // floating point, enumerations and records keep their value
            return;
    }
}

// The last step of every path: a single field of `msg` named by property.
void SetField(Message& msg, std::string_view name, const std::string& value) {
    const FieldDescriptor* field = FindProperty(msg.GetDescriptor(), TitleCase(name));
    if (field == nullptr) return;
    // Must come before SetValue: index -1 selects the single-value setters, and protobuf treats
    // calling those on a repeated field as a fatal usage error.
    if (field->is_repeated()) Fail("field " + field->name() + " is a list, not a single value");
    SetValue(msg, field, -1, value);
}

// Takes a position counted from 0 and narrows it to int only after the range test. An empty list
// refuses every position.
int ListPosition(const Message& msg, const FieldDescriptor* field, long long position) {
    const int size = msg.GetReflection()->FieldSize(msg, field);
    if (position < 0 || position >= size)
        Fail("position " + std::to_string(position) + " outside the " + std::to_string(size) + " elements of " +
             field->name());
    return static_cast<int>(position);
}

bool ParsePosition(std::string_view text, long long& out) { return ParseInteger(text, out); }

}  // namespace

ConfigABTest::Tactics::Tactics(const pb::ABTestV2Config& config) : _target(config.target()) {
    for (const auto& c : config.conds()) _conds.push_back({c.type(), c.strvalue()});
}

// The conditions are joined by AND: the first that fails ends the test, and a rule without
// conditions holds. Session values are read on each call, so the answer can change after a login.
bool ConfigABTest::Tactics::NeedReplace() const {
    for (const Condition& c : _conds) {
        bool holds = false;
        switch (c.type) {
            case pb::ConditionTypeAll: holds = true; break;
            case pb::ConditionTypeUidInArray:
            case pb::ConditionTypeUidEndsWith: {
                const auto user = Services::Get<ISessionState>().userData();
                const std::string uid = std::to_string(user ? user->uid : 0);
                // Compared as text, without trimming. For uid 1234 the list "34,7" holds as an
                // ending but not as an array entry. With no user the uid is "0".
                for (std::string_view part : SplitViews(c.strValue, ','))
                    if (c.type == pb::ConditionTypeUidInArray ? uid == part : std::string_view(uid).ends_with(part))
                        holds = true;
                break;
            }
            case pb::ConditionTypePlanet: {
                const auto range = SplitViews(c.strValue, '-');
                std::int32_t min = 0, max = 0;
                if (range.size() == 2 && ParseInteger(range[0], min) && ParseInteger(range[1], max)) {
                    const auto island = Services::Get<ISessionState>().islandData();
                    const std::int32_t id = island ? island->islandId : 0;
                    // Both ends belong to the range: "100-200" holds for 100 and 200 but not for
                    // 201. Without an island the id tested is 0.
                    holds = min <= id && id <= max;
                }
                break;
            }
            case pb::ConditionTypeInCountry: {
                const auto user = Services::Get<ISessionState>().userData();
                holds = user && c.strValue == user->Country();
                break;
            }
            case pb::ConditionTypeVersionLT:
            case pb::ConditionTypeVersionGT:
            case pb::ConditionTypeVersionEQ: {
                int wanted[4], app[4];
                // A version that does not parse, on either side, leaves the condition false, for
                // the "equal" case too.
                if (!ParseVersion(c.strValue, wanted) || !ParseVersion(Services::Get<ISessionState>().Version(), app)) break;
                // The app's version is the left side, so "less than" means the app is older than
                // the version in the rule.
                const int order = CompareVersions(app, wanted);
                holds = c.type == pb::ConditionTypeVersionLT   ? order < 0
                        : c.type == pb::ConditionTypeVersionGT ? order > 0
                                                               : order == 0;
                break;
            }
            default: break;  // ConditionTypeInit and unknown types never hold
        }
        if (!holds) return false;
    }
    return true;
}

// Rows count from 1 in the table and from 0 here. Widening before the subtraction makes index 0
// become -1, which ListPosition refuses, instead of wrapping around.
ConfigABTest::Target::Target(const pb::ABTestV2TargetConfig& row)
    : _replaceKey(row.key()), _replaceValue(row.value()), _row(static_cast<long long>(row.index()) - 1) {}

Message& ConfigABTest::Target::Replace(Message& obj) const {
    // FindProperty lists a field named "ary" as "Ary". A message without such a list of records is
    // returned as it came.
    const FieldDescriptor* rows = FindProperty(obj.GetDescriptor(), "Ary");
    if (rows == nullptr || !rows->is_repeated() || rows->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return obj;
    const Reflection* r = obj.GetReflection();
    // The row is resolved before the path is looked at, so a row outside the table throws even if
    // the path would be ignored.
    Message& row = *r->MutableRepeatedMessage(&obj, rows, ListPosition(obj, rows, _row));

    // The two marks give four path forms: "Count" is a field of the row, "Items#2" an element of a
    // list, "Reward.id" a field of a record, and "Items#2.id" a field of a record in a list.
    const bool hasList = _replaceKey.find('#') != std::string::npos;
    const bool hasRecord = _replaceKey.find('.') != std::string::npos;
    const Reflection* rr = row.GetReflection();
    if (!hasList && !hasRecord) {
        SetField(row, _replaceKey, _replaceValue);
    } else if (hasList && !hasRecord) {
        const auto parts = SplitViews(_replaceKey, '#');
        long long position = 0;
        if (parts.size() != 2 || !ParsePosition(parts[1], position)) return obj;
        const FieldDescriptor* list = FindProperty(row.GetDescriptor(), parts[0]);
        if (list == nullptr) return obj;
        if (!list->is_repeated()) Fail("field " + list->name() + " is not a list");
        // This form counts from 0: "Items#2" is the third element.
        const int at = ListPosition(row, list, position);
        // Elements of a list of records have no text form.
        if (list->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) SetValue(row, list, at, _replaceValue);
    } else if (!hasList) {
        const auto parts = SplitViews(_replaceKey, '.');
        if (parts.size() != 2) return obj;
        const FieldDescriptor* record = FindProperty(row.GetDescriptor(), parts[0]);
        if (record == nullptr || record->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return obj;
        // Checked before HasField, which protobuf does not allow on a repeated field.
        if (record->is_repeated()) Fail("field " + record->name() + " is a list, not a record");
        // MutableMessage would create a missing record, so its absence has to be caught first. The
        // message gives the row as the table counts it, from 1.
        if (!rr->HasField(row, record))
            Fail("record " + record->name() + " is absent in row " + std::to_string(_row + 1));
        SetField(*rr->MutableMessage(&row, record), parts[1], _replaceValue);
    } else {
        // Splitting at '#' first means the '.' must follow the position; "Reward.Items#1" has no
        // '.' after the mark and changes nothing.
        const auto head = SplitViews(_replaceKey, '#');
        if (head.size() != 2) return obj;
        const auto tail = SplitViews(head[1], '.');
        long long position = 0;
        if (tail.size() != 2 || !ParsePosition(tail[0], position)) return obj;
        const FieldDescriptor* list = FindProperty(row.GetDescriptor(), head[0]);
        if (list == nullptr || list->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return obj;
        if (!list->is_repeated()) Fail("field " + list->name() + " is not a list");
        // This form counts from 1: "Items#2.id" passes 1 to ListPosition, the second element, and
        // "Items#0.id" throws.
        const int at = ListPosition(row, list, position - 1);
        SetField(*rr->MutableRepeatedMessage(&row, list, at), tail[1], _replaceValue);
    }
    return obj;
}

// A null argument keeps the rows held from before, while an empty table clears them; the two
// tables can therefore be renewed separately.
void ConfigABTest::Init(const pb::ABTestV2ConfigAry* tactics, const pb::ABTestV2TargetConfigAry* targets) {
    if (tactics != nullptr) {
        _dictTactics.clear();
        for (const auto& row : tactics->ary()) {
            if (row.isopen() != 1 || !std::string_view(row.hook()).starts_with(kHookPrefix)) continue;
            std::string key;
            // Cuts out every occurrence of the prefix, not just the leading one: "config:item"
            // gives "item.bytes", and "config:a_config:b" gives "a_b.bytes".
            for (std::string_view rest = row.hook();;) {
                const std::size_t at = rest.find(kHookPrefix);
                key.append(rest.substr(0, at));
                if (at == std::string_view::npos) break;
                rest.remove_prefix(at + kHookPrefix.size());
            }
            key += ".bytes";
            // Table order is kept, and it decides which rule Check tries first.
            _dictTactics[key].emplace_back(row);
        }
    }
    if (targets != nullptr) {
        _dictTarget.clear();
        // Targets with the same number are applied in table order, so a later one overwrites an
        // earlier one on the same cell.
        for (const auto& row : targets->ary()) _dictTarget[row.target()].emplace_back(row);
    }
}

Message& ConfigABTest::Check(std::string_view configKey, Message& config) const {
    const auto tactics = _dictTactics.find(configKey);
    if (tactics == _dictTactics.end()) return config;
    for (const Tactics& tactic : tactics->second) {
        if (!tactic.NeedReplace()) continue;
        const auto targets = _dictTarget.find(tactic.Target());
        if (targets != _dictTarget.end())
            for (const Target& target : targets->second) target.Replace(config);
        // The first rule that holds ends the search even if it has no targets, so at most one rule
        // changes a config.
        return config;
    }
    return config;
}

// Accepts two to four numbers and marks the missing ones with -1, so "1.2" becomes 1, 2, -1, -1
// and ranks below "1.2.0". On failure `parts` may be partly filled and must not be used.
bool ConfigABTest::ParseVersion(std::string_view text, int (&parts)[4]) {
    const auto pieces = SplitViews(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return false;
    for (int i = 0; i < 4; ++i) parts[i] = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view p = pieces[i];
        int value = 0;
        const auto [end, error] = std::from_chars(p.data(), p.data() + p.size(), value);
        // from_chars accepts a minus sign for int, so negatives are refused here; they would be
        // confused with the -1 marker.
        if (p.empty() || error != std::errc() || end != p.data() + p.size() || value < 0) return false;
        parts[i] = value;
    }
    return true;
}

// The first differing part decides, compared as a number: 1.10 ranks above 1.9.
int ConfigABTest::CompareVersions(const int (&a)[4], const int (&b)[4]) {
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // namespace game
