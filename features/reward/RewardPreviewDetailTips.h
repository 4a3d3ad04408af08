#pragma once
// The detail bubble of a reward preview (a lucky box's contents, the universal card):
// it points an arrow at the tapped icon, sits below the icon in the top 30 % of the
// screen and above it elsewhere, and keeps 30 units inside the canvas's sides, centred
// on the icon where there is room.

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace game {

class RewardData;
class RewardDetailData;

class RewardPreviewDetailTips {
public:
    static constexpr const char* AssetPath = "GainReward/RewardPreviewDetailTips";
    static constexpr float NoTitleLayoutTop = 10;
    // The least distance between the bubble and a side of the canvas.
    static constexpr float SideMargin = 30;
    // Icons above this viewport height get the bubble below them.
    static constexpr float BelowFromViewportY = 0.7f;

    struct ShowParam {
        ShowParam() = default;
        ShowParam(engine::Transform* previewIconTrans, std::shared_ptr<const RewardDetailData> previewReward,
                  std::shared_ptr<const RewardData> innerReward, std::shared_ptr<const RewardDetailData> specialReward,
                  std::string specialRewardTips, bool isOn3DScene)
            : PreviewIconTrans(previewIconTrans), PreviewReward(std::move(previewReward)),
              InnerReward(std::move(innerReward)), SpecialReward(std::move(specialReward)),
              SpecialRewardTips(std::move(specialRewardTips)), IsOn3DScene(isOn3DScene) {}

        engine::Transform* PreviewIconTrans = nullptr;
        std::shared_ptr<const RewardDetailData> PreviewReward;  // gives the title
        std::shared_ptr<const RewardData> InnerReward;
        std::shared_ptr<const RewardDetailData> SpecialReward;
        std::string SpecialRewardTips;
        bool IsOn3DScene = false;
    };

    // Where the bubble goes for an icon.
    struct Placement {
        bool Below = false;           // the top arrow shows; else the bottom one
        float ArrowDistance = 0;      // from the bubble's left edge
        engine::Vector2 Pivot;        // the bubble's pivot, put on AttachPoint
        engine::Vector3 AttachPoint;  // in the icon's parent space
    };

    // `iconViewportY`: the icon's height on screen (0 bottom, 1 top); `parentViewportX`:
    // the icon's parent's x on screen (0 left, 1 right); the icon's local position,
    // pivot and size (rectangle size times scale); the bubble's and the canvas's widths.
    static Placement SetupContainerPivot(float iconViewportY, float parentViewportX, engine::Vector3 iconLocalPosition,
                                         engine::Vector2 iconPivot, engine::Vector2 iconSize, float bubbleWidth,
                                         float canvasWidth);
};

}  // namespace game
