#pragma once
// What the staged packs' stage cards (MultiStagePackItem, BigPackItem) do alike: read a
// coin price, buy their product with money or coins (the quick payment when the coins do
// not reach), and answer their animations' events.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/ShopListItem.h"

namespace game {

class ReportModules;

namespace StagedPackParts {

// The product's price text as a whole number; `fallback` when it is not one.
std::int64_t PriceOf(const ShopListItemPtr& item, std::int64_t fallback);
// The player's coins.
std::int64_t Coins();
// Buys the product with money (the purchase flow) or coins (a trade without a confirmation).
void Pay(const ShopListItemPtr& item, const ReportModules& modules);
void Trade(const ShopListItemPtr& item, const ReportModules& modules);
// The quick payment for a coin price the player's coins do not reach.
void OpenQuickPay(std::int64_t price, const ReportModules& modules);
// Pulls up the local pay channels of product `productId` at `at` for `card`: `status` is
// Creating until the picker answers, then its answer, which also shows `at` or hides it.
void PullUpChannels(engine::Component& card, engine::Transform& at, int productId, LocalPayManager::CreateStatus& status,
                    const ReportModules& modules);
// The cards' animation events "PauseAnim" and "PlayUnlockAudio" (which plays the unlock
// sound); whether `method` was one of them.
bool AnimationEvent(std::string_view method, const std::function<void()>& pause);

}  // namespace StagedPackParts

}  // namespace game
