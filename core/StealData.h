#pragma once
// One pick of a raid: the coins it took, whether the pick was empty, big or little, and
// an extra reward.

#include <cstdint>
#include <memory>

namespace pb {
class CommonRewardData;
class SlotStealResultItem;
}  // namespace pb

namespace game {

class StealData {
public:
    explicit StealData(const pb::SlotStealResultItem& item) { Parse(item); }
    void Parse(const pb::SlotStealResultItem& item);

    std::int64_t money = 0;
    // SlotStealResultItemType: empty 0, big 1, little 2.
    std::int32_t SteelResultType = 0;
    std::shared_ptr<const pb::CommonRewardData> RewardData;
};

// The payload of "CashKingChange", which refreshes the richest-player display.
class CashKingUpdateParam {
public:
    CashKingUpdateParam(bool updateImmediately, bool withAnim, float animDelay)
        : _updateImmediately(updateImmediately), _withAnim(withAnim), _animDelay(animDelay) {}
    bool UpdateImmediately() const { return _updateImmediately; }
    bool WithAnim() const { return _withAnim; }
    float AnimDelay() const { return _animDelay; }

private:
    bool _updateImmediately;
    bool _withAnim;
    float _animDelay;
};

}  // namespace game
