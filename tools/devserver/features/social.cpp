// The friend list and profiles: "userfriend/field/" answers with the fixture
// "social/userfriend_field.json" (read at each request, so a test or a person can
// change the list between refreshes; a fixture with a non-zero "ret" scripts a failure),
// or with a built-in list holding every wire key when there is none (with the boss raid's
// companion among the friends when the raid names one); a built-in friend
// who asks ("Vusk-Uid") gets the list without themselves, so two of them are friends. Transport and
// content faults are the game API's (Inject, Corrupt).
//
// "POST /dev/social/online" with {"uid": 1001, "type": "login"} pushes an "online"
// frame to every logged-in push session; the reply says how many got it.
//
// Web heads: "GET /cdn/heads/<name>.png" answers a small PNG (120 by 120 pixels, or
// the width and height of a name "<w>x<h>"); the built-in list's first friend has one.
//
// A fixture player's login (1001 to 1004) carries the name the friend list gives them.
//
// Profile cards: "profile/get" answers the player's own card, or with "searchUID" a card
// made up for that uid, its union the one the union handlers hold for the player; "profile/update" records its fields into the own card.
// Head frames: remote call 3700203 lists frame 1 (owned), frame 2 (worn) and frame 3
// (locked), the last two with their bundle names; 3700201 wears an owned frame and
// answers code 1 for a locked or unknown one.
//
// Shares, invitations and chat logs: "report/share" (a successful share's "type",
// "subType" and "subTypeSrc"), "userinvite/send" (the invited ids in "target") and
// "report/unity/" (a chat log: "type" "chat", "subType", "context", "puid") answer ret 0
// and are only recorded. Remote call 3700602 grants the platform bonus once per player: 500
// coins; a second claim answers code 1. Remote call 204004 binds the caller to a platform
// account (`LoginType` not guest, `AccessToken`) once: a player bound already, or an
// account another player holds, answers E_GAME_BIND_HAD_BIND_USER, a guest type or empty
// token E_GAME_BIND_FIELD_EMPTY; "GET /dev/social/binds" lists them
// ({"<uid>": {"LoginType": 1, "AccessToken": "..."}}).
//
// Share rewards: "share/check" (form "type") answers one reward of the type on the "fb"
// channel, 100 coins once; "share/reward" ("type", "channel") grants it once per player
// and type, and answers ret 1 after.
//
// Compensations: "function/compensateInfo" (form "id") answers the reward of compensation
// "1", 300 coins, and ret 1 for any other id; "function/compensate" ("id") grants it once
// per player, and answers ret 1 after or for an unknown id. What the bonus, the share
// rewards and the compensations grant joins the player's balances.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "cmd.pb.h"
#include "enum.pb.h"
#include "error.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/RaidCompanion.h"
#include "tools/devserver/features/UnionMembership.h"
#include "engine/Clock.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    out.append(body);
    PutBigEndian(out, Crc32(body));
}

// The PNG header chunks of an image of that size (what the client reads of a picture).
std::string HeadPicture(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.append("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IEND", {});
    return png;
}

std::pair<std::uint32_t, std::uint32_t> HeadSize(std::string_view name) {
    const auto x = name.find('x');
    std::uint32_t width = 0, height = 0;
    if (x != std::string_view::npos) {
        std::from_chars(name.data(), name.data() + x, width);
        std::from_chars(name.data() + x + 1, name.data() + name.size(), height);
    }
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return {120, 120};
    return {width, height};
}

// The fixture players' own names: what their logins and the friend list call them.
const char* FixtureName(std::int64_t uid) {
    switch (uid) {
        case 1001: return "Ada";
        case 1002: return "Bruno";
        case 1003: return "Chiara";
        case 1004: return "Dmitri";
        default: return nullptr;
    }
}

// Two platform friends (one also a union member), one union-only member and the
// player's invitation friend; server times are relative to the reply.
// A friend record holding every wire key.
ordered_json FriendRecord(std::int64_t uid, const std::string& name, const char* src) {
    return ordered_json{{"uid", uid},         {"name", name},          {"nickName", ""},
                        {"fbpic", ""},        {"cur_pic", uid % 10},   {"avatarFrame", 1},
                        {"sex", "m"},         {"star", 120 + uid % 7}, {"siteuid", ""},
                        {"frdSrc", src},      {"horoscope", 3},        {"familyName", ""},
                        {"icon", 0},          {"familyId", 0},         {"version", "1.2.3"},
                        {"online", 2},        {"lasttime", 0},         {"createtime", 0},
                        {"new", 0}};
}

