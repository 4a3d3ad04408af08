/*
 * Answers the shop's three interfaces from public members that a test sets beforehand, and records
 * the calls that would have had an effect. Lookups of unknown keys give zero or false. Nothing is
 * delayed: a trigger's completion callback runs before Trigger returns.
 */
#pragma once
// What the shop asks of the features above it, as a test sets it: the scene subsidies'
// advert boxes and triggers, the achievement gift bag and the guard-card boxes.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/UserData.h"
#include "features/shop/IShopAchievePack.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/IShopSubsidies.h"

namespace game::shop::test {

// Starts opened and with its data back but without boxes, so a test adds boxes or turns a flag off
// to reach the other states.
class FakeShopSubsidies final : public IShopSubsidies {
public:
    bool IsADBoxOpend() override { return opened; }
    bool IsADBoxDataBack() override { return dataBack; }
    std::vector<ShopADBoxConfig> ADCFGDict() override { return boxes; }
    bool IsTriggerAble(const std::string& key) override { return triggerable.count(key) != 0; }
    void Trigger(const std::string& key, std::function<void()> onDone) override {
        // Recorded whether or not the key is in triggerable, with repeats kept in call order, and
        // before the callback, so a callback that looks at the list finds its own key.
        triggers.push_back(key);
        if (onDone) onDone();
    }
    void ShowNoAdTips() override { ++noAdTips; }
    std::int32_t WatchAdTimesToday() override { return watchedToday; }

    // A box that may open in `wait` seconds of server time.
    void AddBox(const std::string& id, std::int64_t wait, std::int32_t rewardNum = 1) {
        // The wait counts from the server time of this call: at 1000 a wait of 60 stores 1060, and
        // a negative wait gives a time already past.
        boxes.push_back({id, nullptr, UserData::ServerTime() + wait, rewardNum});
    }

    bool opened = true;
    bool dataBack = true;
    std::vector<ShopADBoxConfig> boxes;
    std::set<std::string> triggerable;
    std::vector<std::string> triggers;
    int noAdTips = 0;
    std::int32_t watchedToday = 0;
};

// Hidden and with zero counts until a test sets the members; they are independent, so canShow does
// not follow from remain.
class FakeAchievePack final : public IShopAchievePack {
public:
    bool CanShow() override { return canShow; }
    std::int32_t ProductId() override { return pid; }
    std::int32_t RemainTimes() override { return remain; }
    std::int32_t DailyMaxCount() override { return dailyMax; }

    bool canShow = false;
    std::int32_t pid = 0;
    std::int32_t remain = 0;
    std::int32_t dailyMax = 0;
};

class FakeGuardCardBoxes final : public IShopGuardCardBoxes {
public:
    std::optional<int> GuardCardBoxNum(int boxKind) override {
        auto it = cardsPerBox.find(boxKind);
        // An unknown kind gives an optional holding 0, not an empty one, so leaving a kind out
        // does not exercise the caller's empty case.
        return it == cardsPerBox.end() ? 0 : it->second;
    }
    int ExtraSendNum(int boxKind) override {
        auto it = extra.find(boxKind);
        return it == extra.end() ? 0 : it->second;
    }
    bool CanShowEntrance() override { return canShow; }
    // Counts entries, not cards: with extra {1: 0, 2: 5} the result is 2, though ExtraSendNum(1)
    // is 0.
    int ExtraSendTypeNum() override { return static_cast<int>(extra.size()); }

    std::map<int, int> cardsPerBox;
    std::map<int, int> extra;
    bool canShow = false;
};

}  // namespace game::shop::test
