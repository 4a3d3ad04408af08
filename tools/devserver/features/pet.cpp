// The pets' remote calls, on a small pet state the server keeps per player (by
// "Vusk-Uid"): the pets with their mana on the server's clock, the carried pets, the
// free-heart pool, the player's hearts and pet experience, and trial end times. It
// refuses with the pet error codes what the game server would refuse, whatever the
// client believed.
//
// A new player has: 1 gold fish (owned, raids, 1 of 5 mana, a point every 600 s and then
// every 1200 s), 2 electric eel (owned, attacks, mana full, carried in slot 0), 3 turtle
// (on trial for an hour), 4 octopus (locked, island 5), 5 starfish (owned, passive,
// level 1 of 5) and 6 shark (locked, guard cards); 3 free hearts of 3 refilling 4 h
// after the last is spent, 5 hearts and 500 pet experience.
//
// 200000 (list): every pet, the carried ones, the pool; a migration reward once when
//   posted to "/dev/pet/migrate". 200002 (one pet): the pet's item (E_PET_NOT_EXIST for
//   an unknown id). 200007 (feed): type 1 a free heart, 2 a heart, 3 fifty pet
//   experience (a level-up sends `upgradeInfo` with ten stars a level); `val` is what is
//   left of what was spent. A starfish feed repairs the buildings posted to
//   "/dev/pet/repair" and then carries `upgradeInfo` with its values before the feed.
//   Refusals: E_PET_NOT_EXIST (unknown or locked pet), E_PET_EXPERIENCE_CANOT_FEED (on
//   trial), E_PET_FEED_PET_UPDATE (mana full), E_PET_FEED_HEART_LESS (no heart left),
//   E_PET_UP_OVER_MAX_GRADE, E_PET_EXP_LESS. 200009 (carry): exactly three slots of owned
//   pets or -1 (E_PET_CHANGE_STATUS_PARAM, E_PET_CHANGE_STATUS_PET_ID,
//   E_PET_EXPERIENCE_CANOT_STATUS, E_PET_CHANGE_STATUS_OVER_MAX_TAKE for an id twice).
//   200005 (upgrade): an owned pet one level up (as a feed's level-up, `upgradeInfo` with
//   ten stars); E_PET_NOT_EXIST (unknown, locked or on trial), E_PET_UP_OVER_MAX_GRADE.
//
// Dev routes:
// - "POST /dev/pet/fail" {"cmd": 200000, "code": 127905, "times": 1}: the next calls of
//   that command are answered with the code (and nothing else).
// - "POST /dev/pet/repair" {"builds": [{"buildNo": 2, "buildPreHp": 0.5, "buildHp": 1,
//   "buildLv": 0}], "omitUpgradeInfo": false}: the next starfish feed's repairs.
// - "POST /dev/pet/trial" {"uid": 1234, "id": 3, "seconds": 3600}: the pet's trial ends
//   that many seconds from now (0: it has ended).
// - "POST /dev/pet/migrate" {"uid": 1234, "reward": [{"type": "money", "num": 100}]}.
// - "POST /dev/pet/set" {"uid": 1234, "id": 1, "mp": 0, "lv": 10, "exp": 50, "own": true,
//   "hearts": 0, "petExp": 0, "freeHearts": 0, "expPerFeed": 30}: any of these values
//   ("own" true also ends a trial; "expPerFeed" is the player's experience per feed);
//   with "add": true an id the player lacks joins as a locked passive pet unlocked on
//   island 8 (the snowball, 7, makes the seabed's seven).
// - "GET /dev/pet/state?uid=1234": what the server holds, {"hearts", "petExp",
//   "freeHearts", "pets": {"1": {"lv", "exp", "mp"}, ...}}, for tests to compare with.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int64_t NoFurtherPoint = 2147483647;
constexpr std::int64_t DefaultExpPerFeed = 50;

struct Pet {
    pb::PetItem item;            // everything but the mana timers, which follow
    std::int64_t recordedAt = 0;  // server seconds of `mp`
    std::int64_t nextWait = 0;    // seconds from recordedAt to the next point
    std::int64_t trialEnd = 0;    // 0: no trial data