ordered_json BuiltInFriendList(std::int64_t now, const std::string& cdn) {
    ordered_json data = ordered_json::object();
    auto a = FriendRecord(1001, FixtureName(1001), "1");
    a["siteuid"] = "fb-1001";
    a["fbpic"] = cdn + "/cdn/heads/1001.png";
    a["online"] = 1;
    a["lasttime"] = now - 120;
    a["createtime"] = now - 86400 * 40;
    data["1001"] = a;
    auto b = FriendRecord(1002, FixtureName(1002), "1|101");
    b["siteuid"] = "fb-1002";
    b["familyName"] = "Reef";
    b["icon"] = 4;
    b["familyId"] = 77;
    b["lasttime"] = now - 3 * 3600;
    data["1002"] = b;
    auto c = FriendRecord(1003, FixtureName(1003), "101");
    c["familyName"] = "Reef";
    c["icon"] = 4;
    c["familyId"] = 77;
    c["lasttime"] = now - 86400 * 40;
    data["1003"] = c;
    auto d = FriendRecord(1004, FixtureName(1004), "11");
    d["sex"] = "f";
    d["lasttime"] = now - 30;
    d["new"] = 1;
    data["1004"] = d;
    return ordered_json{{"ret", 0}, {"data", std::move(data)}};
}

// The raid's companion as a friend: not a platform friend (no star ranking passes it).
ordered_json CompanionRecord(const RaidCompanion& companion) {
    std::int64_t uid = 0;
    std::from_chars(companion.uid.data(), companion.uid.data() + companion.uid.size(), uid);
    ordered_json record = FriendRecord(uid, companion.name, "11");
    record["cur_pic"] = 1;
    record["star"] = 0;
    record["horoscope"] = 0;
    return record;
}

// What the profile and frame calls change, kept while the servers answer.
struct ProfileState {
    std::mutex mutex;
    ordered_json ownProfile{{"signature", ""}, {"sex", "f"}, {"constellation", 0}, {"platNum", ""}, {"star", 0}};
    struct Frame {
        pb::AvatarFrameStat stat;
        const char* color;
        const char* bundle;
    };
    std::map<std::int64_t, Frame> frames{{1, {pb::AvatarFrameStatOwned, "9B4217", ""}},
                                         {2, {pb::AvatarFrameStatUsing, "FFFFFF", "headframe_2"}},
                                         {3, {pb::AvatarFrameStatLocked, "3366CCFF", "headframe_3"}}};
};

// A card of the player `uid`: the union is the one the union handlers hold for them.
ordered_json CardReply(const GameApi& api, std::int64_t uid, const ordered_json& profile) {
    const std::optional<UnionOfPlayer> family = UnionOf(api, uid);
    return ordered_json{{"ret", 0},
                        {"rank", {{"local", 0}, {"world", 0}}},
                        {"family", {{"familyName", family ? family->name : ""}, {"icon", family ? family->icon : 0}}},
                        {"chatReportLimit", 3},
                        {"profile", profile}};
}

void RegisterProfile(FeatureServers& servers) {
    auto state = servers.Keep<ProfileState>();
    servers.gameApi.HandleForm("profile/get", [state, &api = servers.gameApi](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const auto search = call.Field("searchUID");
        if (!search) return CardReply(api, call.CallerUid(), state->ownProfile);
        std::int64_t uid = 0;
        std::from_chars(search->data(), search->data() + search->size(), uid);
        return CardReply(api, uid, ordered_json{{"signature", "Hello from " + *search},
                                      {"sex", uid % 2 == 0 ? "f" : "m"},
                                      {"constellation", uid % 12},
                                      {"platNum", ""},
                                      {"star", 100 + uid % 50}});
    });
    servers.gameApi.HandleForm("profile/update", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        for (const char* name : {"sex", "signature", "address", "platNum"})
            if (auto value = call.Field(name)) state->ownProfile[name] = *value;
        if (auto value = call.Field("constellation")) {
            int constellation = 0;
            std::from_chars(value->data(), value->data() + value->size(), constellation);
            state->ownProfile["constellation"] = constellation;
        }
        return ordered_json{{"ret", 0}};
    });
    servers.gameApi.HandleRpc(pb::CMD_AVATAR_FRAME_LIST_REQ, [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        pb::AvatarFrameListRsp rsp;
        rsp.mutable_head()->set_code(0);
        for (const auto& [id, frame] : state->frames) {
            pb::AvatarFrameConfigItem& item = (*rsp.mutable_config())[id];
            item.set_avatarid(id);
            item.set_stat(frame.stat);
            item.set_onlinesec(0);
            item.set_starnumcolor(frame.color);
            item.set_bundlename(frame.bundle);
        }
        return rsp.SerializeAsString();
    });
    servers.gameApi.HandleRpc(pb::CMD_AVATAR_FRAME_USE_REQ, [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        pb::AvatarFrameUseReq request;
        pb::AvatarFrameUseRsp rsp;
        auto wanted = request.ParseFromString(call.body) ? state->frames.find(request.frameid()) : state->frames.end();
        if (wanted == state->frames.end() || wanted->second.stat == pb::AvatarFrameStatLocked) {
            rsp.mutable_head()->set_code(1);
            rsp.mutable_head()->set_msg("frame not owned");
            return rsp.SerializeAsString();
        }
        for (auto& [id, frame] : state->frames)
            if (frame.stat == pb::AvatarFrameStatUsing) frame.stat = pb::AvatarFrameStatOwned;
        wanted->second.stat = pb::AvatarFrameStatUsing;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
}

}  // namespace

