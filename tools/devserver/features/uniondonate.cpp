// The union's donation requests. Each player of the union has five kinds ("piece",
// "baby", "fruit", "minePiece", "guard"), each allowing 3 requests; what members give
// waits for the requester's next "family/secondInfo" (union.cpp asks here for its
// "sendInfoList"), which reports it once.
//
// - "family/sendReport" (type, param): issues a request of the caller: {"ret": 0,
//   "msgId", "time"} (server seconds at which it expires, a day on). An unknown type is
//   refused with 120142, a kind whose requests are used up with 120029.
// - Donation sends with "src" "family" ("tradeSystem/send" in trade.cpp, "guardCard/send"
//   in card.cpp, "pic/send/" in puzzle.cpp, "slingshot/send/" here) pass
//   CheckUnionDonation (UnionDonations.h) and earn "fySendAddCtb" 5. "slingshot/send/"
//   (target, picId, src, fysendMsgID) carries it under "data" and answers {"ret": 0} to a
//   send of another source.
// - "POST /dev/uniondonate/set" {"uid", "mode", "max", "send"} edits a player's kind;
//   {"validSeconds": n} the life of the next requests.
// - "POST /dev/uniondonate/request" {"uid", "mode", "subKey"} (and "msgId", any text, to
//   name it): issues a request as "family/sendReport" would ({"msgId", "time"}), for
//   tests of the sends. Issued ids count from 500.
// - "POST /dev/uniondonate/ret" {"path", "ret", "times"}: the next replies of the path.
// - "GET /dev/uniondonate/requests": [{"msgId", "uid", "mode", "subKey", "time", "given"}].

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/PerGameApi.h"
#include "tools/devserver/features/UnionDonations.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kParams = 120142;
constexpr int kRequestLimit = 120029;
constexpr int kReceived = 120168;
constexpr int kExpired = 120169;
constexpr int kNotFound = 120170;
constexpr int kContribution = 5;
constexpr const char* kModes[] = {"piece", "baby", "fruit", "minePiece", "guard"};

struct Kind {
    int max = 3;
    int send = 0;
    std::vector<std::pair<std::int64_t, int>> received;  // donor, sub key; until reported
};

struct Issued {
    std::int64_t requester = 0;
    std::string mode;
    int subKey = 0;
    std::int64_t expire = 0;
    bool given = false;
};

struct Book {
    explicit Book(const Server& s) : server(s) {}
    const Server& server;
    std::mutex mutex;
    int nextId = 500;
    std::int64_t validSeconds = 86400;
    std::map<std::string, Issued> requests;  // by "msgId" as text
    std::map<std::int64_t, std::vector<std::pair<std::string, Kind>>> players;
    std::map<std::string, std::deque<int>> scripted;

    std::int64_t Now() const { return server.clock().UtcNowMicros() / 1000000; }
    Kind* KindOf(std::int64_t uid, const std::string& mode) {
        auto& kinds = players[uid];
        if (kinds.empty())
            for (const char* m : kModes) kinds.emplace_back(m, Kind{});
        for (auto& [name, kind] : kinds)
            if (name == mode) return &kind;
        return nullptr;
    }
    int Take(const std::string& path) {
        auto& queue = scripted[path];
        if (queue.empty()) return 0;
        const int ret = queue.front();
        queue.pop_front();
        return ret;
    }
    // (code, id, expiry); `named` gives the id a test chose.
    std::tuple<int, int, std::int64_t> Issue(std::int64_t uid, const std::string& mode, int subKey, const std::string& named = {}) {
        Kind* kind = KindOf(uid, mode);
        if (!kind) return {kParams, 0, 0};
        if (kind->send >= kind->max) return {kRequestLimit, 0, 0};
        ++kind->send;
        const int id = named.empty() ? nextId++ : 0;
        const std::string key = named.empty() ? std::to_string(id) : named;
        requests[key] = Issued{uid, mode, subKey, Now() + validSeconds, false};
        return {0, id, requests[key].expire};
    }
};

std::shared_ptr<Book> BookOf(const GameApi& api) { return PerGameApi<Book>::Of(api); }

int IntOf(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}
int Field(const GameCall& call, const char* name) { return IntOf(call.Field(name).value_or("")); }

// A send of a slingshot picture ("target" the friend, "picId" the kind); only the
// union's are checked.
ordered_json OwnGift(const GameApi& api, Book& book, const GameCall& call, const char* mode, const char* path) {
    {
        std::lock_guard lock(book.mutex);
        if (const int ret = book.Take(path); ret != 0) return ordered_json{{"ret", ret}};
    }
    if (call.Field("src").value_or("") != "family") return ordered_json{{"ret", 0}};
    const int ret = CheckUnionDonation(api, {call.CallerUid(), Field(call, "target"), mode, Field(call, "picId"),
                                             call.Field("fysendMsgID").value_or("")});
    if (ret != 0) return ordered_json{{"ret", ret}};
    return ordered_json{{"ret", 0}, {"data", {{"fySendAddCtb", kContribution}}}};
}

}  // namespace

