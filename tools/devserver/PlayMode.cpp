/*
 * Turns a folder of JSON reply lists into game API routes that answer from those lists. Loading
 * happens once, in the constructor: each file is checked, its replies are converted to the bytes
 * or text to send, and the list goes into one of three maps, for remote calls, forms or bare
 * forms. RegisterPlayMode then asks for the loaded keys and registers one handler for each. A
 * handler takes the next answer under the lists' mutex, sends that answer's push frames and
 * returns its body. A malformed list stops loading with an exception, so no route is registered
 * from a folder that fails.
 */
#include "tools/devserver/PlayMode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/PushServer.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;
namespace fs = std::filesystem;
namespace gp = google::protobuf;

struct List {
    std::string file;
    std::vector<PlayLists::Answer> answers;
    // Counts the answers given so far; it is reduced to an index when an answer is taken.
    std::size_t next = 0;
    const gp::Descriptor* request = nullptr;  // remote calls only; may stay null
};

// Does not return, so the code after a check in Load can rely on what was checked.
[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
    throw std::runtime_error("play list " + file + ": " + why);
}

// A missing key gives null and leaves the decision to the caller: Load insists on "reply" but
// accepts a list without "request". A name that is present but matches no message is refused.
const gp::Descriptor* MessageType(const std::string& file, const ordered_json& doc, const char* key) {
    if (!doc.contains(key)) return nullptr;
    if (!doc[key].is_string()) Refuse(file, std::string("\"") + key + "\" is not a message name");
    const std::string name = doc[key].get<std::string>();
    // The schema's messages are in package "pb"; a name may also be given in full.
    const gp::DescriptorPool* pool = gp::DescriptorPool::generated_pool();
    // The name is tried as written first, then in the package: "SlotPlayRpcReq" is found on the
    // second try as "pb.SlotPlayRpcReq".
    const gp::Descriptor* type = pool->FindMessageTypeByName(name);
    if (!type) type = pool->FindMessageTypeByName("pb." + name);
    if (!type) Refuse(file, "no message " + name);
    return type;
}

// Takes the push frames out of the entry as JSON texts. The entry is changed: "_push" must be gone
// before the rest is read as a reply, because ReplyBytes refuses members the message lacks and a
// form would send it along.
std::vector<std::string> Pushes(const std::string& file, ordered_json& entry) {
    std::vector<std::string> frames;
    if (!entry.contains("_push")) return frames;
    if (!entry["_push"].is_array()) Refuse(file, "\"_push\" is not an array");
    for (const ordered_json& frame : entry["_push"]) {
        if (!frame.is_object()) Refuse(file, "a \"_push\" frame is not an object");
        frames.push_back(frame.dump());
    }
    entry.erase("_push");
    return frames;
}

