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
//
// A protobuf reply (a remote call's, a form path's, a chat frame's) is recorded when the
// build's getters note their reads (pb::FieldReads, a test build): each message in it as
// "message<TAB>ROUTE<TAB>FIELD<TAB>TYPE" (FIELD empty for the reply itself; dotted as
// above, a map's entries as "map.*"), each field a message set as
// "proto<TAB>ROUTE<TAB>FIELD<TAB>TYPE.NAME" (the schema field that holds it), and each
// getter asked of any message of the game's schemas, wherever it came from, as
// "getter<TAB>TYPE.NAME<TAB>KIND" (pb::FieldReads: whether the field has presence).
// Reads are by type, not by reply, so a copy of a reply's part is read as seen.

#include <memory>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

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

    // A protobuf reply of `route` decoded: its type and the fields it set are sent.
    static void Sent(std::string_view route, const google::protobuf::Message& reply);
    // A field of a protobuf reply read through reflection rather than its getter.
    static void Read(const google::protobuf::FieldDescriptor& field);
};

}  // namespace game
