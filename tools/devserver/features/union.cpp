// The union core: a small in-memory union store with one fixture union (id 77, "Reef")
// that holds every position: 1001 Chief, 1002 Deputy, 1003 Elder, 1004 and 1005 Members.
// The caller is the player of "Vusk-Uid". The server refuses what a real one would:
// actions outside the rights table (120101), removals over the limits (120102), a second
// deputy over "deputiseLimit" (120103), a Chief leaving a union with other members
// (120104), a player outside the union (E_FAMILY_NOT_HAS_UID, 120019). Accepted actions push a "family" frame
// to the members' push sessions (and to the player who joined, left or was removed).
// A member's "account/login" reply carries the union (id, name, flag and position).
//
// - "family/getConfig": the union constants (ret 0, "data").
// - "family/infoNew", "family/secondInfo": bare FamilyInfoRsp, FamilySecondInfoRsp (its
//   donation kinds from uniondonate.cpp).
// - "family/begJoinList": "data"."list" (open applications) and "data"."history", each
//   row a member object (the applicant's player data and the member keys).
// - "family/agreeJoin", "family/ignoreJoin" (familyId, uidList): one application decided;
//   it moves to "history" (2 accepted, 1 ignored); an accepted one joins and is pushed
//   "AgreeJoin" to the members.
// - "family/appoint" (fuid, position), "family/kicking" (fuid, familyId), "family/quit"
//   (familyId), "family/cleanIsDemoted", "report/familyKick".
// - "family/familyList" (familyName, page): pages of 10 of the fixture list (union 77 and
//   unions 201 to 225; page 0 counts as 1); a name searches by substring on one page.
// - "family/begJoin" (familyId): "msg" {"familyId", "status"}: 1 joined at once (AnyOne),
//   0 waiting for review (NeedApprove); refused when full (E_FAMILY_FULL), short of stars
//   (E_FAMILY_JOIN_STAR_NOT_ENOUGH), closed (E_FAMILY_FORBIDDEN_JOIN), or already in a
//   union (120109): the schema's codes where it has one, so the client reads their texts. A join of union 77 pushes
//   "AgreeJoin" to the members.
// - "family/create" (name, icon, joinOption, star, notice): "data" {"familyId"}; a taken
//   name is refused (E_FAMILY_NAME). The new union is listed, and "family/infoNew" answers its
//   record with its founder as Chief and those who joined it as Members; a listed union
//   joined here is answered the same way, its joiners as Members. "family/modify"
//   (familyId, ...): the same name rule.
// - "family/sign" (familyId): the reward document in "data" ({"reward"}), the union's "level"; twice a day
//   refused (120111).
// - "POST /dev/union/ret" {"path": "family/quit", "ret": 5, "times": 1}: the next
//   replies of the path answer that code ({"omit": true}: without "ret").
// - "POST /dev/union/push" {...}: a "family" frame with these keys (the scripted
//   pushes: BegJoin, JoinEmpty, Kicking, Appoint up and down, AgreeJoin, quit).
// - "POST /dev/union/set" {"uid": 1002, "position": 3} or {"uid": 1002, "kicking": 9}
//   or {"uid": 1002, "name": "Bruno"}
//   or {"applications": 0} or {"level": 3} or {"demoted": 1} or {"joinStar": 0} (the
//   stars union 77 asks, 90) or {"members": 40} (Members "Member 4001", ... added, or the
//   last ones removed, up to that count): edits the fixture. Applicant u is named
//   "Applicant u"; the application of 2000 + n is the n-th. {"listedId": 210,
//   "listedName": "..."} renames a union of the list.
// - "POST /dev/union/reset": the fixture as above.
// - "GET /dev/union/state": {"members": [uid, ...], "decided": [[uid, outcome], ...]}.

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/PerGameApi.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/UnionMembership.h"
#include "tools/devserver/features/UnionDonations.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kUnionId = 77;
constexpr int kRefused = 120101;
constexpr int kOverLimit = 120102;
constexpr int kDeputyLimit = 120103;
constexpr int kChiefLeaving = 120104;
constexpr int kNotMember = 120019;  // E_FAMILY_NOT_HAS_UID
constexpr int kDeputiseLimit = 2;
constexpr int kDeputyFires = 10;
constexpr int kElderFires = 5;
constexpr int kFull = 120013;      // E_FAMILY_FULL
constexpr int kFewStars = 120015;  // E_FAMILY_JOIN_STAR_NOT_ENOUGH
constexpr int kClosed = 120014;    // E_FAMILY_FORBIDDEN_JOIN
constexpr int kInUnion = 120109;
constexpr int kNameTaken = 120002;  // E_FAMILY_NAME
constexpr int kSigned = 120111;
constexpr int kPageSize = 10;

