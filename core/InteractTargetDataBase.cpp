/*
 * Fills a target from either the JSON form or the protobuf attack entry, and sorts lists of
 * targets. Both parses replace the whole player record and then request its head image;
 * ParseForFriend afterwards overlays what the friend list knows. Sorting builds one comparer per
 * call, and its random tie keys stay fixed until that sort ends.
 */
#include "core/InteractTargetDataBase.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/FriendEntry.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Images.h"
#include "engine/Random.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game {

InteractTargetDataBase::InteractTargetDataBase() : _baseData(std::make_shared<PlayerBaseData>()) {}

void InteractTargetDataBase::Parse(const Json& json) {
    _baseData = std::make_shared<PlayerBaseData>(json);
    // A missing flag reads as 1, so the target then counts as having something to hit.
    isShowEmpty = JsonUtils::GetInt(json, "flag", 1) == 0;
    unionFlag = JsonUtils::GetInt(json, "icon", 0);
    unionName = JsonUtils::GetString(json, "familyName", "");
    limit = JsonUtils::GetInt(json, "limit", 0) == 1;
    canRepair = JsonUtils::GetInt(json, "canRepair", 1) == 1;
    helpMeType = JsonUtils::GetInt(json, "type", 0);
    helpScore = JsonUtils::GetInt(json, "helpScore", 0);
    _leaveSecond = JsonUtils::GetInt(json, "leaveTime", 0);
    Utils::LoadHeadImage(_baseData->HeadUrl());
}

void InteractTargetDataBase::ParseForFriend(const Json& json) {
    Parse(json);
    SetupFriendData();
}

void InteractTargetDataBase::SetupFriendData() {
    // The lookup uses the uid of the current player record, so a parse has to come first.
    const auto friendEntry = Services::Get<IFriends>().GetFriendByUid(Uid());
    if (!friendEntry) return;
    if (auto base = friendEntry->BaseData()) _baseData = std::move(base);
    unionName = friendEntry->familyName();
    unionFlag = friendEntry->familyIcon();
}

void InteractTargetDataBase::ParseAttack(const pb::SlotFirePlayEntry& info) {
    _baseData = std::make_shared<PlayerBaseData>(info.profile());
    // Union fields are taken over only when the profile names a union; otherwise the earlier
    // values stay.
    if (!_baseData->UnionName.empty()) {
        unionFlag = _baseData->UnionImg;
        unionName = _baseData->UnionName;
    }
    isShowEmpty = info.isemptybuilding();
    _leaveSecond = info.offlinetime();
    Utils::LoadHeadImage(_baseData->HeadUrl());
}

UserId InteractTargetDataBase::Uid() const { return _baseData->Uid; }
std::int32_t InteractTargetDataBase::StarNum() const { return _baseData->StarNum; }

AttackTargetDataComparer::AttackTargetDataComparer(const std::vector<Target>& targets) {
    // Null slots are skipped, and a uid met twice keeps its first key, so all its entries share
    // one.
    for (const Target& t : targets)
        if (t && !_tieKeys.contains(t->Uid())) _tieKeys[t->Uid()] = engine::Random::value();
}

float AttackTargetDataComparer::TieKey(UserId uid) const {
    const auto it = _tieKeys.find(uid);
    // A uid absent from the list the comparer was built for counts as 0.
    return it == _tieKeys.end() ? 0.0f : it->second;
}

int AttackTargetDataComparer::Compare(const InteractTargetDataBase& x, const InteractTargetDataBase& y) const {
    if (x.Uid() == y.Uid()) return 0;
    // One key per target, compared in order, keeps the order strict and weak: long-offline
    // targets form a last group ordered by their time away; two of them equally long
    // apart fall through to the rules of the others.
    const auto key = [this](const InteractTargetDataBase& t) {
        const bool overtime = t.LeaveSecond() >= InteractTargetDataBase::LeaveOvertime;
        // False sorts before true, and negated stars put the larger count first: 50 stars (-50)
        // precede 30 (-30). Time away counts only for overtime targets, so 3600 seconds enters as
        // 0 while exactly 604800 enters in full. The uid settles equal tie keys.
        return std::make_tuple(overtime, overtime ? t.LeaveSecond() : 0, t.isShowEmpty, -std::int64_t{t.StarNum()},
                               TieKey(t.Uid()), t.Uid());
    };
    const auto kx = key(x);
    const auto ky = key(y);
    return kx < ky ? -1 : ky < kx ? 1 : 0;
}

void AttackTargetDataComparer::Sort(std::vector<Target>& targets) {
    // Empty slots go last rather than being read.
    const auto end = std::stable_partition(targets.begin(), targets.end(), [](const Target& t) { return t != nullptr; });
    std::stable_sort(targets.begin(), end, AttackTargetDataComparer(targets));
}

}  // namespace game