int CheckUnionDonation(const GameApi& api, const UnionDonationSend& send, bool record) {
    const auto book = BookOf(api);
    if (!book) return 0;
    std::lock_guard lock(book->mutex);
    auto it = book->requests.find(send.msgId);
    if (it == book->requests.end() || it->second.requester != send.fuid) return kNotFound;
    Issued& request = it->second;
    if (book->Now() >= request.expire) return kExpired;
    if (request.given) return kReceived;
    if (request.mode != send.mode || request.subKey != send.subKey) return kParams;
    if (!record) return 0;
    request.given = true;
    if (Kind* kind = book->KindOf(request.requester, request.mode)) kind->received.emplace_back(send.donor, request.subKey);
    return 0;
}

bool FillUnionDonations(const GameApi& api, std::int64_t uid, pb::FamilySecondInfoRsp& rsp) {
    const auto book = BookOf(api);
    if (!book) return false;
    std::lock_guard lock(book->mutex);
    book->KindOf(uid, kModes[0]);
    for (auto& [mode, kind] : book->players[uid]) {
        auto* entry = rsp.add_sendinfolist();
        entry->set_mode(mode);
        entry->set_max(static_cast<std::uint32_t>(kind.max));
        entry->set_send(static_cast<std::uint32_t>(kind.send));
        for (const auto& [donor, subKey] : kind.received) {
            auto* item = entry->add_infolist();
            item->set_senduid(donor);
            item->set_id(subKey);
        }
        kind.received.clear();
    }
    return true;
}

void RegisterFeature_uniondonate(FeatureServers& servers) {
    auto book = servers.Keep<Book>(servers.server);
    PerGameApi<Book>::Set(servers.gameApi, book);
    GameApi& api = servers.gameApi;
    Book* b = book.get();

    api.HandleForm("family/sendReport", [b](const GameCall& call) {
        std::lock_guard lock(b->mutex);
        if (const int ret = b->Take("family/sendReport"); ret != 0) return ordered_json{{"ret", ret}};
        const auto [ret, id, expire] =
            b->Issue(call.CallerUid(), call.Field("type").value_or(""), Field(call, "param"));
        if (ret != 0) return ordered_json{{"ret", ret}};
        return ordered_json{{"ret", 0}, {"msgId", id}, {"time", expire}};
    });
    const GameApi* shared = &api;
    api.HandleForm("slingshot/send/",
                   [shared, b](const GameCall& call) { return OwnGift(*shared, *b, call, "baby", "slingshot/send/"); });

    servers.server.Handle("POST", "/dev/uniondonate/set", [b](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"uid\", \"mode\", \"max\", \"send\"} or {\"validSeconds\"}");
        std::lock_guard lock(b->mutex);
        if (body.contains("validSeconds")) b->validSeconds = body.value("validSeconds", std::int64_t{86400});
        if (body.contains("uid")) {
            Kind* kind = b->KindOf(body.value("uid", std::int64_t{0}), body.value("mode", std::string()));
            if (!kind) return Response::Text(400, "unknown mode");
            kind->max = body.value("max", kind->max);
            kind->send = body.value("send", kind->send);
        }
        return Response::Text(200, "ok");
    });
    servers.server.Handle("POST", "/dev/uniondonate/request", [b](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"uid\", \"mode\", \"subKey\"}");
        std::lock_guard lock(b->mutex);
        const std::string named = body.value("msgId", std::string());
        const auto [ret, id, expire] =
            b->Issue(body.value("uid", std::int64_t{0}), body.value("mode", std::string()), body.value("subKey", 0), named);
        if (ret != 0) return Response::Text(409, std::to_string(ret));
        return Response::Text(200, ordered_json{{"msgId", named.empty() ? std::to_string(id) : named}, {"time", expire}}.dump());
    });
    servers.server.Handle("POST", "/dev/uniondonate/ret", [b](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path")) return Response::Text(400, "want {\"path\", \"ret\", \"times\"}");
        std::lock_guard lock(b->mutex);
        auto& queue = b->scripted[body.value("path", std::string())];
        for (int i = 0; i < body.value("times", 1); ++i) queue.push_back(body.value("ret", 0));
        return Response::Text(200, std::to_string(queue.size()));
    });
    servers.server.Handle("GET", "/dev/uniondonate/requests", [b](const Request&) {
        std::lock_guard lock(b->mutex);
        ordered_json out = ordered_json::array();
        for (const auto& [id, r] : b->requests)
            out.push_back({{"msgId", id}, {"uid", r.requester}, {"mode", r.mode}, {"subKey", r.subKey}, {"time", r.expire},
                           {"given", r.given}});
        return Response::Text(200, out.dump());
    });
}

}  // namespace devserver