// One union of the list: the fixture's others are never joined for real.
struct Listed {
    int id = 0;
    std::string name;
    int joinOp = 2;
    int star = 0;
    int now = 1;
    int max = 30;
    int level = 1;
    int icon = 1;
    std::string notice;
};

struct Member {
    std::int64_t uid = 0;
    std::string name;
    int position = 4;
    int kicking = 0;
};

struct UnionState {
    std::mutex mutex;
    std::vector<Member> members;
    int applications = 1;
    // Applications decided since the reset: uid and outcome (1 ignored, 2 accepted).
    std::vector<std::pair<std::int64_t, int>> decided;
    int level = 2;
    int demoted = 0;
    int joinStar = 90;  // the stars union 77 asks of a newcomer
    std::vector<Listed> listed;
    std::map<std::int64_t, int> joinedOther;  // player -> union id joined outside union 77
    std::map<int, std::int64_t> founders;     // union created here -> its founder
    std::map<std::int64_t, bool> signedToday;
    int nextId = 300;
    ScriptedRets rets;

    void Reset() {
        members = {{1001, "Ann", 1}, {1002, "Bob", 2}, {1003, "Cid", 3}, {1004, "Dmitri", 4}, {1005, "Eve", 4}};
        applications = 1;
        decided.clear();
        level = 2;
        demoted = 0;
        joinStar = 90;
        rets.Clear();
        joinedOther.clear();
        founders.clear();
        signedToday.clear();
        nextId = 300;
        listed.clear();
        for (int i = 1; i <= 25; ++i) {
            Listed u;
            u.id = 200 + i;
            u.name = "Union " + std::to_string(u.id);
            u.joinOp = i % 3 == 0 ? 2 : i % 3 == 1 ? 1 : 3;
            u.star = i == 5 ? 5000 : 0;
            u.now = i == 4 ? 30 : 3;
            u.level = 1 + i % 3;
            u.icon = i % 20;
            listed.push_back(u);
        }
        listed[1].name = "reef";  // the search's case-insensitive look-alike
        listed[6].name = "Reefs";  // a look-alike the search finds; names are unique
    }
    Member* Find(std::int64_t uid) {
        for (auto& m : members)
            if (m.uid == uid) return &m;
        return nullptr;
    }
    // The open applications: 2001 to 2000 + "applications", less the decided ones.
    std::vector<std::int64_t> Open() const {
        std::vector<std::int64_t> out;
        for (std::int64_t uid = 2001; uid <= 2000 + applications && uid < 2100; ++uid) {
            bool done = false;
            for (const auto& d : decided) done = done || d.first == uid;
            if (!done) out.push_back(uid);
        }
        return out;
    }
    int Count(int position) const {
        int n = 0;
        for (const auto& m : members) n += m.position == position ? 1 : 0;
        return n;
    }
};

// The rights table: may a holder of `actor` move `target` to `to` (0: remove)?
bool MayAppoint(int actor, int target, int to) {
    if (to == target - 1) {  // promote
        if (actor == 1 || actor == 2) return target > 2 && target <= 4;
        if (actor == 3) return target == 4;
        return false;
    }
    if (to == target + 1) {  // demote
        if (actor == 1) return target == 2 || target == 3;
        if (actor == 2) return target == 3;
        return false;
    }
    return false;
}

