#pragma once
// The shop tab's tip: a red dot with a count (a promotion, the achievement pack, extra
// guard cards) or a green one (advert boxes ready), each with an optional bubble, shown
// only from the shop's notice island on. Each tip kind may show again only after its
// colour's pause; the next-show times are kept device-wide, so they outlive a restart
// and a change of player. The triggered flags live in memory only.

#include <cstdint>
#include <string>

#include "features/main/NavigationData.h"

namespace game {

enum class MallBoxKey : std::int32_t;
enum class MallDialogKey : std::int32_t;

class UIShopNavigationTip final : public NavigationData {
public:
    // With the kind's name ("AchievementBag", "ShopMore", ...) in place of {0}.
    static constexpr const char* NextShowTimeKey = "ShopNavigationTipNextShowTime_{0}";

    UIShopNavigationTip() { ID = NavigationName::Shop; }

    bool IsShowSpecial() const override { return SatisfyIslandLimit() && _redTriggled; }
    bool IsShowRedNotice() const override { return SatisfyIslandLimit() && _redTriggled; }
    bool IsShowGreenNotice() const override { return SatisfyIslandLimit() && _greenTriggled; }
    bool IsShowBubble() const override;
    int RedNoticeNum() const override { return _tipsRedNum; }
    int GreenNoticeNum() const override { return _tipsGreenNum; }
    bool LockOnNoviceGuide() const override { return true; }

    void SetDialogSwitch(MallDialogKey key, bool opend);
    // The stored next-show time, -1 when none is stored.
    static std::int64_t GetTriggerTimeCondition(MallBoxKey key);
    // Due when none is stored.
    static bool IsTriggerTimeCondition(MallBoxKey key);
    static void SetNextTimestamp(std::int64_t configTimespan, MallBoxKey key);
    void TriggleTip(bool isRedNotice, int TipNum, const std::string& languageKey);
    // Clears both flags without announcing it.
    void ClearStates();

    bool RedTriggled() const { return _redTriggled; }
    bool GreenTriggled() const { return _greenTriggled; }

private:
    static bool SatisfyIslandLimit();

    bool _redTriggled = false;
    bool _greenTriggled = false;
    bool _redDialogOpend = false;
    bool _greenDialogOpend = false;
    int _tipsRedNum = 0;
    int _tipsGreenNum = 0;
};

const char* MallBoxKeyName(MallBoxKey key);

}  // namespace game
