// The picture puzzle's paths: "pic/List/", "pic/take", "pic/reward/", "pic/send/",
// "pic/sendMessage/" and "pic/checkGuide/".
//
// The state comes from the fixture "activity/pic.json" (or the object posted to
// "/dev/pic/state", which replaces it): "picSource", "pic" and "friendSend" (nine counts
// each), "powPic" (universal pieces held), "picDownTime", "reward" (items),
// "isComplete", "rewardCount", "rewardLimit", "payExtra" {"reward", "limit", "price",
// "id"}, "platFriend", "changeList", "maxPicSet", "totalNum" (pieces acquired, listed
// only when present), "picGuide" (1: the first-time guide is due; answered once, then 0),
// "expire", "messages" (the message
// rows) and "pushes" ([{"afterCalls": n, "frame": {...}}]: each frame pushed once, right
// after the n-th call of these paths). It keeps the counts: a take is refused with
// 123000 while a slot not covered by a universal piece ("picMulti", 1-based slots joined
// by "_") is empty, or with more universal pieces than held; a take lowers the other
// slots' counts and completes the set (unless "takeComplete" is false). A reward is
// refused with 123001 before a take and with 123026 at the reward limit; it lowers every
// friend-sent count (not below 0), and with "isPay" "1" adds "payReward" while paid
// rewards are left (else 123027). A send is refused with 123004 when the slot is empty
// or holds only pieces from friends; a union donation (a "src" of "family") must answer a
// request of the union's (UnionDonations.h) and earns "fySendAddCtb" 5.
// "GET /dev/pic/state": the state as it stands; "GET /dev/pic/calls": the calls
// received, [{"path", "form": {...}}]; "POST /dev/pic/push": pushes the frame posted.
// The pieces a pushed frame's reward gives ("data" -> "reward" entries of type "piece",
// "param" the 1-based slot) are the player's from then on: added to "pic" and, when it is
// kept, to "totalNum", so the next list tells them; the rest of its reward is credited to
// the players whose push sessions receive it.

#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/FixtureState.h"
#include "tools/devserver/features/UnionDonations.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr int kSlots = 9;
constexpr int kNotEnough = 123000;
constexpr int kNotComplete = 123001;
constexpr int kSendRefused = 123004;
constexpr int kRewardOverMax = 123026;
constexpr int kNoPaidReward = 123027;
constexpr int kDonationContribution = 5;

json& Counts(json& board, const char* key) {
    if (!board.contains(key) || !board[key].is_array()) board[key] = json::array();
    while (board[key].size() < static_cast<std::size_t>(kSlots)) board[key].push_back(0);
    return board[key];
}

int ToInt(const std::string& text, int fallback = 0) {
    int value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The 0-based slots of "picMulti"; nullopt when an element is not a slot number.
std::optional<std::vector<int>> Universal(const std::string& text) {
    std::vector<int> slots;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        const int slot = ToInt(text.substr(start, end - start), 0);
        if (slot < 1 || slot > kSlots) return std::nullopt;
        slots.push_back(slot - 1);
        start = end + 1;
    }
    return slots;
}

int IntOf(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

void CreditPieces(const json& frame, json& board) {
    if (!frame.contains("data") || !frame["data"].is_object()) return;
    const json& data = frame["data"];
    if (!data.contains("reward") || !data["reward"].is_array()) return;
    for (const json& entry : data["reward"]) {
        if (!entry.is_object() || entry.value("type", "") != "piece") continue;
        const int slot = IntOf(entry, "param");
        const int num = IntOf(entry, "num");
        if (slot < 1 || slot > kSlots || num < 1) continue;
        json& pic = Counts(board, "pic");
        pic[slot - 1] = pic[slot - 1].get<int>() + num;
        if (board.contains("totalNum")) board["totalNum"] = IntOf(board, "totalNum") + num;
    }
}

json ListData(const json& board) {
    json data = json::object();
    for (const char* key : {"picSource", "pic", "friendSend", "picDownTime", "reward", "isComplete", "rewardCount",
                            "rewardLimit", "payExtra", "platFriend", "changeList", "maxPicSet", "totalNum"})
        if (board.contains(key)) data[key] = board[key];
    // The paid reward's offer, the friend kinds and the trade counts are in every list; a
    // board that names none has none.
    if (!data.contains("payExtra"))
        data["payExtra"] = {{"reward", json::array()}, {"limit", 0}, {"price", 0}, {"id", 0}};
    if (!data.contains("platFriend")) data["platFriend"] = "";
    if (!data.contains("changeList")) data["changeList"] = json::object();
    return data;
}

}  // namespace