ordered_json ListRow(const Listed& u, bool applied) {
    return ordered_json{{"familyId", u.id}, {"familyName", u.name}, {"star", u.star},       {"icon", u.icon},
                        {"notice", u.notice}, {"joinOp", u.joinOp},  {"level", u.level},    {"apply", applied ? 1 : 0},
                        {"totalStar", 100 * u.level}, {"nowNumber", u.now}, {"number", u.max}};
}

ordered_json Code(int ret) { return ordered_json{{"ret", ret}}; }

std::string ApplicantName(std::int64_t uid) { return "Applicant " + std::to_string(uid); }

// An application's row: a member object, as the client reads every row of the list (the
// applicant's player data, then the member keys, none of them a member's yet).
ordered_json ApplicantRow(std::int64_t uid, int type) {
    return ordered_json{{"uid", uid},        {"name", ApplicantName(uid)}, {"nickName", ""}, {"fbpic", ""},
                        {"cur_pic", 1},      {"avatarFrame", 0},           {"sex", "m"},     {"star", 120},
                        {"type", type},      {"position", 0},              {"today", 0},     {"week", 0},
                        {"joinTime", ""},    {"rank", 0},                  {"online", 0},    {"lasttime", 0}};
}

// Union 77 filled with Members (or cut from its end) to `count` members.
void FillMembers(UnionState& s, std::size_t count) {
    for (std::int64_t uid = 4001; s.members.size() < count; ++uid)
        if (!s.Find(uid)) s.members.push_back({uid, "Member " + std::to_string(uid), 4});
    if (s.members.size() > count) s.members.resize(count);
}

std::string Push(ordered_json frame) {
    frame["msgType"] = "family";
    return frame.dump();
}

// A frame to the members and to `also` (a player who has just left or been removed).
void PushToMembers(const UnionState& s, PushServer* push, ordered_json frame, std::int64_t also = 0) {
    std::vector<std::int64_t> uids;
    for (const auto& m : s.members) uids.push_back(m.uid);
    if (also != 0) uids.push_back(also);
    push->SendTo(uids, Push(std::move(frame)));
}

pb::FamilyInfoRsp Info(UnionState& s, std::int64_t caller) {
    pb::FamilyInfoRsp rsp;
    rsp.set_familyid(kUnionId);
    rsp.set_name("Reef");
    rsp.set_icon(3);
    rsp.set_joinop(2);
    rsp.set_joinstar(s.joinStar);
    rsp.set_notice("Welcome");
    rsp.set_memnum(static_cast<int>(s.members.size()));
    rsp.set_level(s.level);
    rsp.set_contribution(1200);
    rsp.set_rank(4);
    rsp.set_totalstar(900);
    rsp.set_isdemoted(s.demoted);
    if (const Member* self = s.Find(caller)) rsp.set_kicking(self->kicking);
    rsp.set_issigned(s.signedToday.count(caller) && s.signedToday.at(caller) ? 1 : 0);
    for (const auto& m : s.members) {
        auto* member = rsp.add_memberlist();
        member->mutable_basicinfo()->set_uid(m.uid);
        member->mutable_basicinfo()->set_name(m.name);
        member->set_position(m.position);
        member->set_today(10 * m.position);
        member->set_week(100 * m.position);
        member->set_jointime(1700000000);
        member->set_online(m.uid == 1001 ? 1 : 0);
    }
    return rsp;
}

