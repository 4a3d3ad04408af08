#pragma once
// The lucky boxes (rewards "chestBox", whose sub-key names the box): what a box may hold
// and its icon come from the server per box, to the activity centre, which lies above
// the rewards and provides this. Unprovided, no box has contents to preview and every
// box shows the generic "chestBox" icon.

#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace game {

// What the previews and the box window read of one box.
class LuckyBoxContents {
public:
    virtual ~LuckyBoxContents() = default;

    // What the box may hold.
    RewardData Reward;
    // The special prize, if the box has one, and its text.
    RewardDetailPtr SpecialReward;
    std::string SpecialRewardTips;
    // The box's art once its bundle has loaded.
    std::shared_ptr<engine::assets::AssetBundle> Bundle;

protected:
    LuckyBoxContents() = default;
    explicit LuckyBoxContents(const google::protobuf::RepeatedPtrField<pb::CommonRewardItem>* rewards)
        : Reward(rewards) {}
};

class ILuckyBoxes {
public:
    static constexpr std::string_view ServiceName = "ILuckyBoxes";
    static ILuckyBoxes& Null();
    virtual ~ILuckyBoxes() = default;

    // None while the box is unknown or still asked for.
    virtual std::shared_ptr<const LuckyBoxContents> GetLuckyBoxConfig(int boxId) = 0;
    // The box's own icon once its bundle has loaded (asking for the bundle when it has
    // not), else the generic "chestBox" sprite; at its native size. Nothing without an
    // image.
    virtual void SetLuckyBoxIconSprite(engine::ui::Image* image, int subKey) = 0;
};

// The generic "chestBox" sprite of the reward sprites, at its native size: the icon of a
// box whose own art has not loaded. Without that sprite the image keeps its own.
void ShowGenericLuckyBoxIcon(engine::ui::Image* image);

}  // namespace game
