#pragma once
// The detail bubble of a reward preview (a lucky box's contents, the universal card):
// it points an arrow at the tapped icon, sits below the icon in the top 30 % of the
// screen and above it elsewhere, and keeps 30 units inside the canvas's sides, centred
// on the icon where there is room.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class RewardData;
class RewardDetailData;
class RewardPreviewItem;
class TapShowItem;

// The bubble asset's component: the parts under "Container" ("TopArrow", "BottomArrow",
// the text "Title", the item "SpecialReward" with its texts "Tips" and "Name", and the
// row "Rewards" whose first child is the template of its items). Made on the first tap
// of an item, kept and reused, in the canvas layer DynamicContent2.
class RewardPreviewDetailTips : public engine::Component {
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

    // Makes a bubble from the one shared load of the asset and hands it over; without
    // the asset `onCreate` is not called.
    static engine::Routine Create(std::function<void(RewardPreviewDetailTips*)> onCreate);
    // Fills and shows the bubble; ignored while it shows.
    void Show(const ShowParam& param);
    // Forgets the shared load (tests).
    static void ResetForTests();

    // The parts, for tests.
    engine::GameObject* TopArrow() const { return _topArrow.get(); }
    engine::GameObject* BottomArrow() const { return _bottomArrow.get(); }
    engine::ui::Text* Title() const { return _title.get(); }
    RewardPreviewItem* SpecialItem() const { return _specialReward.get(); }
    engine::ui::Text* SpecialTips() const { return _specialTips.get(); }
    engine::ui::Text* SpecialName() const { return _specialName.get(); }
    engine::GameObject* RewardsRow() const { return _rewardsRow.get(); }
    const std::vector<RewardPreviewItem*>& RewardItems() const { return _rewardItemList; }
    bool IsShowing() const;
    const Placement& LastPlacement() const { return _placement; }

    void Awake() override;

private:
    engine::Routine ShowRoutine();
    void PlaceBubble();

    engine::Ref<engine::ui::RectTransform> _container;
    engine::Ref<engine::GameObject> _topArrow, _bottomArrow, _rewardsRow, _rewardItemTemplate;
    engine::Ref<engine::ui::Text> _title, _specialTips, _specialName;
    engine::Ref<RewardPreviewItem> _specialReward;
    std::vector<RewardPreviewItem*> _rewardItemList;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<TapShowItem> _tapShowItem;
    engine::Ref<engine::Transform> _previewIconTrans;
    bool _isPreviewIconOn3DScene = false;
    Placement _placement;

    static inline std::shared_ptr<GameAssetRequest> s_request;
};

}  // namespace game
