/*
 * Fills the raid model from endpoint replies and push frames, and builds the payload and signature
 * of an attack. The parsers write straight into DungeonData's fields, except that shells and
 * summons live in the player's properties under Global::userData and read as 0, with writes
 * dropped, while there is no user. Remaining seconds are stored as end times on Now()'s clock, and
 * the getters subtract the clock again. An entrance reply sets the own boss, a join reply the
 * joined one and a create reply both. ParseAttackData and ParseWebsocket then compare new hit
 * points with the ones those left behind, so one of them has to run first.
 */
#include "features/events/bossraid/DungeonData.h"

#include <algorithm>
#include <any>

#include <fmt/format.h>

#include "core/ReplyFields.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Text.h"
#include "features/events/bossraid/DungeonInviteGuide.h"
#include "features/events/bossraid/DungeonSettings.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/RewardData.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game::dungeon {

namespace {

using J = JsonUtils;

const Json& DataOf(const Json& json) { return J::GetJson(json, "data"); }

bool HasNonEmptyObject(const Json& json, std::string_view key) {
    const Json& member = J::GetJson(json, key);
    return member.is_object() && !member.empty();
}

// The friend list keeps the companion under uid 0. Without a friend manager or such an entry the
// name is empty.
std::string CompanionName() {
    FriendMgr* friends = FriendMgr::Instance();
    if (!friends) return {};
    const std::shared_ptr<FriendData> companion = friends->GetFriendByUid(0);
    return companion ? companion->Name() : std::string();
}

// Text, because DungeonDamageInfo holds uids as strings and the two are compared directly.
std::string OwnUidText() { return std::to_string(Global::userData ? Global::userData->uid : 0); }

bool InviteGuideRuns() {
    GuideMgr* guide = GuideMgr::Existing();
    return guide && guide->IsForceGuideingById(GuideID::DungeonInvite);
}

std::int64_t Now() { return NewDays::LocalTimeStamp(); }

}  // namespace

// ---- records ----

DungeonDamageInfo::DungeonDamageInfo(const Json& json, bool companionName)
    : uid(J::GetString(json, "uid")), damage(J::GetInt(json, "damage")) {
    // A uid of "0" takes its name from the friend list and ignores the one in the document.
    // ParseWebsocket passes false, so an entry added from a push keeps the name that the message
    // carries.
    name = companionName && uid == "0" ? CompanionName() : J::GetString(json, "name");
}

// A missing or empty "dungeon_info" returns before the id is taken, so the record stays entirely
// at its defaults, with an empty Id.
DungeonRewardInfo::DungeonRewardInfo(std::string bossId, const Json& json) {
    const Json& info = J::GetJson(json, "dungeon_info");
    if (!info.is_object() || info.empty()) return;
    Id = std::move(bossId);
    myDamage = J::GetInt(info, "damage");
    extraRewardRate = J::GetInt(info, "addRate");
    myRank = J::GetInt(info, "rank");
    status = J::GetInt(info, "status");
    rewardJson = J::GetJson(info, "reward");
    ReplyFields::ReadAll(J::GetJson(info, "reward"));  // kept whole, shown entry by entry
}

// The id is read from inside "dungeon_info", not from the top level of the document; the rest is
// left to the other constructor, with its check for an empty object.
DungeonRewardInfo::DungeonRewardInfo(const Json& json)
    : DungeonRewardInfo(J::GetString(J::GetJson(json, "dungeon_info"), "dungeon_id"), json) {}

bool DungeonRewardInfo::HasReward(const Json& json) { return HasNonEmptyObject(json, "dungeon_info"); }

DungeonRewardInfoItem::DungeonRewardInfoItem(const Json& json)
    : id(J::GetString(json, "dungeon_id")),
      uid(J::GetLong(json, "uid")),
      name(J::GetString(json, "name")),
      fbpic(J::GetString(json, "fbpic")),
      type(J::GetString(json, "type")),
      damage(J::GetInt(json, "damage")),
      multiple(J::GetInt(json, "multiple")),
      rewardJson(J::GetJson(json, "result")) {
    ReplyFields::ReadAll(J::GetJson(json, "result"));  // kept whole, shown entry by entry
}

