#pragma once
// Which fields of the game's generated messages their getters were asked for, for the
// reply check (core/ReplyFields.h, scripts/lib/reply-fields.sh). A test build generates
// the schemas with proto/reads, which puts a note at the top of every getter; a release
// build has none. While no record is on, a getter pays one load and branch on `on`.

#include <atomic>

namespace pb {

class FieldReads {
public:
    // Nonzero while a record is on; a new number for each record started, so that each
    // getter notes its field once per record.
    static std::atomic<unsigned> on;

    // Whether this build's getters note their reads.
    static bool Instrumented();
    // Appends a row "getter<TAB>FIELD<TAB>KIND" for each field read from now on to `file`;
    // null or empty stops. KIND says what a message that left the field unset holds of
    // it: "list" (no entries), "present" (nothing: the field has presence) or "value"
    // (a proto3 scalar's default, which the wire does not tell from an unset field).
    static void Start(const char* file);
    // A getter of `field` ("pb.Message.Field<TAB>KIND") was called while record `record`
    // was on; `told` is the getter's own memory of the record it last noted.
    static void Note(std::atomic<unsigned>& told, unsigned record, const char* field);
    // A field read without its getter (through reflection), named as above.
    static void Note(const char* field);
};

}  // namespace pb
