#pragma once
// Which fields of the game server's JSON replies the client reads, per path, so a run can
// show the devserver's replies against the client's reads: a field a reply carries that
// nothing read, or a field read that no reply of that path carried
// (scripts/lib/reply-fields.sh compares them). Off unless the environment's
// "ISLAND_REPLY_FIELDS" names the file to write; then every reply decoded is walked once
// ("sent" rows) and every member reader of core/JsonUtils.h asked of a node of a reply
// still held adds a "read" row. Each distinct row is written once, as
// "sent|read<TAB>PATH<TAB>FIELD", FIELD dotted from the reply's data ("a.b", "list[].id",
// an object keyed by numbers, or by ids of numbers joined with "_", as "map.*").
//
// Only reads through the JsonUtils readers count: a reply copied by value, or read by
// nlohmann's own operators, is read unseen.

#include <memory>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"

namespace game {

class ReplyFields {
public:
    // Whether rows are recorded (the environment asked, or Start was called).
    static bool Active();
    // Records to `file` from now on (appending); empty stops. The environment's choice
    // is read at the first use otherwise.
    static void Start(const std::string& file);
    // A reply of `path` decoded: its fields are sent, and reads of its nodes count while
    // `reply` is held.
    static void Sent(std::string_view path, const std::shared_ptr<const Json>& reply);
    // `copy` holds what `original` (a node of a reply held) held: its reads count as the
    // original's.
    static void Follow(const std::shared_ptr<const Json>& copy, const Json& original);
    // A reader asked `node` for `key` (core/JsonUtils.cpp).
    static void Read(const Json& node, std::string_view key);
    // A reader took `node` whole (kept a copy it shows entry by entry): every field under
    // it is read.
    static void ReadAll(const Json& node);
};

}  // namespace game
