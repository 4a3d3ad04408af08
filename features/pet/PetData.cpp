/*
 * Turns server messages into a pet record and answers questions about mana, trial time and the new
 * mark from the device clock. Mana is not ticked: RecordBackTime notes when a value was received,
 * and Mp works out the gain whenever it is asked. Code that stores new server mana should
 * therefore restart the count too, as UpdateMpAndTime and Unlock do. Trial time works likewise,
 * from a stored end time in Unix seconds.
 */
#include "features/pet/PetData.h"

#include <algorithm>
#include <string>

#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Time.h"
#include "engine/PlayerPrefs.h"
#include "features/pet/PetText.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "struct.pb.h"

namespace game::pet {

namespace {

std::int64_t NowMs() { return pivotra::KTTimeUtils::CurrentUnixMs(); }
std::int64_t NowSeconds() { return NowMs() / 1000; }
int Int(std::int64_t value) { return static_cast<int>(value); }

}  // namespace

void PetData::RefreshData(const pb::PetItem* item) {
    if (!item) return;
    Id = Int(item->id());
    SkillType = item->istype() ? PetSkillType::initiative : PetSkillType::passive;
    if (item->istype()) {
        const std::string& type = item->type();
        // Any other type string leaves UseScene as it was, which is attack on a fresh record.
        if (type == "fire" || type == "shield" || type == "decShield") UseScene = PetUseScene::attack;
        else if (type == "cashKing" || type == "steal") UseScene = PetUseScene::steal;
    }
    Name = KeyText("Pet.name{0}", Id);
    ShortName = KeyText("Pet.shortName{0}", Id);
    IsOwn = item->ispet();
    Rate = Int(item->rate());
    NextRate = Int(item->nextrate());
    NextStars = Int(item->nextstars());
    Level = Int(item->lv());
    LevelUpConsume = Int(item->upexp());
    _mp = Int(item->mp());
    ExpValue = Int(item->exp());
    MpMax = Int(item->maxmp());
    MpConsume = Int(item->sp());
    LvMax = Int(item->petmaxlv());
    UnlockType = static_cast<PetUnlockType>(item->unlocktype());
    UnlockValue = Int(item->unlockvalue());
    RecordBackTime(item->time(), item->recovertime());
    Order = item->sort();
    _hasExpericenData = item->has_experiencecarddata();
    // Without trial data the end is set to now, so the time left reads 0.
    _endTimeStamp = _hasExpericenData ? item->experiencecarddata().endtime() : NowSeconds();
}

// The first point comes after _last4Next seconds and later ones every _recoverTime. With 3 of 10
// mana, 100 s to the next point and 60 s between points, 250 s later d is 150 and the gain 150 /
// 60 + 1 = 3, giving 6. The divisor is kept at 1 or more because a fresh record holds 0.
int PetData::Mp() const {
    if (_mp >= MpMax) return _mp;
    const std::int64_t elapsed = (NowMs() - _backMs) / 1000;
    const std::int64_t d = elapsed - _last4Next;
    const std::int64_t gained = d < 0 ? 0 : d / std::max<std::int64_t>(_recoverTime, 1) + 1;
    return Int(std::min<std::int64_t>(_mp + gained, MpMax));
}

bool PetData::CanUseSkill() const {
    if (!Services::Get<IFucUnlock>().IsActOpen("pet", false)) return false;
    if (!IsOwn && ExperienceLeftTime() < 1) return false;
    return Mp() >= MpConsume;
}

std::int64_t PetData::ExperienceLeftTime() const { return std::max<std::int64_t>(_endTimeStamp - NowSeconds(), 0); }

std::string PetData::ExperienceLeftTimeStr() const { return Utils::GetTimeStringFullHMS(ExperienceLeftTime()); }

void PetData::UpdateMpAndTime(const pb::PetTakeItem& take) {
    _mp = Int(take.mp());
    RecordBackTime(take.time(), take.recovertime());
}

void PetData::RecordBackTime(std::int64_t time, std::int64_t recoverTime) {
    _backMs = NowMs();
    _last4Next = time;
    // With an interval of 0 replaced by this huge one, the next point still arrives after `time`
    // seconds but practically none follows it.
    _recoverTime = recoverTime == 0 ? NoFurtherRecovery : recoverTime;
}

void PetData::RecordBackTime(const Json& json) {
    RecordBackTime(JsonUtils::GetLong(json, "time", 0), JsonUtils::GetLong(json, "recoverTime", 3600));
}

void PetData::Unlock(const Json& json) {
    Level = 1;
    _mp = JsonUtils::GetInt(json, "mp", 0);
    LevelUpConsume = JsonUtils::GetInt(json, "upLv", 0);
    IsOwn = true;
    RecordBackTime(json);
}

void PetData::RollBack(const pb::PetUpgradeInfo& info) {
    Level = Int(info.oldlv());
    _mp = Int(info.oldmp());
    MpMax = Int(info.oldmaxmp());
    ExpValue = Int(info.oldexp());
    LevelUpConsume = Int(info.oldupexp());
}

void PetData::AddTrailLeftTime(std::int64_t leftTime, std::int64_t maxTime) {
    // An expired trial restarts from now; otherwise the seconds since it ended would eat into the
    // added time.
    if (ExperienceLeftTime() == 0) _endTimeStamp = NowSeconds();
    const std::int64_t left = ExperienceLeftTime();
    std::int64_t add = leftTime;
    // With 50 s left, 100 s to add and a limit of 120, only 70 is added. If more than the limit is
    // already left, add turns negative and cuts the time back to it.
    if (left + leftTime > maxTime) add = maxTime - left;
    _endTimeStamp += add;
}

std::string PetData::NewTagKey(int petId) {
    const UserId uid = Global::userData ? Global::userData->uid : 0;
    // The user id keeps the marks of several accounts on one device apart; it is 0 when nobody is
    // signed in.
    return "PetNew" + std::to_string(uid) + std::to_string(petId);
}

void PetData::SetHasNewTag(bool value) {
    const std::string key = NewTagKey(Id);
    if (value) {
        // Only the key's presence matters, as SetNewTag tests HasKey; the stored 0 is never read
        // as a value here.
        engine::PlayerPrefs::SetInt(key, 0);
    } else {
        engine::PlayerPrefs::DeleteKey(key);
    }
    _hasNewTag = value;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("pet"));
}

void PetData::SetNewTag() { _hasNewTag = engine::PlayerPrefs::HasKey(NewTagKey(Id)); }

}  // namespace game::pet
