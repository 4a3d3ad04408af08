#pragma once
// What the shop reads and asks of the scene subsidies, which lie above it: the advert
// gift boxes the server offers (shown by the shop's advert-box group and counted by the
// tab's green tip), whether a subsidy can be triggered now, its trigger (a rewarded
// advert), the no-advert tip and today's count of watched adverts. The scene-subsidy
// manager provides it. Unprovided:
// no boxes will come, nothing can be triggered.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class RewardData;

// One advert gift box as the server last described it.
struct ShopADBoxConfig {
    std::string BoxID;
    std::shared_ptr<RewardData> Reward;
    // Server seconds from which the box may open again.
    std::int64_t EndTimestamp = 0;
    std::int32_t RewardNum = 0;

    // Seconds until the box may open; 0 or less: ready.
    std::int64_t RemainWaitTime() const;
};

class IShopSubsidies {
public:
    static constexpr std::string_view ServiceName = "IShopSubsidies";
    static constexpr const char* ADGiftBox1 = "shopADGiftBox1";
    static constexpr const char* ADGiftBox2 = "shopADGiftBox2";
    static IShopSubsidies& Null();
    virtual ~IShopSubsidies() = default;

    // The server offers advert boxes.
    virtual bool IsADBoxOpend() = 0;
    // The advert-box request has answered, whatever the answer.
    virtual bool IsADBoxDataBack() = 0;
    // The boxes in the subsidies' order.
    virtual std::vector<ShopADBoxConfig> ADCFGDict() = 0;
    virtual bool IsTriggerAble(const std::string& key) = 0;
    // Plays the subsidy (an advert); the server's answer refreshes the boxes. `onDone`
    // runs when the subsidy ends, whatever its outcome.
    virtual void Trigger(const std::string& key, std::function<void()> onDone = {}) = 0;
    // The advertising's no-advert tip, as a play that found no advert.
    virtual void ShowNoAdTips() = 0;
    // Rewarded adverts watched today (the gift bags' impression record).
    virtual std::int32_t WatchAdTimesToday() = 0;
};

}  // namespace game