// A union created here: its listed record, its founder as Chief and those who joined it.
pb::FamilyInfoRsp FoundedInfo(const UnionState& s, const Listed& u) {
    pb::FamilyInfoRsp rsp;
    rsp.set_familyid(u.id);
    rsp.set_name(u.name);
    rsp.set_icon(u.icon);
    rsp.set_joinop(u.joinOp);
    rsp.set_joinstar(u.star);
    rsp.set_notice(u.notice);
    rsp.set_level(u.level);
    for (const auto& [uid, id] : s.joinedOther) {
        if (id != u.id) continue;
        auto* member = rsp.add_memberlist();
        member->mutable_basicinfo()->set_uid(uid);
        member->mutable_basicinfo()->set_name("Player " + std::to_string(uid));
        const auto founder = s.founders.find(u.id);
        member->set_position(founder != s.founders.end() && founder->second == uid ? 1 : 4);
    }
    rsp.set_memnum(rsp.memberlist_size());
    return rsp;
}

}  // namespace

std::optional<UnionOfPlayer> UnionOf(const GameApi& api, std::int64_t uid) {
    const auto state = PerGameApi<UnionState>::Of(api);
    if (!state) return std::nullopt;
    std::lock_guard lock(state->mutex);
    if (state->Find(uid)) return UnionOfPlayer{kUnionId, "Reef", 3};
    auto joined = state->joinedOther.find(uid);
    if (joined == state->joinedOther.end()) return std::nullopt;
    for (const Listed& u : state->listed)
        if (u.id == joined->second) return UnionOfPlayer{u.id, u.name, u.icon};
    return UnionOfPlayer{joined->second, "", 0};
}

