#pragma once
// What the three gift-bag kinds' managers share: the purchase events they follow, their
// activity record's kind, and the lookup of that record.

#include <memory>
#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"

namespace game {

class ShopListItem;

// Follows both purchase events with `onPaySuccess` and has the activity centre make
// `Record` for `activityId`.
template <class Record, class Mgr>
void StartGiftBagKind(Mgr* mgr, void (Mgr::*onPaySuccess)(const std::shared_ptr<ShopListItem>&),
                      const char* activityId) {
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {mgr, onPaySuccess}, mgr);
    EventCenter::AddListener(EventNames::TradeSuccessBeforeShowReward, {mgr, onPaySuccess}, mgr);
    activity::ActivityDataFactory::RegisterKind(activityId, [](const pb::ActData& row) -> activity::ActivityDataPtr {
        return std::make_shared<Record>(row);
    }, mgr);
}

// The activity centre's record of `activityId` when it is a `Record`.
template <class Record>
std::shared_ptr<Record> GiftBagActivity(const char* activityId) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return centre ? std::dynamic_pointer_cast<Record>(centre->GetActDataByID(activityId)) : nullptr;
}

}  // namespace game