    // Mana recovered up to now, as the client counts it.
    void Settle(std::int64_t now) {
        while (item.mp() < item.maxmp() && nextWait < NoFurtherPoint && now - recordedAt >= nextWait) {
            item.set_mp(item.mp() + 1);
            recordedAt += nextWait;
            nextWait = item.recovertime() == 0 ? NoFurtherPoint : item.recovertime();
        }
    }
    void SetMp(std::int64_t mp, std::int64_t now) {
        item.set_mp(mp);
        recordedAt = now;
        nextWait = item.recovertime() == 0 ? NoFurtherPoint : item.recovertime();
    }
    bool OnTrial(std::int64_t now) const { return !item.ispet() && trialEnd > now; }
    pb::PetItem Wire(std::int64_t now) {
        Settle(now);
        pb::PetItem out = item;
        out.set_time(nextWait >= NoFurtherPoint ? 0 : std::max<std::int64_t>(nextWait - (now - recordedAt), 0));
        if (trialEnd != 0) out.mutable_experiencecarddata()->set_endtime(trialEnd);
        return out;
    }
};

struct Player {
    std::map<std::int64_t, Pet> pets;
    std::int64_t slots[3] = {2, -1, -1};
    std::int64_t freeHearts = 3, freeMax = 3, freeInterval = 4 * 3600, freeRefillAt = 0;
    std::int64_t hearts = 5, petExp = 500;
    std::int64_t expPerFeed = DefaultExpPerFeed;
    std::optional<pb::CommonRewardData> migration;
};

struct Repair {
    std::vector<pb::PetRecoveryBuild> builds;
    bool omitUpgradeInfo = false;
};

struct PetState {
    std::mutex mutex;
    std::map<std::int64_t, Player> players;
    std::map<std::int32_t, std::deque<std::int32_t>> failures;  // by command
    std::optional<Repair> repair;
};

Pet MakePet(std::int64_t id, bool own, const char* type, bool isType, int sort, std::int64_t mp, std::int64_t maxMp,
            std::int64_t now) {
    Pet pet;
    pb::PetItem& item = pet.item;
    item.set_id(id);
    item.set_ispet(own);
    item.set_type(type);
    item.set_istype(isType);
    item.set_sort(sort);
    item.set_lv(own ? 1 : 0);
    item.set_exp(0);
    item.set_upexp(100);
    item.set_petmaxlv(5);
    item.set_maxmp(maxMp);
    item.set_sp(3);
    item.set_rate(10);
    item.set_nextrate(15);
    item.set_nextstars(10);
    item.set_time(600);
    item.set_recovertime(1200);
    pet.SetMp(mp, now);
    pet.nextWait = 600;
    return pet;
}

Player NewPlayer(std::int64_t now) {
    Player player;
    player.pets[1] = MakePet(1, true, "cashKing", true, 3, 1, 5, now);
    player.pets[1].item.set_lv(2);
    player.pets[2] = MakePet(2, true, "fire", true, 1, 3, 3, now);
    player.pets[3] = MakePet(3, false, "shield", true, 2, 1, 4, now);
    player.pets[3].trialEnd = now + 3600;
    player.pets[4] = MakePet(4, false, "steal", true, 4, 0, 3, now);
    player.pets[4].item.set_unlocktype(1);
    player.pets[4].item.set_unlockvalue(5);
    player.pets[5] = MakePet(5, true, "repair", false, 5, 0, 3, now);
    player.pets[5].item.set_exp(80);
    player.pets[6] = MakePet(6, false, "fire", true, 6, 0, 3, now);
    player.pets[6].item.set_unlocktype(2);
    player.pets[6].item.set_unlockvalue(1);
    return player;
}

std::int64_t UidOf(const GameCall& call) {
    const std::string text = call.Header("Vusk-Uid");
    std::int64_t uid = 0;
    std::from_chars(text.data(), text.data() + text.size(), uid);
    return uid;
}

std::int64_t NowSeconds(Server& server) { return server.clock().UtcNowMicros() / 1'000'000; }

template <class Rsp>
std::string Refused(std::int32_t code) {
    Rsp rsp;
    rsp.mutable_head()->set_code(code);
    return rsp.SerializeAsString();
}