// An entry's reply message, with the head a real server always sends.
std::string ReplyBytes(const std::string& file, const gp::Descriptor* type, const ordered_json& entry) {
    std::unique_ptr<gp::Message> reply(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
    std::string error;
    if (!ProtoFromJson(entry, *reply, false, &error)) Refuse(file, "a reply is not a " + type->name() + ": " + error);
    // Only an absent head is filled in. MutableMessage creates it empty, which marks it present in
    // the encoding even with its fields at their defaults; a head given by the entry stays as
    // written.
    if (const gp::FieldDescriptor* head = type->FindFieldByName("Head");
        head && head->type() == gp::FieldDescriptor::TYPE_MESSAGE && !reply->GetReflection()->HasField(*reply, head)) {
        reply->GetReflection()->MutableMessage(reply.get(), head);  // Code 0
    }
    return reply->SerializeAsString();
}

// A file that cannot be opened gives an empty text, which Load then refuses as not being a JSON
// object.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The mutex guards the maps and the positions inside their lists. Once loading is done, the
// positions are what changes.
struct PlayLists::Impl {
    mutable std::mutex mutex;
    std::map<std::int32_t, List> rpcs;
    std::map<std::string, List> forms;
    std::map<std::string, List> bares;

    // Callers hold the mutex, since this moves the list's position.
    static std::optional<Answer> Next(List& list) {
        if (list.answers.empty()) return std::nullopt;
        // With three answers the positions 0, 1, 2, 3 pick answers 0, 1, 2, 0. The answer is
        // copied out, so a handler may move its body and pushes away without emptying the list for
        // the next round.
        return list.answers[list.next++ % list.answers.size()];
    }

    // Reads one file into one list. It takes no lock, as it runs from the constructor, before
    // another thread can have the object.
    void Load(const fs::path& path) {
        const std::string file = path.filename().string();
        // With exceptions off, a syntax error gives a discarded value, which is not an object and
        // so meets the next check.
        ordered_json doc = ordered_json::parse(ReadText(path), nullptr, false);
        if (!doc.is_object()) Refuse(file, "not a JSON object");
        // Handlers use the answer they get without testing it, which depends on no list being
        // empty.
        if (!doc.contains("replies") || !doc["replies"].is_array() || doc["replies"].empty())
            Refuse(file, "no \"replies\" array with an entry");
        List list;
        list.file = file;
        // The kinds are tried in this order, so a file with both "cmd" and "form" is a remote
        // call's list. A "cmd" of the wrong type is refused at once, while an empty or non-string
        // "form" falls through to "bare" and then to the final refusal.
        if (doc.contains("cmd")) {
            if (!doc["cmd"].is_number_integer()) Refuse(file, "\"cmd\" is not a command number");
            const auto cmd = doc["cmd"].get<std::int32_t>();
            const gp::Descriptor* reply = MessageType(file, doc, "reply");
            if (!reply) Refuse(file, "a remote call's list names its \"reply\" message");
            list.request = MessageType(file, doc, "request");
            // The entry is a copy, because Pushes erases a member from it.
            for (ordered_json entry : doc["replies"]) {
                if (!entry.is_object()) Refuse(file, "a reply is not an object");
                auto pushes = Pushes(file, entry);
                list.answers.push_back({ReplyBytes(file, reply, entry), std::move(pushes)});
            }
            // Two files for one command are an error; emplace alone would silently keep the first
            // list and drop the second.
            if (rpcs.contains(cmd)) Refuse(file, "command " + std::to_string(cmd) + " has a list already");
            rpcs.emplace(cmd, std::move(list));
        } else if (doc.contains("form") && doc["form"].is_string() && !doc["form"].get<std::string>().empty()) {
            const std::string form = doc["form"].get<std::string>();
            for (ordered_json entry : doc["replies"]) {
                if (!entry.is_object()) Refuse(file, "a reply is not an object");
                auto pushes = Pushes(file, entry);
                // Kept as text and parsed again for each answer by the form's handler.
                list.answers.push_back({entry.dump(), std::move(pushes)});
            }
            if (forms.contains(form)) Refuse(file, "form " + form + " has a list already");
            forms.emplace(form, std::move(list));
        } else if (doc.contains("bare") && doc["bare"].is_string() && !doc["bare"].get<std::string>().empty()) {
            const std::string path = doc["bare"].get<std::string>();
            const gp::Descriptor* reply = MessageType(file, doc, "reply");
            if (!reply) Refuse(file, "a bare form's list names its \"reply\" message");
            for (ordered_json entry : doc["replies"]) {
                if (!entry.is_object()) Refuse(file, "a reply is not an object");
                auto pushes = Pushes(file, entry);
                list.answers.push_back({ReplyBytes(file, reply, entry), std::move(pushes)});
            }
            if (bares.contains(path)) Refuse(file, "form " + path + " has a list already");
            bares.emplace(path, std::move(list));
        } else {
            Refuse(file, "names neither a \"cmd\", a \"form\" nor a \"bare\" form");
        }
    }
};

// Loads the ".json" files directly in the folder, not those in subfolders. The first file refused
// ends construction.
PlayLists::PlayLists(const std::string& folder) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw std::runtime_error("play lists: no folder " + folder);
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    // Directory order is unspecified; sorting makes it predictable which of two clashing files is
    // named in the error.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) impl_->Load(file);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
PlayLists::~PlayLists() = default;

// Lists the commands in ascending order, the map's own.
std::vector<std::int32_t> PlayLists::Commands() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::int32_t> out;
    for (const auto& [cmd, list] : impl_->rpcs) out.push_back(cmd);
    return out;
}

