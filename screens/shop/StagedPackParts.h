#pragma once
// What the staged packs (MultiStagePackItem, BigPackItem and their windows) do alike: read
// a coin price, buy their product with money or coins (the quick payment when the coins do
// not reach), answer their animations' events, style the title and report exposure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/ShopListItem.h"

namespace game {

class Language;

namespace StagedPackParts {

// The pack manager's record; an empty one while there is no manager.
template <class Mgr>
auto& DataOf() {
    using Data = std::remove_reference_t<decltype(std::declval<Mgr&>().Data())>;
    static Data none;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join(std::string("StagedPackParts DataOf ") + typeid(Mgr).name(), [] { none = Data{}; });
    Mgr* mgr = Mgr::Instance();
    return mgr ? mgr->Data() : none;
}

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
// The window title's look from skin `skinKey`'s "_config" "Title", when the skin has one.
void ApplySkinTitle(Language* title, const char* skinKey);
// The exposure report of one stage shown.
void ReportExposure(pb::ReportMod3 module3, std::int64_t levelId, std::int32_t modelId, const ShopListItemPtr& item);
// The cards' animation events "PauseAnim" and "PlayUnlockAudio" (which plays the unlock
// sound); whether `method` was one of them.
bool AnimationEvent(std::string_view method, const std::function<void()>& pause);

}  // namespace StagedPackParts

}  // namespace game