// The first scripted failure of the command, if any.
std::optional<std::int32_t> TakeFailure(PetState& state, std::int32_t cmd) {
    auto& queue = state.failures[cmd];
    if (queue.empty()) return std::nullopt;
    const std::int32_t code = queue.front();
    queue.pop_front();
    return code;
}

Player& PlayerOf(PetState& state, std::int64_t uid, std::int64_t now) {
    auto it = state.players.find(uid);
    if (it == state.players.end()) it = state.players.emplace(uid, NewPlayer(now)).first;
    return it->second;
}

void AddTake(Player& player, std::int64_t now, google::protobuf::RepeatedPtrField<pb::PetTakeItem>& out) {
    for (int slot = 0; slot < 3; ++slot) {
        auto it = player.pets.find(player.slots[slot]);
        if (it == player.pets.end()) continue;
        const pb::PetItem item = it->second.Wire(now);
        pb::PetTakeItem& take = *out.Add();
        take.set_id(item.id());
        take.set_mp(item.mp());
        take.set_time(item.time());
        take.set_recovertime(item.recovertime());
        take.set_pos(slot);
    }
}

std::string List(Player& player, std::int64_t now) {
    pb::PetListRpcRsp rsp;
    rsp.mutable_head()->set_code(0);
    for (auto& [id, pet] : player.pets) *rsp.add_pets() = pet.Wire(now);
    AddTake(player, now, *rsp.mutable_take());
    if (player.freeHearts == 0 && player.freeRefillAt <= now) player.freeHearts = player.freeMax;
    pb::PetMagic& magic = *rsp.mutable_magic();
    magic.set_currnum(player.freeHearts);
    magic.set_recoverynum(player.freeMax);
    magic.set_interval(player.freeInterval);
    magic.set_endtime(player.freeRefillAt);
    if (player.migration) {
        *rsp.mutable_migraterewarddata() = *player.migration;
        player.migration.reset();
    }
    // Level-ups are told once.
    for (auto& [id, pet] : player.pets) pet.item.clear_upgradeinfo();
    return rsp.SerializeAsString();
}

pb::PetUpgradeInfo Before(const pb::PetItem& item, std::int64_t stars) {
    pb::PetUpgradeInfo info;
    info.set_oldlv(item.lv());
    info.set_oldmp(item.mp());
    info.set_oldexp(item.exp());
    info.set_oldmaxmp(item.maxmp());
    info.set_oldupexp(item.upexp());
    info.set_awardstars(stars);
    return info;
}

// One level up, as feeding and the upgrade call give it: the stars it awards.
std::int64_t RaiseLevel(pb::PetItem& item) {
    item.set_lv(item.lv() + 1);
    item.set_upexp(item.upexp() * 2);
    item.set_maxmp(item.maxmp() + 1);
    item.set_rate(item.rate() + 5);
    return 10;
}

