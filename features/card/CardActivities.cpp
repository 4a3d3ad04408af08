/*
 * Builds the card activities' records from server rows and decides whether each shows its notice.
 * RegisterCardActivityKinds ties each class to its activity name; a constructor then reads the
 * row's detail or has GuardCardMgr request the data. The notices rest on different state: the
 * activity centre's daily check, the manager, and an end time kept in the user prefs.
 */
#include "features/card/CardActivities.h"

#include <cstdlib>
#include <stdexcept>

#include "core/CoroutineProxy.h"
#include "core/UserPrefs.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/card/GuardCardMgr.h"
#include "interface.pb.h"
#include "state/NewDays.h"
#include "struct.pb.h"

namespace game {

namespace {

namespace ActivityName = activity::ActivityName;

// The first entry for a box wins if the list repeats it, and a box without an entry gives 0.
int FirstNum(const google::protobuf::RepeatedPtrField<pb::ActCardPresentInfo>& list, int box) {
    for (const pb::ActCardPresentInfo& info : list)
        if (info.cardboxid() == box) return info.num();
    return 0;
}

}  // namespace

ActDataGuardCardExtraSend::ActDataGuardCardExtraSend(const pb::ActData& row) : ActivityData(row, true) {
    pb::ActCardPresentData detail;
    detail.ParseFromString(row.detaildata());
    // Runs from 1 to 5, so both maps also get a key for 4, which no enumerator names. Its value is
    // 0 unless the row lists that box.
    for (int type = 1; type < static_cast<int>(GuardCardBoxType::Max); ++type) {
        _extraSendNumDict[static_cast<GuardCardBoxType>(type)] = FirstNum(detail.present(), type);
        _originBuyNumDict[static_cast<GuardCardBoxType>(type)] = FirstNum(detail.origin(), type);
    }
}

const google::protobuf::Message* ActDataGuardCardExtraSend::DetailParser() const {
    return &pb::ActCardPresentData::default_instance();
}

bool ActDataGuardCardExtraSend::IsShowNotice() const {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return !centre || !centre->HasCheckDetailToday(ActivityName::GuardCardExtraSend);
}

int ActDataGuardCardExtraSend::GetExtraSendNum(GuardCardBoxType type) const {
    auto found = _extraSendNumDict.find(type);
    return found == _extraSendNumDict.end() ? 0 : found->second;
}

int ActDataGuardCardExtraSend::GetOriginBuyNum(GuardCardBoxType type) const {
    auto found = _originBuyNumDict.find(type);
    return found == _originBuyNumDict.end() ? 0 : found->second;
}

int ActDataGuardCardExtraSend::GetExtraSendBoxTypeNum() const {
    int count = 0;
    for (const auto& [type, num] : _extraSendNumDict)
        if (num > 0) ++count;
    return count;
}

ActDataGuardCardExchange::ActDataGuardCardExchange(const pb::ActData& row) : ActivityData(row, true) {
    // The request runs on the manager, not on this record; without a manager none is made.
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) mgr->StartRoutine(mgr->RequestExchangeData());
}

bool ActDataGuardCardExchange::IsShowNotice() const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    return mgr && mgr->ShowNotice();
}

ActDataGoldCardExchange::ActDataGoldCardExchange(const pb::ActData& row) : ActivityData(row, true) {
    pb::ActLegendaryGuard detail;
    // A detail that does not parse ends construction here, so no record is left with a half-read
    // card list.
    if (!detail.ParseFromString(row.detaildata())) throw std::runtime_error("legendaryGuardCard: bad detail");
    for (const pb::GuardCardItem& item : detail.cardinfo()) cardIdList.push_back(item.cardid());
}

const google::protobuf::Message* ActDataGoldCardExchange::DetailParser() const {
    return &pb::ActLegendaryGuard::default_instance();
}

// Asking has a side effect: a yes stores the activity's end time, and later calls say no until
// that time is reached. With the end at 2000, a first call at 1000 finds nothing stored, falls
// back to 1000, which is not later than now, and answers true. A call at 1500 then finds 2000 and
// answers false.
bool ActDataGoldCardExchange::IsShowNotice() const {
    const std::int64_t now = NewDays::LocalTimeStamp();
    const std::string text = UserPrefs::GetString(EndTimeKey, std::to_string(now));
    const std::int64_t stored = std::strtoll(text.c_str(), nullptr, 10);
    if (stored > now) return false;
    UserPrefs::SetString(EndTimeKey, std::to_string(EndTimestamp()));
    return true;
}

void RegisterCardActivityKinds(Owner owner) {
    using activity::ActivityDataFactory;
    using activity::ActivityDataPtr;
    ActivityDataFactory::RegisterKind<ActDataGuardCardExtraSend>(ActivityName::GuardCardExtraSend, owner);
    ActivityDataFactory::RegisterKind<ActDataGuardCardExchange>(ActivityName::GuardCardExchange, owner);
    ActivityDataFactory::RegisterKind<ActDataGoldCardExchange>(ActivityName::GoldCardExchange, owner);
}

}  // namespace game
