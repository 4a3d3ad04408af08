/*
 * Records which reply fields arrive and which are read, as distinct text rows in a file. Sent
 * walks a decoded JSON reply and remembers the address of each node with its route and dotted
 * field; Read and ReadAll later look a node up by address to name what was read. Follow gives a
 * copy's nodes the names of the original's. One mutex guards the rows and the node table, while an
 * atomic state lets calls leave early when recording is off. Open may call Start, which takes that
 * mutex, so it must be called before locking.
 */
#include "core/ReplyFields.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "core/ProcessState.h"
#include "proto/FieldReads.h"

namespace game {
namespace {

// What a node's address stands for. The weak pointer lets the recorder tell that a reply is gone
// without keeping it alive.
struct Node {
    std::weak_ptr<const Json> root;  // the node is valid while its reply is held
    std::string route;
    std::string field;  // empty: the reply's data itself
};

struct Recorder {
    std::atomic<int> state{-1};  // -1: the environment not read yet; 0 off; 1 on
    std::mutex mutex;
    std::ofstream out;
    std::set<std::string> written;
    // Keyed by address, so an entry means something only while its root is held.
    std::unordered_map<const Json*, Node> nodes;
    // One entry per reply or followed copy, so that Prune can look for expired ones without
    // scanning every node.
    std::vector<std::weak_ptr<const Json>> roots;

    void Clear() {
        out.close();
        // close() sets the fail bit when no file was open; clear() removes it.
        out.clear();
        written.clear();
        nodes.clear();
        roots.clear();
    }
};

Recorder& TheRecorder() {
    static Recorder recorder;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ReplyFields", [] {
        std::lock_guard lock(recorder.mutex);
        recorder.Clear();
        pb::FieldReads::Start(nullptr);
        // Back to -1, so the next Open reads the environment again.
        recorder.state.store(-1);
    });
    return recorder;
}

// A key of numbers ("17", or ids joined as "1_2_3") names an entry, not a field: its
// object's entries are one field, "*".
bool IsIdKey(std::string_view key) {
    // "17" and "1_2_3" pass; "_" and the empty key fail for want of a digit, and "a1" fails
    // because of its letter.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::any_of(key.begin(), key.end(), digit) &&
           std::all_of(key.begin(), key.end(), [&](char c) { return digit(c) || c == '_'; });
}

// Join("map", "17") gives "map.*", Join("a", "b") gives "a.b", and an empty field gives the bare
// key.
std::string Join(const std::string& field, std::string_view key) {
    std::string name = IsIdKey(key) ? "*" : std::string(key);
    return field.empty() ? name : field + "." + name;
}

void WriteRow(Recorder& r, std::string row) {
    // insert reports whether the row is new; a repeated row stops here.
    if (!r.written.insert(row).second) return;
    r.out << row << '\n';
    // Flushed per row, so rows already written do not wait in the stream's buffer if the process
    // ends abruptly.
    r.out.flush();
}

void Write(Recorder& r, std::string_view kind, const std::string& route, const std::string& field) {
    WriteRow(r, std::string(kind) + "\t" + route + "\t" + field);
}

// Each node of `node` is followed as `field` of `route`; each member is sent.
void Walk(Recorder& r, const std::shared_ptr<const Json>& root, const Json& node, const std::string& route,
          const std::string& field) {
    // Replaces whatever an earlier reply left at this address.
    r.nodes[&node] = Node{root, route, field};
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (field.empty() && key == "_t") continue;  // the envelope's time, set by the decoder
            std::string child = Join(field, key);
            Write(r, "sent", route, child);
            Walk(r, root, value, route, child);
        }
    } else if (node.is_array()) {
        // Elements share one name and get no row of their own: {"list":[{"id":1}]} writes "list"
        // and "list[].id".
        std::string child = field + "[]";
        for (const auto& value : node) Walk(r, root, value, route, child);
    }
}

// `message`, as `field` of `route`: its type, each field it set and the messages under it.
void WalkMessage(Recorder& r, const google::protobuf::Message& message, const std::string& route,
                 const std::string& field) {
    using google::protobuf::FieldDescriptor;
    WriteRow(r, "message\t" + route + "\t" + field + "\t" + message.GetDescriptor()->full_name());
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields returns only fields that are set and repeated fields that are not empty, so unset
    // ones get no row.
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* fd : fields) {
        const std::string child = field.empty() ? fd->name() : field + "." + fd->name();
        WriteRow(r, "proto\t" + route + "\t" + child + "\t" + fd->full_name());
        // For a map, what counts is the type of its values: a map of numbers ends here, a map of
        // messages is walked further.
        const FieldDescriptor* valueField = fd->is_map() ? fd->message_type()->map_value() : fd;
        if (valueField->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (fd->is_map()) {
            for (int i = 0, n = reflection->FieldSize(message, fd); i < n; ++i) {
                const auto& entry = reflection->GetRepeatedMessage(message, fd, i);
                // Reflection shows a map as repeated key and value entries, so the message is
                // taken out of each entry.
                WalkMessage(r, entry.GetReflection()->GetMessage(entry, valueField), route, child + ".*");
            }
        } else if (fd->is_repeated()) {
            for (int i = 0, n = reflection->FieldSize(message, fd); i < n; ++i)
                WalkMessage(r, reflection->GetRepeatedMessage(message, fd, i), route, child + "[]");
        } else {
            WalkMessage(r, reflection->GetMessage(message, fd), route, child);
        }
    }
}