std::string Feed(PetState& state, Player& player, const pb::PetFeedRpcReq& req, std::int64_t now) {
    auto it = player.pets.find(req.id());
    if (it == player.pets.end()) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_NOT_EXIST);
    Pet& pet = it->second;
    pet.Settle(now);
    if (pet.OnTrial(now)) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_EXPERIENCE_CANOT_FEED);
    if (!pet.item.ispet()) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_NOT_EXIST);
    const std::int64_t units = std::max<std::int64_t>(req.feed(), 1);
    const pb::PetItem old = pet.item;
    pb::PetFeedRpcRsp rsp;
    rsp.mutable_head()->set_code(0);
    std::optional<pb::PetUpgradeInfo> levelUp;
    switch (req.type()) {
        case 1:
        case 2: {
            if (pet.item.mp() >= pet.item.maxmp()) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_FEED_PET_UPDATE);
            if (req.type() == 1) {
                if (player.freeHearts == 0 && player.freeRefillAt <= now) player.freeHearts = player.freeMax;
                if (player.freeHearts < units) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_FEED_HEART_LESS);
                player.freeHearts -= units;
                if (player.freeHearts == 0) player.freeRefillAt = now + player.freeInterval;
                rsp.set_val(player.freeHearts);
            } else {
                if (player.hearts < units) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_FEED_HEART_LESS);
                player.hearts -= units;
                rsp.set_val(player.hearts);
            }
            pet.SetMp(std::min(pet.item.mp() + units, pet.item.maxmp()), now);
            break;
        }
        case 3: {
            if (pet.item.lv() >= pet.item.petmaxlv()) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_UP_OVER_MAX_GRADE);
            if (player.petExp < 1) return Refused<pb::PetFeedRpcRsp>(pb::E_PET_EXP_LESS);
            const std::int64_t spent = std::min(player.petExp, player.expPerFeed * units);
            player.petExp -= spent;
            rsp.set_val(player.petExp);
            pb::PetItem& item = pet.item;
            item.set_exp(item.exp() + spent);
            std::int64_t stars = 0;
            while (item.exp() >= item.upexp() && item.lv() < item.petmaxlv()) {
                item.set_exp(item.exp() - item.upexp());
                stars += RaiseLevel(item);
            }
            if (stars > 0) levelUp = Before(old, stars);
            break;
        }
        default:
            return Refused<pb::PetFeedRpcRsp>(pb::E_PET_FEED_PET_UPDATE);
    }
    *rsp.mutable_pet() = pet.Wire(now);
    if (levelUp) *rsp.mutable_pet()->mutable_upgradeinfo() = *levelUp;
    if (req.id() == 5 && state.repair) {
        for (const auto& build : state.repair->builds) *rsp.add_build() = build;
        if (!state.repair->omitUpgradeInfo && !levelUp)
            *rsp.mutable_pet()->mutable_upgradeinfo() = Before(old, 0);
        state.repair.reset();
    }
    return rsp.SerializeAsString();
}

// An owned pet one level up, the experience it held kept; the reply's `upgradeInfo` holds
// its values before, as a feed's level-up does.
std::string Upgrade(Player& player, const pb::PetUpgradeRpcReq& req, std::int64_t now) {
    auto it = player.pets.find(req.id());
    if (it == player.pets.end() || !it->second.item.ispet()) return Refused<pb::PetUpgradeRpcRsp>(pb::E_PET_NOT_EXIST);
    Pet& pet = it->second;
    pet.Settle(now);
    if (pet.item.lv() >= pet.item.petmaxlv()) return Refused<pb::PetUpgradeRpcRsp>(pb::E_PET_UP_OVER_MAX_GRADE);
    const pb::PetItem old = pet.item;
    const std::int64_t stars = RaiseLevel(pet.item);
    pb::PetUpgradeRpcRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.set_id(req.id());
    *rsp.mutable_pet() = pet.Wire(now);
    *rsp.mutable_pet()->mutable_upgradeinfo() = Before(old, stars);
    return rsp.SerializeAsString();
}

std::string Status(Player& player, const pb::PetStatusRpcReq& req, std::int64_t now) {
    if (req.news_size() != 3) return Refused<pb::PetStatusRpcRsp>(pb::E_PET_CHANGE_STATUS_PARAM);
    for (int slot = 0; slot < 3; ++slot) {
        const std::int64_t id = req.news(slot);
        if (id == -1) continue;
        auto it = player.pets.find(id);
        if (it == player.pets.end()) return Refused<pb::PetStatusRpcRsp>(pb::E_PET_CHANGE_STATUS_PET_ID);
        if (it->second.OnTrial(now)) return Refused<pb::PetStatusRpcRsp>(pb::E_PET_EXPERIENCE_CANOT_STATUS);
        if (!it->second.item.ispet()) return Refused<pb::PetStatusRpcRsp>(pb::E_PET_CHANGE_STATUS_PET_ID);
        for (int other = 0; other < slot; ++other)
            if (req.news(other) == id) return Refused<pb::PetStatusRpcRsp>(pb::E_PET_CHANGE_STATUS_OVER_MAX_TAKE);
    }
    for (int slot = 0; slot < 3; ++slot) player.slots[slot] = req.news(slot);
    pb::PetStatusRpcRsp rsp;
    rsp.mutable_head()->set_code(0);
    AddTake(player, now, *rsp.mutable_takeitems());
    return rsp.SerializeAsString();
}

std::optional<json> Body(const Request& request) {
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

}  // namespace