namespace {

void RegisterShares(FeatureServers& servers) {
    for (const char* path : {"report/share", "userinvite/send", "report/unity/"})
        servers.gameApi.HandleForm(path, [](const GameCall&) { return ordered_json{{"ret", 0}}; });
    struct BonusState {
        std::mutex mutex;
        std::map<std::string, bool> claimed;  // by session key
    };
    auto state = servers.Keep<BonusState>();
    GameApi& api = servers.gameApi;
    servers.gameApi.HandleRpc(pb::CMD_NEW_USER_BIND_REWARD_REQ, [state, &api](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        pb::NewUserGuideBindRewardRsp rsp;
        bool& claimed = state->claimed[call.Field("uid").value_or(call.Header("uid"))];
        if (claimed) {
            rsp.mutable_head()->set_code(1);
            rsp.mutable_head()->set_msg("bonus claimed already");
            return rsp.SerializeAsString();
        }
        claimed = true;
        rsp.mutable_head()->set_code(0);
        auto* coins = rsp.mutable_reward()->add_amount();
        coins->set_type("coin");
        coins->set_num(500);
        CreditRewards(api, call.CallerUid(), {{"money", 500}});
        return rsp.SerializeAsString();
    });

    // Binding a guest to a platform account, once: a player bound already, or a platform
    // account another player holds, is refused.
    struct BindState {
        std::mutex mutex;
        std::map<std::int64_t, std::pair<int, std::string>> bound;  // by player: login type, token
    };
    auto binds = servers.Keep<BindState>();
    servers.gameApi.HandleRpc(pb::CMD_ACCOUNT_BIND_REQ, [binds](const GameCall& call) {
        pb::GameBindReq req;
        pb::GameBindRsp rsp;
        if (!req.ParseFromString(call.body) || req.accesstoken().empty() || req.logintype() == pb::LoginTypeGuest) {
            rsp.mutable_head()->set_code(pb::E_GAME_BIND_FIELD_EMPTY);
            return rsp.SerializeAsString();
        }
        const std::pair<int, std::string> account{static_cast<int>(req.logintype()), req.accesstoken()};
        std::lock_guard lock(binds->mutex);
        const bool taken = std::ranges::any_of(binds->bound, [&](const auto& entry) { return entry.second == account; });
        if (binds->bound.contains(call.CallerUid()) || taken) {
            rsp.mutable_head()->set_code(pb::E_GAME_BIND_HAD_BIND_USER);
            return rsp.SerializeAsString();
        }
        binds->bound[call.CallerUid()] = account;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    servers.server.Handle("GET", "/dev/social/binds", [binds](const Request&) {
        std::lock_guard lock(binds->mutex);
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [uid, account] : binds->bound)
            out[std::to_string(uid)] = {{"LoginType", account.first}, {"AccessToken", account.second}};
        return Response::Text(200, out.dump());
    });

    struct ShareRewardState {
        std::mutex mutex;
        std::map<std::pair<std::int64_t, std::string>, int> taken;  // by player and type
    };
    auto shares = servers.Keep<ShareRewardState>();
    const ordered_json coins = ordered_json::array({{{"type", "money"}, {"num", 100}}});
    servers.gameApi.HandleForm("share/check", [shares, coins](const GameCall& call) {
        std::lock_guard lock(shares->mutex);
        const std::string type(call.Field("type").value_or(""));
        const int taken = shares->taken[{call.CallerUid(), type}];
        ordered_json cfg{{"name", type}, {"rewardLimit", 1}, {"rewardList", coins}, {"channel", "fb"}};
        return ordered_json{{"ret", 0}, {"data", ordered_json::array({{{"rewardCount", taken}, {"cfg", cfg}}})}};
    });
    servers.gameApi.HandleForm("share/reward", [shares, coins, &api](const GameCall& call) {
        std::lock_guard lock(shares->mutex);
        int& taken = shares->taken[{call.CallerUid(), std::string(call.Field("type").value_or(""))}];
        if (taken >= 1) return ordered_json{{"ret", 1}, {"msg", "share reward taken already"}};
        ++taken;
        CreditRewards(api, call.CallerUid(), CreditsOf(coins));
        return ordered_json{{"ret", 0}, {"data", {{"reward", coins}}}};
    });

    auto compensated = servers.Keep<ShareRewardState>();  // by player and compensation id
    const ordered_json compensation = ordered_json::array({{{"type", "money"}, {"num", 300}}});
    servers.gameApi.HandleForm("function/compensateInfo", [compensation](const GameCall& call) {
        if (call.Field("id").value_or("") != "1") return ordered_json{{"ret", 1}, {"msg", "no such compensation"}};
        return ordered_json{{"ret", 0}, {"data", {{"reward", compensation}}}};
    });
    servers.gameApi.HandleForm("function/compensate", [compensated, compensation, &api](const GameCall& call) {
        const std::string id(call.Field("id").value_or(""));
        if (id != "1") return ordered_json{{"ret", 1}, {"msg", "no such compensation"}};
        std::lock_guard lock(compensated->mutex);
        int& taken = compensated->taken[{call.CallerUid(), id}];
        if (taken >= 1) return ordered_json{{"ret", 1}, {"msg", "compensation taken already"}};
        ++taken;
        CreditRewards(api, call.CallerUid(), CreditsOf(compensation));
        return ordered_json{{"ret", 0}, {"data", {{"reward", compensation}}}};
    });
}

}  // namespace

void RegisterFeature_social(FeatureServers& servers) {
    Server& server = servers.server;
    // A fixture player's login carries the player's own name, not a guest's.
    if (servers.login)
        servers.login->OnLogin([](std::int64_t uid, pb::AccountLoginRsp& reply) {
            if (const char* name = FixtureName(uid)) reply.mutable_profile()->mutable_info()->set_name(name);
        });
    servers.gameApi.HandleForm("userfriend/field/", [&server, &api = servers.gameApi](const GameCall& call) {
        if (auto text = server.ReadFixture("social/userfriend_field.json")) {
            auto reply = ordered_json::parse(*text, nullptr, false);
            if (!reply.is_discarded()) return reply;
        }
        ordered_json list = BuiltInFriendList(server.clock().UtcNowMicros() / 1'000'000, server.BaseUrl());
        // The raid's companion is everyone's friend; its damage rows read its name here.
        if (const std::optional<RaidCompanion> companion = RaidCompanionOf(api, server))
            list["data"][companion->uid] = CompanionRecord(*companion);
        if (const std::string caller = call.Header("Vusk-Uid"); !caller.empty()) list["data"].erase(caller);
        return list;
    });

    server.Handle("GET", "/cdn/heads/*", [](const Request& request) {
        std::string_view name = request.path;
        name.remove_prefix(std::min(name.size(), std::string_view("/cdn/heads/").size()));
        if (!name.ends_with(".png")) return Response::Text(404, "not a head picture");
        name.remove_suffix(4);
        const auto [width, height] = HeadSize(name);
        return Response::Bytes(HeadPicture(width, height), "image/png");
    });

    PushServer& push = servers.push;
    server.Handle("POST", "/dev/social/online", [&push](const Request& request) {
        const auto body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("uid")) return Response::Text(400, "want {\"uid\": n, \"type\": t}");
        ordered_json frame{{"msgType", "online"}, {"uid", body["uid"]}, {"type", body.value("type", "login")}};
        const std::size_t sent = push.Send(frame.dump());
        return Response::Text(200, std::to_string(sent));
    });

    RegisterProfile(servers);
    RegisterShares(servers);
}

}  // namespace devserver
