#pragma once
// The play mode (`devserver --play DIR`): a played run's game replies come from a fixture
// set, a folder of reply lists, instead of the features' handlers. The devserver keeps
// only the sign-in ("account/check", "account/login", the CDNs, the push and chat
// channels) and each list's position; a route without a list keeps its feature's handler.
//
// Each `DIR/*.json` is one list, answered in order and wrapping round after its last:
//
//   {"cmd": 800004, "request": "SlotPlayRpcReq", "reply": "SlotPlayRpcRsp", "replies": [...]}
//   {"form": "mineShell/list/", "replies": [...]}
//   {"bare": "activity/get", "reply": "GetActivityDataRsp", "replies": [...]}
//
// A remote call's replies, and a bare-protobuf form's, are its reply message in
// protobuf's JSON form (`Head.Code` 0 filled in when an entry has no head); "request"
// names a remote call's request message, whose
// fields the record then shows. A form's replies are the objects the reply carries as
// "_d". An entry's "_push" (an array of objects) is sent on the push channel, frame by
// frame, when the entry is answered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct FeatureServers;
struct GameCall;

// The reply lists of one folder, by command and by form path.
class PlayLists {
public:
    // Throws std::runtime_error naming the file of a list it cannot read.
    explicit PlayLists(const std::string& folder);
    ~PlayLists();
    PlayLists(const PlayLists&) = delete;
    PlayLists& operator=(const PlayLists&) = delete;

    struct Answer {
        std::string body;                 // a reply message's bytes, or a form reply's JSON text
        std::vector<std::string> pushes;  // push frames to send with it
    };

    std::vector<std::int32_t> Commands() const;
    std::vector<std::string> Forms() const;
    std::vector<std::string> BareForms() const;
    // The next reply of the command's list; nothing when it has none.
    std::optional<Answer> NextRpc(std::int32_t cmd);
    std::optional<Answer> NextForm(const std::string& path);
    std::optional<Answer> NextBare(const std::string& path);
    // A remote call's request fields as a JSON object's text (every field, defaults too),
    // when the command's list names the request type and the bytes parse.
    std::optional<std::string> RequestFields(std::int32_t cmd, const std::string& body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Loads the folder's lists and registers their routes on the game API over the
// features' handlers (call it after RegisterFeatures).
std::shared_ptr<PlayLists> RegisterPlayMode(FeatureServers& servers, const std::string& folder);

}  // namespace devserver
