/*
 * Turns a bet change or a tip into an event, a short input block and a floating text. Nothing is
 * stored here: ChangeMultiple compares with BetData and leaves the new value to the event's
 * listeners.
 */
#include "features/slot/BetTips.h"

#include <span>

#include "core/EventCenter.h"
#include "core/FormatOrText.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "features/slot/BetData.h"
#include "features/slot/IBetTips.h"
#include "state/GameStateUtils.h"
#include "state/INavigation.h"

namespace game::slot {

std::string BetTips::Formatted(const std::string& key, std::int32_t value) {
    return FormatOrText(Language::GetText(key), value);
}

void BetTips::ChangeMultiple(std::int32_t multiple) {
    if (multiple == BetData::Multiple()) return;
    // Sent before the page check, so the request goes out on every page and only the block and
    // text are limited to the wheel.
    EventCenter::Invoke(EventNames::WheelMultipleChange, multiple);
    if (!Services::Get<INavigation>().IsOnWheelPage()) return;
    GameStateUtils::DisableInputUntil(InputBlockSeconds);
    Services::Get<IBetTips>().ShowText({});
}

void BetTips::ShowUnlockTip() {
    GameStateUtils::DisableInputUntil(InputBlockSeconds);
    Services::Get<IBetTips>().ShowText(Formatted("Bet.UnlockMultiple.islandLimit", BetData::UnlockIsland()));
}

void BetTips::ShowBetTips(const std::string& tips) {
    GameStateUtils::DisableInputUntil(InputBlockSeconds);
    Services::Get<IBetTips>().ShowText(tips);
}

}  // namespace game::slot
