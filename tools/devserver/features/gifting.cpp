// Free spins between friends.
//
// "userfriend/listNew/" answers a bare UserfriendListRsp: the day's counters ("cur",
// "max") and one entry per friend with its status bits (1 sent, 2 received, 4 claimed).
// The list starts as the fixture "social/userfriend_list.json" ({"cur", "max", "list":
// [{"uid", "star", "status"}]}) or, without one, as a built-in list for the built-in
// friends of social.cpp (1001 has sent a spin, 1003 has sent one and was sent one back,
// 1004's spin is claimed). That list is every player's, but a player given a list of its
// own (by "Vusk-Uid") answers from that one, with its own energy: a spin one such player
// sends another marks the sender's entry received in the other's list.
// "userfriend/send/" ("puid": ids joined by ",") sets the sent bit of each listed id and
// answers {"ret": 0}. "userfriend/get/" claims each listed id whose spin waits, while
// the day's claims last: {"ret": 0, "tili": energy} for one id (ret 1 when nothing was
// claimed), and for several ids also "succ", the claimed ids joined by ",".
//
// - "POST /dev/gifts/list" {"ret", "cur", "max", "list"}: replaces the list (with "uid":
//   that player's own list, and "tili" its energy, 100 unless given).
// - "POST /dev/gifts/ret" {"path", "ret", "times", "omitTili", "succ"}: the next replies of
//   the path answer that code, leave "tili" out, or carry that "succ" text as it is.
// - "POST /dev/gifts/reset": back to the fixture or the built-in list, no player's own.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

struct Scripted {
    int ret = 0;
    bool omitTili = false;
    std::optional<std::string> succ;
};

// One list with its day's counters and the energy its claims add to.
struct GiftBook {
    int ret = 0;
    int cur = 0;
    int max = 50;
    std::int64_t energy = 100;
    struct Entry {
        std::int64_t uid;
        int star;
        int status;
    };
    std::vector<Entry> list;

    void Load(const nlohmann::json& body) {
        ret = body.value("ret", 0);
        cur = body.value("cur", 0);
        max = body.value("max", 50);
        list.clear();
        if (body.contains("list") && body["list"].is_array())
            for (const auto& item : body["list"])
                if (item.is_object())
                    list.push_back({item.value("uid", std::int64_t{0}), item.value("star", 0), item.value("status", 0)});
    }
    Entry* Find(std::int64_t uid) {
        for (auto& entry : list)
            if (entry.uid == uid) return &entry;
        return nullptr;
    }
};

struct GiftState {
    std::mutex mutex;
    GiftBook shared;
    std::map<std::int64_t, GiftBook> own;  // players with a list of their own
    std::map<std::string, std::deque<Scripted>, std::less<>> scripted;

    void Reset(const Server& server) {
        scripted.clear();
        own.clear();
        shared = {};
        if (auto text = server.ReadFixture("social/userfriend_list.json")) {
            const auto body = nlohmann::json::parse(*text, nullptr, false);
            if (body.is_object()) {
                shared.Load(body);
                return;
            }
        }
        shared.list = {{1001, 125, 2}, {1002, 0, 0}, {1003, 127, 3}, {1004, 0, 6}};
    }
    Scripted Take(std::string_view path) {
        auto it = scripted.find(path);
        if (it == scripted.end() || it->second.empty()) return {};
        Scripted next = it->second.front();
        it->second.pop_front();
        return next;
    }
    GiftBook& BookOf(std::int64_t caller) {
        auto it = own.find(caller);
        return it == own.end() ? shared : it->second;
    }
};

std::int64_t Caller(const GameCall& call) {
    const std::string uid = call.Header("Vusk-Uid");
    std::int64_t value = 0;
    std::from_chars(uid.data(), uid.data() + uid.size(), value);
    return value;
}

std::vector<std::int64_t> Uids(const std::string& text) {
    std::vector<std::int64_t> uids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto piece = std::string_view(text).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::int64_t uid = 0;
        if (std::from_chars(piece.data(), piece.data() + piece.size(), uid).ec == std::errc() && !piece.empty())
            uids.push_back(uid);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return uids;
}

}  // namespace