std::vector<std::string> PlayLists::Forms() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> out;
    for (const auto& [form, list] : impl_->forms) out.push_back(form);
    return out;
}

std::vector<std::string> PlayLists::BareForms() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> out;
    for (const auto& [path, list] : impl_->bares) out.push_back(path);
    return out;
}

std::optional<PlayLists::Answer> PlayLists::NextBare(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->bares.find(path);
    if (it == impl_->bares.end()) return std::nullopt;
    return Impl::Next(it->second);
}

// The lookup and the step forward share one lock, so simultaneous calls for a command take
// successive answers.
std::optional<PlayLists::Answer> PlayLists::NextRpc(std::int32_t cmd) {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->rpcs.find(cmd);
    if (it == impl_->rpcs.end()) return std::nullopt;
    return Impl::Next(it->second);
}

std::optional<PlayLists::Answer> PlayLists::NextForm(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->forms.find(path);
    if (it == impl_->forms.end()) return std::nullopt;
    return Impl::Next(it->second);
}

// Only the descriptor pointer is fetched under the lock. It belongs to the generated pool, not to
// the list, so parsing and printing can go on without holding up other calls.
std::optional<std::string> PlayLists::RequestFields(std::int32_t cmd, const std::string& body) const {
    const gp::Descriptor* type = nullptr;
    {
        std::lock_guard lock(impl_->mutex);
        const auto it = impl_->rpcs.find(cmd);
        if (it == impl_->rpcs.end() || !it->second.request) return std::nullopt;
        type = it->second.request;
    }
    std::unique_ptr<gp::Message> request(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
    if (!request->ParseFromString(body)) return std::nullopt;
    gp::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    options.always_print_primitive_fields = true;
    options.always_print_enums_as_ints = true;
    std::string text;
    if (!gp::util::MessageToJsonString(*request, &text, options).ok()) return std::nullopt;
    return text;
}

namespace {

// A handler answering with the bytes of the next reply `next` takes from the lists, after
// sending that reply's pushes.
template <class Next>
auto BytesFrom(std::weak_ptr<PlayLists> weak, PushServer& push, Next next) {
    // The lists are held weakly, so a handler does not keep them alive; once they are gone it
    // answers with empty bytes. `push` is held by reference and must outlive the handler.
    return [weak, &push, next](const GameCall&) {
        auto owner = weak.lock();
        if (!owner) return std::string();
        auto answer = next(*owner);
        for (std::string& frame : answer->pushes) push.Send(std::move(frame));
        return std::move(answer->body);
    };
}

}  // namespace

// Both `servers.keep` and the returned pointer own the lists. Routes are registered only for keys
// that were loaded, which is why the handlers can count on getting an answer.
std::shared_ptr<PlayLists> RegisterPlayMode(FeatureServers& servers, const std::string& folder) {
    auto lists = std::make_shared<PlayLists>(folder);
    servers.keep.push_back(lists);
    PushServer& push = servers.push;
    std::weak_ptr<PlayLists> weak = lists;
    for (const std::int32_t cmd : lists->Commands())
        servers.gameApi.HandleRpc(cmd, BytesFrom(weak, push, [cmd](PlayLists& owner) { return owner.NextRpc(cmd); }));
    for (const std::string& form : lists->Forms()) {
        servers.gameApi.HandleForm(form, [weak, form, &push](const GameCall&) {
            auto owner = weak.lock();
            if (!owner) return ordered_json{{"ret", 1}};
            auto answer = owner->NextForm(form);
            for (std::string& frame : answer->pushes) push.Send(std::move(frame));
            // The text was dumped from a parsed object at loading, so it parses back to the same
            // object.
            return ordered_json::parse(answer->body);
        });
    }
    for (const std::string& path : lists->BareForms())
        servers.gameApi.HandleBareProto(path,
                                        BytesFrom(weak, push, [path](PlayLists& owner) { return owner.NextBare(path); }));
    return lists;
}

}  // namespace devserver