// Clears the list before filling it, so a second entrance reply replaces the rewards and does not
// append to them.
void DungeonRewardRules::Parse(const Json& json) {
    baseRate = J::GetInt(json, "baseRate");
    minDamageCanGetReward = J::GetInt(json, "minDamage");
    rewardData.clear();
    for (const Json& element : J::GetArray(json, "reward")) rewardData.push_back(std::make_shared<RewardData>(element));
}

DungeonFailInfo::DungeonFailInfo(const Json& json) {
    if (!json.is_object() || json.empty()) return;
    TotalHp = J::GetInt(json, "hp");
    RemainHp = J::GetInt(json, "remain_hp");
}

// Only the presence of the key counts. Its value may still be null or empty, which the constructor
// above turns into 0 of 0 hit points.
bool DungeonFailInfo::HasFailInfo(const Json& json) { return json.is_object() && json.contains("fail"); }

DungeonFriendsInfo::DungeonFriendsInfo(const Json& json, std::int32_t position)
    : id(J::GetString(json, "dungeon_id")),
      uid(J::GetLong(json, "uid")),
      totalHp(J::GetInt(json, "hp")),
      remainHp(J::GetInt(json, "remain_hp")),
      percent(J::GetInt(json, "percent")),
      status(J::GetInt(json, "status")),
      remainTime(J::GetLong(json, "remain_time")),
      hasInvite(J::GetInt(json, "has_invate")),
      index(position) {
    // Only Union is told apart, since that is all operator< asks about. A friend of another type,
    // or one not found, keeps the default from the declaration.
    if (FriendMgr* friends = FriendMgr::Instance())
        if (const std::shared_ptr<FriendData> data = friends->GetFriendByUid(uid); data && data->IsSingleType(FriendType::Union))
            friendType = FriendType::Union;
    // Empty elements are skipped, so they do not become participants with a blank uid and no
    // damage.
    for (const Json& element : J::GetArray(json, "dmgList"))
        if (!element.empty()) damageList.emplace_back(element);
}

// When just one side is a union friend, the other side sorts first: a union friend at index 0
// comes after a platform friend at index 3. Otherwise the reply's position decides, which keeps
// this a valid ordering for sorting.
bool DungeonFriendsInfo::operator<(const DungeonFriendsInfo& other) const {
    const bool unionA = friendType == FriendType::Union;
    const bool unionB = other.friendType == FriendType::Union;
    if (unionA != unionB) return unionB;
    return index < other.index;
}

// ---- derived values ----

std::int32_t DungeonData::shellNum() { return Global::userData ? Global::userData->Shell()->ValueInt() : 0; }
void DungeonData::set_shellNum(std::int32_t value) {
    if (Global::userData) Global::userData->Shell()->set_Value(value);
}
std::int32_t DungeonData::summonNum() { return Global::userData ? Global::userData->Summon()->ValueInt() : 0; }
void DungeonData::set_summonNum(std::int32_t value) {
    if (Global::userData) Global::userData->Summon()->set_Value(value);
}

// Held at 0 once the end time has passed: an end time of 1000 read at 1010 gives 0, not -10.
std::int64_t DungeonData::SelfBossRemainTime() const { return std::max<std::int64_t>(0, _selfBossOverTime - Now()); }
std::int64_t DungeonData::JoinBattleRemainTime() const { return std::max<std::int64_t>(0, _joinBattleOverTime - Now()); }
void DungeonData::SetSelfBossRemainTime(std::int64_t seconds) { _selfBossOverTime = Now() + seconds; }
void DungeonData::SetJoinBattleBossRemainTime(std::int64_t seconds) { _joinBattleOverTime = Now() + seconds; }
// A boss just created is the own boss and the joined one at once, so both clocks get the same
// span.
void DungeonData::SetCreateBattleBossRemainTime(std::int64_t seconds) {
    SetSelfBossRemainTime(seconds);
    SetJoinBattleBossRemainTime(seconds);
}