void RegisterFeature_gifting(FeatureServers& servers) {
    auto state = servers.Keep<GiftState>();
    Server* server = &servers.server;
    state->Reset(*server);

    servers.gameApi.HandleBareProto("userfriend/listNew/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const GiftBook& book = state->BookOf(Caller(call));
        pb::UserfriendListRsp rsp;
        rsp.set_ret(book.ret);
        rsp.set_free(0);
        rsp.set_cur(book.cur);
        rsp.set_max(book.max);
        rsp.set_expire(0);
        for (const auto& entry : book.list) {
            pb::UserfriendItemRsp* item = rsp.add_list();
            item->set_uid(entry.uid);
            item->set_issubscribed(0);
            item->set_star(entry.star);
            item->set_status(entry.status);
        }
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleForm("userfriend/send/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const Scripted script = state->Take("userfriend/send/");
        if (script.ret != 0) return ordered_json{{"ret", script.ret}};
        const std::int64_t caller = Caller(call);
        GiftBook& book = state->BookOf(caller);
        for (std::int64_t uid : Uids(call.Field("puid").value_or(""))) {
            if (auto* entry = book.Find(uid)) entry->status |= 1;
            // A friend with a list of its own receives the spin there.
            auto friendBook = state->own.find(uid);
            if (caller == 0 || uid == caller || friendBook == state->own.end()) continue;
            GiftBook::Entry* back = friendBook->second.Find(caller);
            if (!back) back = &friendBook->second.list.emplace_back(GiftBook::Entry{caller, 0, 0});
            back->status |= 2;
        }
        return ordered_json{{"ret", 0}};
    });
    servers.gameApi.HandleForm("userfriend/get/", [state, api = &servers.gameApi](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const Scripted script = state->Take("userfriend/get/");
        if (script.ret != 0) return ordered_json{{"ret", script.ret}};
        GiftBook& book = state->BookOf(Caller(call));
        auto uids = Uids(call.Field("puid").value_or(""));
        const bool several = uids.size() > 1;
        if (script.succ) {
            // A scripted "succ" names what the server claims (of the ids asked for); its
            // other pieces stay in the reply's text only.
            const auto named = Uids(*script.succ);
            std::erase_if(uids, [&](std::int64_t uid) { return std::find(named.begin(), named.end(), uid) == named.end(); });
        }
        std::string succ;
        int claimed = 0;
        for (std::int64_t uid : uids) {
            auto* entry = book.Find(uid);
            if (!entry || (entry->status & 6) != 2 || book.cur >= book.max) continue;
            entry->status |= 4;
            ++book.cur;
            ++book.energy;
            ++claimed;
            if (!succ.empty()) succ += ',';
            succ += std::to_string(uid);
        }
        if (!several && claimed == 0) return ordered_json{{"ret", 1}};
        ordered_json reply{{"ret", 0}};
        // A player the balances know claims onto the energy they hold, which the reply's
        // total then is.
        std::int64_t energy = book.energy;
        if (const auto held = HeldOf(*api, Caller(call), "tili")) {
            energy = *held + claimed;
            BalanceNote note;
            note.energy = energy;
            NoteBalances(*api, Caller(call), note);
        }
        if (!script.omitTili) reply["tili"] = energy;
        if (several) reply["succ"] = script.succ.value_or(succ);
        return reply;
    });

    servers.server.Handle("POST", "/dev/gifts/list", [state](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object())
            return Response::Text(400, "want {\"uid\", \"tili\", \"cur\", \"max\", \"list\": [{\"uid\", \"star\", \"status\"}]}");
        std::lock_guard lock(state->mutex);
        GiftBook* book = &state->shared;
        if (body.contains("uid")) {
            book = &state->own[body.value("uid", std::int64_t{0})];
            book->energy = body.value("tili", std::int64_t{100});
        }
        book->Load(body);
        return Response::Text(200, std::to_string(book->list.size()));
    });
    servers.server.Handle("POST", "/dev/gifts/ret", [state](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path"))
            return Response::Text(400, "want {\"path\", \"ret\", \"times\", \"omitTili\", \"succ\"}");
        std::lock_guard lock(state->mutex);
        Scripted next;
        next.ret = body.value("ret", 0);
        next.omitTili = body.value("omitTili", false);
        if (body.contains("succ") && body["succ"].is_string()) next.succ = body["succ"].get<std::string>();
        auto& queue = state->scripted[body.value("path", std::string())];
        for (int i = 0; i < body.value("times", 1); ++i) queue.push_back(next);
        return Response::Text(200, std::to_string(queue.size()));
    });
    servers.server.Handle("POST", "/dev/gifts/reset", [state, server](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Reset(*server);
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