// Drops the nodes of replies no longer held, before their addresses are used again.
void Prune(Recorder& r) {
    // A freed address may be reused by a new reply, and a stale entry would then credit its reads
    // to the wrong route.
    auto gone = [](const std::weak_ptr<const Json>& w) { return w.expired(); };
    if (std::none_of(r.roots.begin(), r.roots.end(), gone)) return;
    std::erase_if(r.roots, gone);
    std::erase_if(r.nodes, [](const auto& entry) { return entry.second.root.expired(); });
}

bool Open() {
    std::atomic<int>& state = TheRecorder().state;
    int s = state.load(std::memory_order_acquire);
    // The first use decides: a missing or empty variable makes Start store 0, so later calls skip
    // the environment.
    if (s < 0) {
        const char* file = std::getenv("ISLAND_REPLY_FIELDS");
        ReplyFields::Start(file ? file : "");
        s = state.load(std::memory_order_acquire);
    }
    return s == 1;
}

}  // namespace

bool ReplyFields::Active() { return Open(); }

void ReplyFields::Start(const std::string& file) {
    Recorder& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    r.Clear();
    if (!file.empty()) r.out.open(file, std::ios::app);
    // A file that cannot be opened turns recording off rather than failing.
    const bool on = !file.empty() && r.out.is_open();
    pb::FieldReads::Start(on ? file.c_str() : nullptr);
    // Stored last, after the file and the tables are ready, for the acquire load in Open.
    r.state.store(on ? 1 : 0, std::memory_order_release);
}

void ReplyFields::Sent(std::string_view route, const google::protobuf::Message& reply) {
    // Instrumented is tested first: without noted getter reads, the sent rows would have nothing
    // to be compared with.
    if (!pb::FieldReads::Instrumented() || !Open()) return;
    Recorder& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    WalkMessage(r, reply, std::string(route), {});
}

void ReplyFields::Read(const google::protobuf::FieldDescriptor& field) {
    if (!Open()) return;
    // Repeated fields have no presence, so they are tested first. A singular message field gives
    // "present", a plain proto3 number "value".
    const char* kind = field.is_repeated() ? "list" : field.has_presence() ? "present" : "value";
    pb::FieldReads::Note((field.full_name() + "\t" + kind).c_str());
}

void ReplyFields::Sent(std::string_view path, const std::shared_ptr<const Json>& reply) {
    if (!reply || !Open()) return;
    Recorder& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    // Must come before Walk, which may meet addresses that a dropped reply used.
    Prune(r);
    r.roots.push_back(reply);
    Walk(r, reply, *reply, std::string(path), {});
}

void ReplyFields::Follow(const std::shared_ptr<const Json>& copy, const Json& original) {
    if (!copy || !Open()) return;
    Recorder& r = TheRecorder();
    std::lock_guard lock(r.mutex);
    auto it = r.nodes.find(&original);
    if (it == r.nodes.end() || it->second.root.expired()) return;
    // Copied out, because Prune and the inserts below may invalidate the iterator.
    Node from = it->second;
    Prune(r);
    r.roots.push_back(copy);
    // The copy's members were sent with the original: only its nodes are followed.
    std::vector<std::pair<const Json*, std::string>> todo{{copy.get(), from.field}};
    while (!todo.empty()) {
        auto [node, field] = todo.back();
        todo.pop_back();
        // The new root is the copy, so these nodes stay known after the original reply is
        // released.
        r.nodes[node] = Node{copy, from.route, field};
        if (node->is_object())
            for (const auto& [key, value] : node->items()) todo.emplace_back(&value, Join(field, key));
        else if (node->is_array())
            for (const auto& value : *node) todo.emplace_back(&value, field + "[]");
    }
}

void ReplyFields::ReadAll(const Json& node) {
    Recorder& r = TheRecorder();
    // Does not open the recorder: nodes are known only after a call that did. Relaxed order is
    // enough, since the tables are read under the mutex.
    if (r.state.load(std::memory_order_relaxed) != 1) return;
    std::lock_guard lock(r.mutex);
    auto it = r.nodes.find(&node);
    if (it == r.nodes.end() || it->second.root.expired()) return;
    const std::string route = it->second.route;
    // Names are rebuilt on the way down from this node's field, and the node itself gets no row.
    // From "list" holding [{"id":1}] the row is "list[].id".
    std::vector<std::pair<const Json*, std::string>> todo{{&node, it->second.field}};
    while (!todo.empty()) {
        auto [at, field] = todo.back();
        todo.pop_back();
        if (at->is_object()) {
            for (const auto& [key, value] : at->items()) {
                const std::string child = Join(field, key);
                Write(r, "read", route, child);
                todo.emplace_back(&value, child);
            }
        } else if (at->is_array()) {
            for (const auto& value : *at) todo.emplace_back(&value, field + "[]");
        }
    }
}

void ReplyFields::Read(const Json& node, std::string_view key) {
    Recorder& r = TheRecorder();
    if (r.state.load(std::memory_order_relaxed) != 1) return;
    std::lock_guard lock(r.mutex);
    auto it = r.nodes.find(&node);
    if (it == r.nodes.end() || it->second.root.expired()) return;
    // Written whether or not the node has the key, so a read of an absent field is recorded too.
    Write(r, "read", it->second.route, Join(it->second.field, key));
}

}  // namespace game