std::int32_t DungeonData::GetRewardCount() const {
    return static_cast<std::int32_t>(
        std::count_if(rewardInfo.begin(), rewardInfo.end(), [](const DungeonRewardInfoItem& item) { return item.CanReward(); }));
}

// Returns the first match, or null when the player is not listed. The pointer leads into
// damageList and must not be kept across a parser call, which may clear, grow or re-sort the list.
const DungeonDamageInfo* DungeonData::GetDamageInfoFromUid(std::int64_t playerUid) const {
    const std::string text = std::to_string(playerUid);
    for (const DungeonDamageInfo& info : damageList)
        if (info.uid == text) return &info;
    return nullptr;
}

// Leaves the damage as it was when the player is not in the list; ParseJoinBattle, by contrast,
// resets it to 0.
void DungeonData::ReadOwnDamage() {
    if (const DungeonDamageInfo* own = GetDamageInfoFromUid(Global::userData ? Global::userData->uid : 0))
        damage = own->damage;
}

// ---- parsers ----

void DungeonData::ParseEntrance(const Json& json) {
    const Json& d = DataOf(json);
    isGuiding = J::GetInt(d, "dunGuide") == 1;
    id = J::GetString(d, "my_dungeon");
    totalHp = J::GetInt(d, "hp");
    remainHp = J::GetInt(d, "remain_hp");
    set_shellNum(J::GetInt(d, "remain_attack"));
    summonConsume = J::GetInt(d, "summon_num");
    // The summon property is the sum of owned and free summons: 3 in "props_summon" and 2 in
    // "call_num" give 5. freeSummonNum below keeps the free part alone.
    set_summonNum(J::GetInt(d, "props_summon") + J::GetInt(d, "call_num"));
    shellNumEveryDay = J::GetInt(d, "attack_num");
    expireTime = J::GetLong(d, "dungeon_expire");
    // An end time despite the field's name: the reply's seconds are added to the present clock, so
    // readers have to subtract Now().
    freeSummonGetTimeRemain = Now() + J::GetLong(d, "get_call_time");
    freeSummonEveryDay = J::GetInt(d, "call_limit");
    freeSummonNum = J::GetInt(d, "call_num");
    SetSelfBossRemainTime(J::GetLong(d, "downTime"));
    hasEntranceReward = J::GetInt(d, "has_reward") == 1;
    askHelpFriendTypes = FriendMgr::ParseFriendType(J::GetString(d, "platFriend"));
    RewardRules.Parse(J::GetJson(d, "reward_tips"));
    // Replaced only when the reply brings a result; otherwise the previous one stays.
    if (DungeonRewardInfo::HasReward(d)) LastRewardInfo = DungeonRewardInfo(d);
}

// Own and joined boss become the same raid, so id and joinId, and both remaining hit points, are
// set together. The participants of the former battle are dropped first.
void DungeonData::ParseCreateBattle(const Json& json) {
    const Json& d = DataOf(json);
    damageList.clear();
    isGuiding = J::GetInt(d, "dunGuide") == 1;
    id = joinId = J::GetString(d, "dungeon_id");
    joinExtraRewardRate = J::GetInt(d, "addRate");
    set_summonNum(J::GetInt(d, "props_summon") + J::GetInt(d, "call_num"));
    joinTotalHp = J::GetInt(d, "hp");
    joinRemainHp = remainHp = J::GetInt(d, "remain_hp");
    SetCreateBattleBossRemainTime(J::GetLong(d, "remain_time"));
    freeSummonNum = J::GetInt(d, "call_num");
    // The values held now are passed as defaults, so a reply without these two keys leaves the
    // daily number and the shells unchanged.
    shellNumEveryDay = J::GetInt(d, "attack_num", shellNumEveryDay);
    set_shellNum(J::GetInt(d, "remain_attack", shellNum()));
}

