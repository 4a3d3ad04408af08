#pragma once
// What the two staged packs (the big pack and the multi-stage pack) share: the catalogue
// lookups, their tips, the purchase events they follow, the wait for the reward display
// and the start-up greeting's task.

#include <functional>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/shop/ShopListItem.h"

namespace game::staged {

// The catalogue's product (null while the catalogue is not in).
ShopListItemPtr CatalogueItem(int pid);
bool CatalogueBack();
// A tip of the language key for 2 seconds.
void Tip(const char* key);
// No reward display is showing.
bool NoRewardShowing();
// The activity list has arrived.
bool ActivityListBack();
// The start-up greeting: `enter` once the camera is at the wheel page and the content is on.
void QueueGreeting(std::function<void()> enter, const char* name);

// Follows the purchases and trades of a pack's products: their successes, stops and
// failures, and the catalogue's arrival.
template <class Mgr>
void FollowPurchases(Mgr* mgr) {
    EventCenter::AddListener(EventNames::PaySucc, {mgr, &Mgr::OnPaySuccess}, mgr);
    EventCenter::AddListener(EventNames::PaymentStoped, {mgr, &Mgr::OnPayBack}, mgr);
    EventCenter::AddListener(EventNames::TradeGoodsSucc, {mgr, &Mgr::OnTradeSuccess}, mgr);
    EventCenter::AddListener(EventNames::TradeFailed, {mgr, &Mgr::OnTradeOrPayFailed}, mgr);
    EventCenter::AddListener(EventNames::ProductCfgRspBack, {mgr, &Mgr::OnProductBack}, mgr);
}

}  // namespace game::staged
