/*
 * Holds the triggered flags and bubble switches in memory and the next-show times in the player
 * preferences, and works out from them what the shop tab displays. The steps are not chained here:
 * a caller asks IsTriggerTimeCondition, raises the tip with TriggleTip and starts the pause with
 * SetNextTimestamp.
 */
#include "features/shop/UIShopNavigationTip.h"

#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/PlayerPrefs.h"
#include "features/shop/ShopMgr.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game {

namespace {

std::string TimeKey(MallBoxKey key) { return StringUtils::Format(UIShopNavigationTip::NextShowTimeKey, MallBoxKeyName(key)); }

}  // namespace

// These names end up in the stored preference keys, such as
// ShopNavigationTipNextShowTime_ShopMore. Changing one leaves the old time unread, and that tip
// counts as due again.
const char* MallBoxKeyName(MallBoxKey key) {
    switch (key) {
        case MallBoxKey::AchievementBag: return "AchievementBag";
        case MallBoxKey::ShopMore: return "ShopMore";
        case MallBoxKey::CardMore: return "CardMore";
        case MallBoxKey::ShopDiscount: return "ShopDiscount";
        case MallBoxKey::ADBox: return "ADBox";
    }
    return "Unknown";
}

bool UIShopNavigationTip::SatisfyIslandLimit() {
    ShopMgr* shop = ShopMgr::Instance();
    // The limit is 3 while there is no ShopMgr. Without island data the test below fails and no
    // tip shows.
    const std::int32_t limit = shop ? shop->ShopNoticeIslandLimit : 3;
    return Global::islandData && Global::islandData->islandId >= limit;
}

bool UIShopNavigationTip::IsShowBubble() const {
    // Each colour needs its own switch: a red tip with just the green switch open shows no bubble.
    return SatisfyIslandLimit() && ((_redTriggled && _redDialogOpend) || (_greenTriggled && _greenDialogOpend));
}

void UIShopNavigationTip::SetDialogSwitch(MallDialogKey key, bool opend) {
    if (key == MallDialogKey::RedPoint) _redDialogOpend = opend;
    if (key == MallDialogKey::GreenPoint) _greenDialogOpend = opend;
}

std::int64_t UIShopNavigationTip::GetTriggerTimeCondition(MallBoxKey key) {
    const std::string name = TimeKey(key);
    return engine::PlayerPrefs::HasKey(name) ? engine::PlayerPrefs::GetInt(name) : -1;
}

bool UIShopNavigationTip::IsTriggerTimeCondition(MallBoxKey key) {
    const std::int64_t next = GetTriggerTimeCondition(key);
    return next < 0 || static_cast<std::int32_t>(NewDays::LocalTimeStamp()) >= next;
}

void UIShopNavigationTip::SetNextTimestamp(std::int64_t configTimespan, MallBoxKey key) {
    // A pause of 600 set at local time 1000 stores 1600: the kind is not due at 1599 and is due at
    // 1600.
    engine::PlayerPrefs::SetInt(TimeKey(key), static_cast<int>(NewDays::LocalTimeStamp() + configTimespan));
    engine::PlayerPrefs::Save();
}

void UIShopNavigationTip::TriggleTip(bool isRedNotice, int TipNum, const std::string& languageKey) {
    // Raising one colour drops the other, while the count goes to both, so the flags alone tell
    // which number matters.
    _redTriggled = isRedNotice;
    _greenTriggled = !isRedNotice;
    _tipsRedNum = TipNum;
    _tipsGreenNum = TipNum;
    if (!languageKey.empty()) ShowBubble(Language::GetText(languageKey));
    RefreshNoticeStatus();
    RefreshSpecialStatus();
}

void UIShopNavigationTip::ClearStates() {
    _redTriggled = false;
    _greenTriggled = false;
}

}  // namespace game
