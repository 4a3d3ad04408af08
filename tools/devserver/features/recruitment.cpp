// Recruitment's server side (form posts with JSON replies).
//
// The cards come from the fixture "activity/recruitment.json" (or the object posted to
// "/dev/recruitment/state", which replaces it): "data" (the cards {"type", "fUid",
// "status", "value"}), "activeStar" and "push" (the fixture friend's push). "action/detail/"
// with the id "recruitment" answers {"ret": 0, "data": cards, "activeStar": n}.
// "recruitment/sure" ("fUid") turns that recruit's card from newly recruited (1) to
// working (2), refused with 146203 when the card is not newly recruited (146202 when no
// card holds the uid); "recruitment/unActive" ("fUid") empties the recruit's card,
// refused with 146202 when no card holds the uid. Both answer their code alone: the
// client turns its own card. "POST /dev/recruitment/push" (an
// object: its members replace the fixture push's; an empty body sends it as it stands)
// fills the named role's empty card as newly recruited and pushes the frame with
// "msgType" "recruitment". With "tourPassed" set, logins mark the recruitment guide (41)
// as finished, so the window opens without its tour. "GET /dev/recruitment/state": the cards; "GET
// /dev/recruitment/calls": the calls received, [{"path": ..., "fUid": ...}]. "GET
// /cdn/img/changeLog/FBBtn_Invite.png" (the invite button's picture, named by the language
// CDN's "CdnImageUrl" key "FBBtn.Invite"): a 1 x 1 picture.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/features/TinyPng.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kNotFound = 146202;
constexpr int kNotNew = 146203;
constexpr std::uint64_t kTourMark = std::uint64_t{1} << (41 - 1);  // the recruitment guide

struct RecruitmentState {
    std::mutex mutex;
    std::optional<ordered_json> cards;  // the fixture or the posted object
    ordered_json calls = ordered_json::array();
};

ordered_json& Cards(RecruitmentState& state, const Server& server) {
    if (!state.cards) {
        state.cards = FixtureObject<ordered_json>(server, "activity/recruitment.json");
        if (!state.cards->contains("data") || !(*state.cards)["data"].is_array()) (*state.cards)["data"] = ordered_json::array();
    }
    return *state.cards;
}

ordered_json* CardOf(ordered_json& cards, const char* key, std::int64_t value) {
    for (ordered_json& card : cards["data"])
        if (card.value(key, std::int64_t{0}) == value) return &card;
    return nullptr;
}

// The posted recruit; anything but a decimal id (the client sends -1 for an empty card)
// names nobody.
std::int64_t RecruitUid(const GameCall& call) {
    const std::string text = call.Field("fUid").value_or("");
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return 0;
    return std::stoll(text);
}

void Record(RecruitmentState& state, const GameCall& call) { RecordCall(state.calls, call, {"id", "fUid"}); }

}  // namespace

void RegisterFeature_recruitment(FeatureServers& servers) {
    auto state = servers.Keep<RecruitmentState>();
    Server& server = servers.server;
    PushServer& push = servers.push;

    if (servers.login)
        servers.login->OnLogin([&server, state](std::int64_t, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            if (Cards(*state, server).value("tourPassed", false))
                reply.mutable_guide()->set_guidemark(reply.guide().guidemark() | kTourMark);
        });
    servers.gameApi.ShareForm("action/detail/", [&server, state](const GameCall& call) -> std::optional<ordered_json> {
        if (call.Field("id").value_or("") != "recruitment") return std::nullopt;
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        ordered_json& cards = Cards(*state, server);
        return ordered_json{{"ret", 0}, {"data", cards["data"]}, {"activeStar", cards.value("activeStar", 0)}};
    });
    servers.gameApi.HandleForm("recruitment/sure", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        const std::int64_t uid = RecruitUid(call);
        ordered_json* card = uid < 1 ? nullptr : CardOf(Cards(*state, server), "fUid", uid);
        if (!card) return ordered_json{{"ret", kNotFound}};
        if ((*card).value("status", 0) != 1) return ordered_json{{"ret", kNotNew}};
        (*card)["status"] = 2;
        return ordered_json{{"ret", 0}};
    });
    servers.gameApi.HandleForm("recruitment/unActive", [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Record(*state, call);
        const std::int64_t uid = RecruitUid(call);
        ordered_json* card = uid < 1 ? nullptr : CardOf(Cards(*state, server), "fUid", uid);
        if (!card) return ordered_json{{"ret", kNotFound}};
        (*card)["fUid"] = 0;
        (*card)["status"] = 0;
        return ordered_json{{"ret", 0}};
    });
    HandleStatePost<ordered_json>(server, "recruitment", state, "want a cards object", [](auto& state, ordered_json parsed) {
        state.cards = std::move(parsed);
        if (!state.cards->contains("data") || !(*state.cards)["data"].is_array()) (*state.cards)["data"] = ordered_json::array();
    });
    server.Handle("POST", "/dev/recruitment/push", [&server, &push, state](const Request& request) {
        ordered_json posted = request.body.empty() ? ordered_json::object() : ordered_json::parse(request.body, nullptr, false);
        if (!posted.is_object()) return Response::Text(400, "want a push object");
        ordered_json frame;
        {
            std::lock_guard lock(state->mutex);
            ordered_json& cards = Cards(*state, server);
            frame = cards.value("push", ordered_json::object());
            for (auto& [key, value] : posted.items()) frame[key] = value;
            if (ordered_json* card = CardOf(cards, "type", frame.value("type", 0)); card && card->value("fUid", 0) < 1) {
                (*card)["fUid"] = frame.value("fUid", 0);
                (*card)["status"] = 1;
            }
        }
        frame["msgType"] = "recruitment";
        return Response::Text(200, std::to_string(push.Send(frame.dump())));
    });
    HandleStateGet(server, "recruitment", state, [&server](auto& state) { return Cards(state, server); });
    server.Handle("GET", "/cdn/img/changeLog/FBBtn_Invite.png",
                  [](const Request&) { return Response::Bytes(TinyPng(), "image/png"); });
    HandleCallsGet(server, "recruitment", state);
}

}  // namespace devserver