void RegisterFeature_pet(FeatureServers& servers) {
    auto state = servers.Keep<PetState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(pb::CMD_PET_LIST_REQ, [&server, state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto code = TakeFailure(*state, pb::CMD_PET_LIST_REQ)) return Refused<pb::PetListRpcRsp>(*code);
        const std::int64_t now = NowSeconds(server);
        return List(PlayerOf(*state, UidOf(call), now), now);
    });

    api.HandleRpc(pb::CMD_PET_INFO_REQ, [&server, state](const GameCall& call) {
        pb::PetInfoReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        if (auto code = TakeFailure(*state, pb::CMD_PET_INFO_REQ)) return Refused<pb::PetInfoRsp>(*code);
        const std::int64_t now = NowSeconds(server);
        Player& player = PlayerOf(*state, UidOf(call), now);
        auto it = player.pets.find(req.petid());
        if (it == player.pets.end()) return Refused<pb::PetInfoRsp>(pb::E_PET_NOT_EXIST);
        pb::PetInfoRsp rsp;
        rsp.mutable_head()->set_code(0);
        *rsp.mutable_pets() = it->second.Wire(now);
        return rsp.SerializeAsString();
    });

    api.HandleRpc(pb::CMD_PET_FEED_REQ, [&server, state](const GameCall& call) {
        pb::PetFeedRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        if (auto code = TakeFailure(*state, pb::CMD_PET_FEED_REQ)) return Refused<pb::PetFeedRpcRsp>(*code);
        const std::int64_t now = NowSeconds(server);
        return Feed(*state, PlayerOf(*state, UidOf(call), now), req, now);
    });

    api.HandleRpc(pb::CMD_PET_UPGRADE_REQ, [&server, state](const GameCall& call) {
        pb::PetUpgradeRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        if (auto code = TakeFailure(*state, pb::CMD_PET_UPGRADE_REQ)) return Refused<pb::PetUpgradeRpcRsp>(*code);
        const std::int64_t now = NowSeconds(server);
        return Upgrade(PlayerOf(*state, UidOf(call), now), req, now);
    });

    api.HandleRpc(pb::CMD_PET_STATUS_REQ, [&server, state](const GameCall& call) {
        pb::PetStatusRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        if (auto code = TakeFailure(*state, pb::CMD_PET_STATUS_REQ)) return Refused<pb::PetStatusRpcRsp>(*code);
        const std::int64_t now = NowSeconds(server);
        return Status(PlayerOf(*state, UidOf(call), now), req, now);
    });

    server.Handle("POST", "/dev/pet/fail", [state](const Request& request) {
        const auto body = Body(request);
        if (!body || !body->contains("cmd") || !body->contains("code"))
            return Response::Text(400, "want {\"cmd\": 200000, \"code\": n, \"times\": n}");
        const int times = body->value("times", 1);
        std::lock_guard lock(state->mutex);
        auto& queue = state->failures[body->value("cmd", 0)];
        for (int i = 0; i < times; ++i) queue.push_back(body->value("code", 0));
        return Response::Text(200, std::to_string(queue.size()));
    });

    server.Handle("POST", "/dev/pet/repair", [state](const Request& request) {
        const auto body = Body(request);
        if (!body || !body->contains("builds") || !(*body)["builds"].is_array())
            return Response::Text(400, "want {\"builds\": [{\"buildNo\": n, ...}], \"omitUpgradeInfo\": false}");
        Repair repair;
        repair.omitUpgradeInfo = body->value("omitUpgradeInfo", false);
        for (const json& entry : (*body)["builds"]) {
            if (!entry.is_object()) continue;
            pb::PetRecoveryBuild build;
            build.set_buildno(entry.value("buildNo", 1));
            build.set_buildprehp(entry.value("buildPreHp", 0.0f));
            build.set_buildhp(entry.value("buildHp", 1));
            build.set_buildlv(entry.value("buildLv", 0));
            repair.builds.push_back(build);
        }
        std::lock_guard lock(state->mutex);
        state->repair = std::move(repair);
        return Response::Text(200, "ok");
    });

    server.Handle("POST", "/dev/pet/trial", [&server, state](const Request& request) {
        const auto body = Body(request);
        if (!body || !body->contains("id")) return Response::Text(400, "want {\"uid\": n, \"id\": n, \"seconds\": s}");
        std::lock_guard lock(state->mutex);
        const std::int64_t now = NowSeconds(server);
        Player& player = PlayerOf(*state, body->value("uid", std::int64_t{0}), now);
        auto it = player.pets.find(body->value("id", 0));
        if (it == player.pets.end()) return Response::Text(404, "no such pet");
        it->second.trialEnd = now + body->value("seconds", 0);
        return Response::Text(200, std::to_string(it->second.trialEnd));
    });

    server.Handle("POST", "/dev/pet/migrate", [&server, state](const Request& request) {
        const auto body = Body(request);
        if (!body || !body->contains("reward") || !(*body)["reward"].is_array())
            return Response::Text(400, "want {\"uid\": n, \"reward\": [{\"type\": key, \"num\": n}]}");
        pb::CommonRewardData reward;
        for (const json& entry : (*body)["reward"]) {
            if (!entry.is_object()) continue;
            pb::CommonRewardItem& item = *reward.add_reward();
            item.set_type(entry.value("type", std::string("money")));
            item.set_num(entry.value("num", 1));
        }
        std::lock_guard lock(state->mutex);
        PlayerOf(*state, body->value("uid", std::int64_t{0}), NowSeconds(server)).migration = std::move(reward);
        return Response::Text(200, "ok");
    });

    server.Handle("GET", "/dev/pet/state", [&server, state](const Request& request) {
        const std::string text = request.QueryParam("uid").value_or("");
        std::int64_t uid = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), uid).ec != std::errc())
            return Response::Text(400, "want ?uid=n");
        std::lock_guard lock(state->mutex);
        const std::int64_t now = NowSeconds(server);
        Player& player = PlayerOf(*state, uid, now);
        if (player.freeHearts == 0 && player.freeRefillAt <= now) player.freeHearts = player.freeMax;
        json pets = json::object();
        for (auto& [id, pet] : player.pets) {
            const pb::PetItem item = pet.Wire(now);
            pets[std::to_string(id)] = {{"lv", item.lv()}, {"exp", item.exp()}, {"mp", item.mp()}};
        }
        const json out = {{"hearts", player.hearts}, {"petExp", player.petExp}, {"freeHearts", player.freeHearts},
                          {"pets", std::move(pets)}};
        return Response::Text(200, out.dump());
    });

    server.Handle("POST", "/dev/pet/set", [&server, state](const Request& request) {
        const auto body = Body(request);
        if (!body) return Response::Text(400, "want {\"uid\": n, \"id\": n, \"mp\": n, \"lv\": n, ...}");
        std::lock_guard lock(state->mutex);
        const std::int64_t now = NowSeconds(server);
        Player& player = PlayerOf(*state, body->value("uid", std::int64_t{0}), now);
        if (body->contains("hearts")) player.hearts = body->value("hearts", 0);
        if (body->contains("petExp")) player.petExp = body->value("petExp", 0);
        if (body->contains("freeHearts")) player.freeHearts = body->value("freeHearts", 0);
        if (body->contains("expPerFeed")) player.expPerFeed = body->value("expPerFeed", DefaultExpPerFeed);
        if (body->contains("id")) {
            const std::int64_t id = body->value("id", 0);
            auto it = player.pets.find(id);
            if (it == player.pets.end() && body->value("add", false) && id > 0) {
                it = player.pets.emplace(id, MakePet(id, false, "snow", false, static_cast<int>(id), 0, 3, now)).first;
                it->second.item.set_unlocktype(1);
                it->second.item.set_unlockvalue(8);
            }
            if (it == player.pets.end()) return Response::Text(404, "no such pet");
            if (body->contains("lv")) it->second.item.set_lv(body->value("lv", 1));
            if (body->contains("mp")) it->second.SetMp(body->value("mp", 0), now);
            if (body->contains("exp")) it->second.item.set_exp(body->value("exp", 0));
            if (body->contains("own")) {
                const bool own = body->value("own", false);
                it->second.item.set_ispet(own);
                if (own) {
                    it->second.item.set_lv(std::max<std::int64_t>(it->second.item.lv(), 1));
                    it->second.trialEnd = 0;
                    it->second.item.clear_experiencecarddata();
                }
            }
        }
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