void RegisterFeature_puzzle(FeatureServers& servers) {
    auto state = servers.Keep<FixtureState>("activity/pic.json");
    // The rest of a pushed reward is the receivers' once they take it, as the client adds it.
    state->onPush = [api = &servers.gameApi, push = &servers.push](const json& frame, json& board) {
        CreditPieces(frame, board);
        if (!frame.contains("data") || !frame["data"].is_object()) return;
        std::vector<Credit> credits;
        for (const Credit& credit : CreditsOf(frame["data"].value("reward", json::array())))
            if (credit.first != "piece") credits.push_back(credit);
        if (credits.empty()) return;
        std::set<std::int64_t> receivers;
        for (const PushServerSession& session : push->Sessions())
            if (session.open && session.loggedIn) receivers.insert(session.uid);
        for (const std::int64_t uid : receivers) CreditRewards(*api, uid, credits);
    };
    auto handle = [&servers, &state](const char* path, FixtureState::Answer answer) {
        FixtureState::HandleForm(servers, state, path, std::move(answer));
    };

    handle("pic/List/", [](const GameCall&, json& board) {
        return ordered_json{{"ret", 0}, {"data", ListData(board)}, {"expire", board.value("expire", 86400)}};
    });
    handle("pic/take", [](const GameCall& call, json& board) {
        const auto universal = Universal(call.Field("picMulti").value_or(""));
        if (!universal || static_cast<int>(universal->size()) > board.value("powPic", 0))
            return ordered_json{{"ret", kNotEnough}};
        json& pic = Counts(board, "pic");
        json& sent = Counts(board, "friendSend");
        std::vector<bool> covered(kSlots, false);
        for (int slot : *universal) covered[static_cast<std::size_t>(slot)] = true;
        for (int i = 0; i < kSlots; ++i)
            if (!covered[static_cast<std::size_t>(i)] && pic[i].get<int>() < 1) return ordered_json{{"ret", kNotEnough}};
        for (int i = 0; i < kSlots; ++i) {
            if (covered[static_cast<std::size_t>(i)]) continue;
            pic[i] = pic[i].get<int>() - 1;
            if (sent[i].get<int>() > 0) sent[i] = sent[i].get<int>() - 1;
        }
        board["powPic"] = board.value("powPic", 0) - static_cast<int>(universal->size());
        const bool complete = board.value("takeComplete", true);
        board["isComplete"] = complete ? 1 : 0;
        return ordered_json{{"ret", 0}, {"data", {{"isComplete", complete}}}};
    });
    const GameApi* api = &servers.gameApi;
    handle("pic/reward/", [api](const GameCall& call, json& board) {
        if (board.value("isComplete", 0) != 1) return ordered_json{{"ret", kNotComplete}};
        if (board.value("rewardCount", 0) >= board.value("rewardLimit", 0)) return ordered_json{{"ret", kRewardOverMax}};
        const bool paid = call.Field("isPay").value_or("0") == "1";
        json extra = board.contains("payExtra") ? board["payExtra"] : json::object();
        if (paid && extra.value("limit", 0) < 1) return ordered_json{{"ret", kNoPaidReward}};
        board["isComplete"] = 0;
        board["rewardCount"] = board.value("rewardCount", 0) + 1;
        json& sent = Counts(board, "friendSend");
        for (auto& n : sent) n = std::max(0, n.get<int>() - 1);
        ordered_json data{{"reward", board.contains("reward") ? board["reward"] : json::array()}};
        if (paid) {
            extra["limit"] = extra.value("limit", 0) - 1;
            board["payExtra"] = extra;
            data["payReward"] = {{"reward", extra.contains("reward") ? extra["reward"] : json::array()}};
            CreditRewards(*api, call.CallerUid(), CreditsOf(data["payReward"]["reward"]));
        }
        CreditRewards(*api, call.CallerUid(), CreditsOf(data["reward"]));
        return ordered_json{{"ret", 0}, {"data", std::move(data)}};
    });
    handle("pic/send/", [api](const GameCall& call, json& board) {
        const int id = ToInt(call.Field("id").value_or(""), 0);
        if (id < 1 || id > kSlots) return ordered_json{{"ret", kSendRefused}};
        json& pic = Counts(board, "pic");
        json& sent = Counts(board, "friendSend");
        const int owned = pic[id - 1].get<int>();
        if (owned < 1 || sent[id - 1].get<int>() >= owned) return ordered_json{{"ret", kSendRefused}};
        ordered_json reply{{"ret", 0}, {"data", {{std::to_string(id), 1}}}};
        if (call.Field("src").value_or("") == "family") {
            const int ret = CheckUnionDonation(*api, {call.CallerUid(), call.UidField("puid"), "piece", id,
                                                      call.Field("fysendMsgID").value_or("")});
            if (ret != 0) return ordered_json{{"ret", ret}};
            reply["fySendAddCtb"] = kDonationContribution;
        }
        pic[id - 1] = owned - 1;
        return reply;
    });
    handle("pic/sendMessage/", [](const GameCall&, json& board) {
        return ordered_json{{"ret", 0}, {"data", board.contains("messages") ? board["messages"] : json::array()}};
    });

    handle("pic/checkGuide/", [](const GameCall&, json& board) {
        const int due = board.value("picGuide", 0) == 1 ? 1 : 0;
        board["picGuide"] = 0;
        return ordered_json{{"ret", 0}, {"picGuide", due}};
    });

    FixtureState::HandleControls(servers, state, "pic");
}

}  // namespace devserver