void RegisterFeature_union(FeatureServers& servers) {
    auto state = servers.Keep<UnionState>();
    state->Reset();
    PerGameApi<UnionState>::Set(servers.gameApi, state);
    PushServer* push = &servers.push;
    GameApi& api = servers.gameApi;

    if (servers.login)
        servers.login->OnLogin([state](std::int64_t uid, pb::AccountLoginRsp& reply) {
            std::lock_guard lock(state->mutex);
            const Member* member = state->Find(uid);
            if (!member) return;
            pb::UserProfileFamily& family = *reply.mutable_profile()->mutable_family();
            family.set_familyid(kUnionId);
            family.set_familyname("Reef");
            family.set_icon(3);
            family.set_position(member->position);
        });

    api.HandleForm("family/getConfig", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/getConfig")) return *scripted;
        return ordered_json{{"ret", 0},
                            {"data",
                             {{"maxMembers", 30},
                              {"deputiseLimit", kDeputiseLimit},
                              {"defaultJoin", 2},
                              {"defaultNeedStar", 0},
                              {"deptyFireNum", kDeputyFires},
                              {"elderFireNum", kElderFires},
                              {"starConfig", {90, 150, 200, 300, 400, 500, 600, 700, 800}},
                              {"bindDiamond", {{"type", "diamond"}, {"num", 60}}}}}};
    });
    api.HandleBareProto("family/infoNew", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        auto code = state->rets.Take("family/infoNew");
        pb::FamilyInfoRsp rsp;
        const int id = call.IntField("familyId");
        const bool joined = std::any_of(state->joinedOther.begin(), state->joinedOther.end(),
                                        [id](const auto& entry) { return entry.second == id; });
        const auto founded = std::find_if(state->listed.begin(), state->listed.end(),
                                          [&](const Listed& u) { return u.id == id && joined; });
        if (id == kUnionId)
            rsp = Info(*state, call.CallerUid());
        else if (founded != state->listed.end())
            rsp = FoundedInfo(*state, *founded);
        else rsp.set_ret(kNotMember);
        if (code) rsp.set_ret(code->value_or(0));
        return rsp.SerializeAsString();
    });
    const GameApi* donations = &api;
    api.HandleBareProto("family/secondInfo", [state, donations](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        auto code = state->rets.Take("family/secondInfo");
        pb::FamilySecondInfoRsp rsp;
        rsp.set_expire(0);
        // The donation kinds come from the union's donation requests (uniondonate.cpp).
        if (!FillUnionDonations(*donations, call.CallerUid(), rsp)) {
            auto* sent = rsp.add_sendinfolist();
            sent->set_mode("guard");
            sent->set_max(3);
            sent->set_send(1);
        }
        if (code) rsp.set_ret(code->value_or(0));
        return rsp.SerializeAsString();
    });
    api.HandleForm("family/begJoinList", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/begJoinList")) return *scripted;
        ordered_json list = ordered_json::array();
        for (std::int64_t uid : state->Open())
            list.push_back(ApplicantRow(uid, 0));
        // The decided ones newest first, then an old one.
        ordered_json history = ordered_json::array();
        for (auto it = state->decided.rbegin(); it != state->decided.rend(); ++it)
            history.push_back(ApplicantRow(it->first, it->second));
        ordered_json old = ApplicantRow(2100, 2);
        old["name"] = "Old";
        history.push_back(std::move(old));
        return ordered_json{{"ret", 0}, {"data", {{"list", list}, {"history", history}}}};
    });
    api.HandleForm("family/appoint", [state, push](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/appoint")) return *scripted;
        Member* actor = state->Find(call.CallerUid());
        Member* target = state->Find(call.UidField("fuid"));
        const int to = call.IntField("position");
        if (!actor || !target) return Code(kNotMember);
        if (to == 1) {  // a transfer: the chief to a deputy
            if (actor->position != 1 || target->position != 2) return Code(kRefused);
            actor->position = 2;
            target->position = 1;
        } else {
            if (!MayAppoint(actor->position, target->position, to)) return Code(kRefused);
            if (to == 2 && state->Count(2) >= kDeputiseLimit) return Code(kDeputyLimit);
            const bool up = to < target->position;
            target->position = to;
            PushToMembers(*state, push, {{"type", "Appoint"},
                             {"typeposition", up ? "up" : "down"},
                             {"familyId", kUnionId},
                             {"memberId", target->uid},
                             {"name", target->name},
                             {"position", std::to_string(to)},
                             {"familyName", "Reef"}});
        }
        return ordered_json{{"ret", 0}, {"data", {{"position", target->position}, {"id", target->uid}}}};
    });
    api.HandleForm("family/kicking", [state, push](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/kicking")) return *scripted;
        Member* actor = state->Find(call.CallerUid());
        Member* target = state->Find(call.UidField("fuid"));
        if (!actor || !target) return Code(kNotMember);
        if (actor->position > 3 || target->position != 4) return Code(kRefused);
        const int limit = actor->position == 2 ? kDeputyFires : actor->position == 3 ? kElderFires : -1;
        if (limit >= 0 && actor->kicking >= limit) return Code(kOverLimit);
        ++actor->kicking;
        const std::int64_t fuid = target->uid;
        const std::string name = target->name;
        std::erase_if(state->members, [fuid](const Member& m) { return m.uid == fuid; });
        PushToMembers(*state, push, {{"type", "Kicking"},
                         {"familyId", kUnionId},
                         {"memberId", fuid},
                         {"name", name},
                         {"position", "4"},
                         {"familyName", "Reef"}}, fuid);
        return ordered_json{{"ret", 0}, {"data", {{"fuid", fuid}, {"kickCount", actor->kicking}}}};
    });
    api.HandleForm("family/quit", [state, push](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/quit")) return *scripted;
        Member* actor = state->Find(call.CallerUid());
        if (!actor || call.IntField("familyId") != kUnionId) return Code(kNotMember);
        if (actor->position == 1 && state->members.size() > 1) return Code(kChiefLeaving);
        const std::int64_t uid = actor->uid;
        const std::string name = actor->name;
        std::erase_if(state->members, [uid](const Member& m) { return m.uid == uid; });
        PushToMembers(*state, push, {{"type", "quit"},
                         {"familyId", kUnionId},
                         {"memberId", uid},
                         {"name", name},
                         {"position", ""},
                         {"familyName", "Reef"}}, uid);
        return Code(0);
    });
    // Reviewing an application: the applicant is let in (agree) or turned away.
    api.HandleForm("family/agreeJoin", [state, push](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/agreeJoin")) return *scripted;
        const std::int64_t uid = call.UidField("uidList");
        const auto open = state->Open();
        if (std::find(open.begin(), open.end(), uid) == open.end())
            return ordered_json{{"ret", 0}, {"data", {{"allowed", ordered_json::array()}}}};
        state->decided.emplace_back(uid, 2);
        const std::string name = ApplicantName(uid);
        state->members.push_back({uid, name, 4});
        PushToMembers(*state, push, {{"type", "AgreeJoin"},
                         {"familyId", kUnionId},
                         {"memberId", uid},
                         {"name", name},
                         {"position", ""},
                         {"familyName", "Reef"}});
        return ordered_json{{"ret", 0}, {"data", {{"allowed", ordered_json::array({uid})}}}};
    });
    api.HandleForm("family/ignoreJoin", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/ignoreJoin")) return *scripted;
        const std::int64_t uid = call.UidField("uidList");
        const auto open = state->Open();
        if (std::find(open.begin(), open.end(), uid) != open.end()) state->decided.emplace_back(uid, 1);
        return Code(0);
    });
    api.HandleForm("family/cleanIsDemoted", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        state->demoted = 0;
        return Code(0);
    });
    api.HandleForm("report/familyKick", [](const GameCall&) { return Code(0); });

    // The fixture list: union 77 first, then the others; a search keeps list order.
    auto fullList = [state]() {
        std::vector<Listed> all;
        Listed reef;
        reef.id = kUnionId;
        reef.name = "Reef";
        reef.joinOp = 2;
        reef.star = state->joinStar;
        reef.now = static_cast<int>(state->members.size());
        reef.level = state->level;
        reef.icon = 3;
        reef.notice = "Welcome";
        all.push_back(reef);
        all.insert(all.end(), state->listed.begin(), state->listed.end());
        return all;
    };
    api.HandleForm("family/familyList", [state, fullList](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/familyList")) return *scripted;
        const std::string name = call.Field("familyName").value_or("");
        const int page = std::max(1, call.IntField("page"));
        ordered_json list = ordered_json::array();
        const auto all = fullList();
        if (!name.empty()) {
            for (const Listed& u : all)
                if (u.name.find(name) != std::string::npos || (name == "reef" && u.name == "Reef")) list.push_back(ListRow(u, false));
        } else {
            for (std::size_t i = (page - 1) * kPageSize; i < all.size() && i < std::size_t(page) * kPageSize; ++i)
                list.push_back(ListRow(all[i], false));
        }
        return ordered_json{{"ret", 0}, {"list", list}};
    });
    api.HandleForm("family/begJoin", [state, push, fullList](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/begJoin")) return *scripted;
        const std::int64_t caller = call.CallerUid();
        const int id = call.IntField("familyId");
        if (state->Find(caller) || state->joinedOther.count(caller)) return Code(kInUnion);
        const auto all = fullList();
        auto it = std::find_if(all.begin(), all.end(), [id](const Listed& u) { return u.id == id; });
        if (it == all.end()) return Code(kNotMember);
        if (it->joinOp == 3) return Code(kClosed);
        if (it->now >= it->max) return Code(kFull);
        if (it->star > 1000) return Code(kFewStars);
        if (it->joinOp == 1) return ordered_json{{"ret", 0}, {"msg", {{"familyId", id}, {"status", 0}}}};
        if (id == kUnionId) {
            const std::string name = "Player " + std::to_string(caller);
            state->members.push_back({caller, name, 4});
            PushToMembers(*state, push, {{"type", "AgreeJoin"},
                             {"familyId", kUnionId},
                             {"memberId", caller},
                             {"name", name},
                             {"position", ""},
                             {"familyName", "Reef"}});
        } else {
            state->joinedOther[caller] = id;
        }
        return ordered_json{{"ret", 0}, {"msg", {{"familyId", id}, {"status", 1}}}};
    });
    auto nameTaken = [state](const std::string& name, int except) {
        if (name == "Reef" && except != kUnionId) return true;
        for (const Listed& u : state->listed)
            if (u.name == name && u.id != except) return true;
        return false;
    };
    api.HandleForm("family/create", [state, nameTaken](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/create")) return *scripted;
        const std::string name = call.Field("name").value_or("");
        if (name.empty() || nameTaken(name, 0)) return Code(kNameTaken);
        const std::int64_t caller = call.CallerUid();
        if (state->Find(caller) || state->joinedOther.count(caller)) return Code(kInUnion);
        Listed u;
        u.id = state->nextId++;
        u.name = name;
        u.icon = call.IntField("icon");
        u.joinOp = call.IntField("joinOption");
        u.star = call.IntField("star");
        u.notice = call.Field("notice").value_or("");
        state->listed.push_back(u);
        state->joinedOther[caller] = u.id;
        state->founders[u.id] = caller;
        return ordered_json{{"ret", 0}, {"data", {{"familyId", u.id}}}};
    });
    api.HandleForm("family/modify", [state, nameTaken](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/modify")) return *scripted;
        const int id = call.IntField("familyId");
        const std::string name = call.Field("name").value_or("");
        if (name.empty() || nameTaken(name, id)) return Code(kNameTaken);
        if (id == kUnionId) {
            const Member* actor = state->Find(call.CallerUid());
            if (!actor || actor->position > 2) return Code(kRefused);
        }
        for (Listed& u : state->listed)
            if (u.id == id) {
                u.name = name;
                u.notice = call.Field("notice").value_or("");
            }
        return Code(0);
    });
    api.HandleForm("family/sign", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (auto scripted = state->rets.Reply("family/sign")) return *scripted;
        const std::int64_t caller = call.CallerUid();
        if (!state->Find(caller) || call.IntField("familyId") != kUnionId) return Code(kNotMember);
        if (state->signedToday[caller]) return Code(kSigned);
        state->signedToday[caller] = true;
        const ordered_json reward = ordered_json::array({{{"type", "contribution"}, {"num", 10 * state->level}}});
        return ordered_json{{"ret", 0}, {"data", {{"reward", reward}}}, {"level", state->level}};
    });

    HandleRetOrOmitPost(servers.server, "union", state);
    servers.server.Handle("POST", "/dev/union/push", [push](const Request& request) {
        ordered_json body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object");
        return Response::Text(200, std::to_string(push->Send(Push(std::move(body)))));
    });
    servers.server.Handle("POST", "/dev/union/set", [state](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object");
        std::lock_guard lock(state->mutex);
        if (body.contains("applications")) state->applications = body.value("applications", 0);
        if (body.contains("level")) state->level = body.value("level", 1);
        if (body.contains("demoted")) state->demoted = body.value("demoted", 0);
        if (body.contains("joinStar")) state->joinStar = body.value("joinStar", 0);
        if (body.contains("listedId"))
            for (Listed& u : state->listed)
                if (u.id == body.value("listedId", 0)) u.name = body.value("listedName", u.name);
        if (body.contains("members")) FillMembers(*state, static_cast<std::size_t>(std::max(1, body.value("members", 5))));
        if (body.contains("uid")) {
            Member* m = state->Find(body.value("uid", std::int64_t{0}));
            if (!m) return Response::Text(404, "no such member");
            if (body.contains("position")) m->position = body.value("position", 4);
            if (body.contains("kicking")) m->kicking = body.value("kicking", 0);
            if (body.contains("name")) m->name = body.value("name", m->name);
        }
        return Response::Text(200, "ok");
    });
    servers.server.Handle("GET", "/dev/union/state", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        ordered_json members = ordered_json::array(), decided = ordered_json::array();
        for (const Member& m : state->members) members.push_back(m.uid);
        for (const auto& [uid, outcome] : state->decided) decided.push_back({uid, outcome});
        return Response::Text(200, ordered_json{{"members", members}, {"decided", decided}}.dump());
    });
    servers.server.Handle("POST", "/dev/union/reset", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Reset();
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