// Takes the hit points without comparing them to the old ones, because those may belong to a
// different boss. The uid stored here is the boss owner's, not the player's.
void DungeonData::ParseJoinBattle(std::int64_t bossOwner, const Json& json) {
    const Json& d = DataOf(json);
    uid = bossOwner;
    joinId = J::GetString(d, "dungeon_id");
    joinExtraRewardRate = J::GetInt(d, "addRate");
    joinTotalHp = J::GetInt(d, "hp");
    joinRemainHp = J::GetInt(d, "remain_hp");
    SetJoinBattleBossRemainTime(J::GetLong(d, "remain_time"));
    shellNumEveryDay = J::GetInt(d, "attack_num");
    set_shellNum(J::GetInt(d, "remain_attack"));
    bossStatus = J::GetInt(d, "boss_status");
    damageList.clear();
    for (const Json& element : J::GetArray(d, "player_list")) damageList.emplace_back(element);
    // A player who is not listed has no damage in this battle. Setting 0 keeps the figure of the
    // previous battle from carrying over.
    const DungeonDamageInfo* own = GetDamageInfoFromUid(Global::userData ? Global::userData->uid : 0);
    damage = own ? own->damage : 0;
}

void DungeonData::ParseAttackData(const Json& json) {
    // While the invite guide is running the whole reply is ignored, and none of the state below
    // changes.
    if (InviteGuideRuns()) return;
    const Json& d = DataOf(json);
    // Has to run before any field is written, so that a late reply is dropped whole. With 800
    // held, a reply of 900 is ignored, while 800 or 700 is taken.
    if (joinRemainHp < J::GetInt(d, "remain_hp")) return;
    // The result is filed under joinId, so its "dungeon_info" needs no id of its own.
    if (DungeonRewardInfo::HasReward(d)) LastRewardInfo = DungeonRewardInfo(joinId, d);
    joinExtraRewardRate = J::GetInt(d, "addRate");
    joinTotalHp = J::GetInt(d, "hp");
    joinRemainHp = J::GetInt(d, "remain_hp");
    shellNumEveryDay = J::GetInt(d, "attack_num");
    set_shellNum(J::GetInt(d, "remain_attack"));
    bossStatus = J::GetInt(d, "status");
    remainWeakTime = J::GetLong(d, "weak_time");
    remainRageTime = J::GetInt(d, "doubleTime");
    // The list is brought to the reply's length and then overwritten in place. With 3 entries held
    // and 5 in the reply, two blank ones are added and all five are filled; hasChange is not
    // reset, as it marks what the overlay has yet to show.
    const Json& players = J::GetArray(d, "player_list");
    while (damageList.size() > players.size()) damageList.erase(damageList.begin());
    while (damageList.size() < players.size()) damageList.emplace_back();
    const std::string own = OwnUidText();
    for (std::size_t i = 0; i < players.size(); ++i) {
        DungeonDamageInfo& entry = damageList[i];
        entry.uid = J::GetString(players[i], "uid");
        entry.name = J::GetString(players[i], "name");
        entry.damage = J::GetInt(players[i], "damage");
        // This reply answers the player's own shot, so only the own row is marked. Other players'
        // rows are marked when their pushes arrive.
        if (entry.uid == own) entry.hasChange = true;
    }
    // Reads the refilled list, so it has to come after the loop.
    ReadOwnDamage();
    DungeonInviteGuideData::Instance()->ParseGuide(d);
}

// Here "data" is the array of participants itself, not an object that holds one.
void DungeonData::ParseBattleDetail(const Json& json) {
    damageList.clear();
    for (const Json& element : J::GetArray(json, "data")) damageList.emplace_back(element);
}

void DungeonData::ParseRewardList(const Json& json) {
    // The entrance reply's hint is dropped once the real list arrives; from then on HasReward
    // rests on the entries counted by GetRewardCount.
    hasEntranceReward = false;
    rewardInfo.clear();
    for (const Json& element : J::GetArray(json, "data")) rewardInfo.emplace_back(element);
}

void DungeonData::ParseWebsocket(std::string_view dataType, const Json& json, bool inBattle) {
    if (dataType == "over") {
        // The message is the bare result, so it is wrapped in the "dungeon_info" member that the
        // constructor reads. Its id comes from the message's own "dungeon_id".
        LastRewardInfo = DungeonRewardInfo(Json{{"dungeon_info", json}});
        return;
    }
    if (dataType != "attack") return;
    const std::int32_t hp = J::GetInt(json, "ramain_hp");
    const std::string bossId = J::GetString(json, "dungeon_id");
    if (!inBattle) {
        // Outside a battle only the own boss is followed. A push for another boss, or one with
        // more hit points than held, returns here and raises no event.
        if (!IsMyDungeon(bossId) || remainHp < hp) return;
        remainHp = hp;
    } else {
        if (!IsJoinDungeonId(bossId) || joinRemainHp < hp) return;
        joinRemainHp = hp;
        joinExtraRewardRate = J::GetInt(json, "addRate");
        bossStatus = J::GetInt(json, "status");
        remainWeakTime = J::GetLong(json, "weak_time");
        const std::string who = J::GetString(json, "uid");
        auto entry = std::find_if(damageList.begin(), damageList.end(),
                                  [&who](const DungeonDamageInfo& info) { return info.uid == who; });
        if (entry != damageList.end()) {
            // A push carries the damage of a single hit, so it is added: 120 held and 30 pushed
            // give 150. ParseAttackData instead overwrites the entry with the reply's figure.
            entry->damage += J::GetInt(json, "damage");
            entry->hasChange = true;
        } else {
            DungeonDamageInfo added(json, false);
            added.hasChange = true;
            damageList.push_back(std::move(added));
        }
        // Highest damage first. The stable sort keeps players with equal damage in their present
        // order, so their rows do not swap places with each push.
        std::stable_sort(damageList.begin(), damageList.end(),
                         [](const DungeonDamageInfo& a, const DungeonDamageInfo& b) { return a.damage > b.damage; });
    }
    // Raised last, so listeners already find the new hit points and damage in the model.
    EventCenter::Invoke(EventNames::DungeonFriendAttack, static_cast<std::int32_t>(J::GetInt(json, "damage")));
}

// ---- the attack payload ----

std::string DungeonData::AttackClearText(std::int32_t hurt, std::int32_t hurtMultiple, std::int64_t now) {
    // A hurt of 57, a multiple of 3 and a time of 1700000000 give "1", "0057", "03" and the time:
    // "10057031700000000". The widths are minimums, so the fixed positions hold for a hurt up to
    // 9999 and a multiple up to 99.
    return fmt::format("1{:04d}{:02d}{}", hurt, hurtMultiple, now);
}

// The clock is read on each call, so the same hit encoded in two different seconds gives two
// different strings.
std::string DungeonData::AttackDataEncryption(std::int32_t hurt, std::int32_t hurtMultiple) {
    return Replace(AttackClearText(hurt, hurtMultiple, Now()));
}

// Each digit is used as an index into the table; other characters pass through. With a table of
// "9876543210", for example, "105" would become "894". A table that does not have exactly ten
// characters leaves the text unchanged, which also keeps the index in range.
std::string DungeonData::Replace(std::string_view data) {
    const std::string& table = DungeonSettings::DigitTable;
    std::string out(data);
    for (char& c : out)
        if (c >= '0' && c <= '9' && table.size() == 10) c = table[static_cast<std::size_t>(c - '0')];
    return out;
}

// The parts are joined in this order with no separator, and a change to the order or to a single
// character changes the digest.
std::string DungeonData::Sign(std::string_view payload, std::string_view bossId) {
    std::string text(payload);
    text.append(bossId);
    text.append(DungeonSettings::Salt);
    return Utils::StringToMD5(text);
}

}  // namespace game::dungeon
