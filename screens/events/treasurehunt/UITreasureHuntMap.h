#pragma once
// The treasure hunt's stage map (window 195, "DynamicModules/Luna/UILuaTreasureHuntMap"): a
// vertical scroll of map pieces, one chest per stage along a dotted path drawn up to the
// last claimed stage, and the big reward at the end with its rewards and the score still
// missing. Tapping a chest shows its rewards, the score missing and, for a stage that
// opens a higher bet, a tip about it. The close button is guide target 108.
//
// Read first: OnAwake (the map), OnOpen (chests and scroll), BoxItemClickHandle.

#include <any>
#include <array>
#include <functional>
#include <vector>

#include "core/GameComponent.h"
#include "engine/BezierCurve.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {
struct PropertyItem;
class RewardPreviewItem;
class TapShowItem;
}  // namespace game

namespace game::treasurehunt {

class LunaStageRewardItemData;

// A map piece's path, as the dotted-line routine reads it.
class MapPathCurve : public engine::BezierCurve {
public:
    engine::Vector3 GetPointAt(float t) const { return GetPoint(t); }
};

struct ItemAnchor {
    engine::Ref<engine::Transform> FirstAnchor;
    engine::Ref<engine::Transform> LastAnchor;
    engine::Ref<engine::Transform> LineAnchor;
    engine::Ref<MapPathCurve> Curve;
};

// One chest on the map.
class TreasureItem : public GameComponent {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> _iconSpriteArr;

    void Awake() override;
    void SetContent(LunaStageRewardItemData* stage, std::function<void(TreasureItem&)> click);
    void OnClick();
    LunaStageRewardItemData* itemData() const { return _itemData; }
    // 0 not yet next, 1 the next stage, 2 claimed.
    int MarkerIndex() const { return _markerIndex; }
    bool IsInteractable() const;

private:
    void OnBundleLoaded(const PropertyItem& prop);
    engine::Ref<engine::ui::VerticalLayoutGroup> _layout;
    engine::Ref<engine::Transform> _boxTrans;
    engine::Ref<engine::ui::Image> _boxIcon;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Button> _button;
    LunaStageRewardItemData* _itemData = nullptr;
    std::function<void(TreasureItem&)> _clickHander;
    int _markerIndex = 0;
};

class UITreasureHuntMap : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Luna/UILuaTreasureHuntMap";
    static constexpr int OffsetY = 465;
    static constexpr int OffsetReward = 110;
    static constexpr int MaxMapHeight = 600;
    static constexpr std::array<int, 9> _contentOffset{110, 30, 0, 80, 40, 120, 0, 50, 40};

    static engine::Routine Show();

    void OnAwake() override;
    void OnStart() override;
    void OnOpen(const std::any& openParams) override;

    void BoxItemClickHandle(TreasureItem& chest);

    // ---- what tests read ----
    const std::vector<TreasureItem*>& Chests() const { return _treasureItemList; }
    std::size_t PieceCount() const { return _itemAnchorList.size(); }
    float ScrollValue() const;
    engine::GameObject* Arrow() const { return _arrowItem.get(); }
    TapShowItem* ChestPreview() const { return _tapShowItem.get(); }
    engine::ui::Text* Tips() const { return _tips.get(); }
    engine::ui::Text* ScoreNum() const { return _scoreNum.get(); }
    engine::ui::Text* BigPrizeScoreNum() const { return _bigPrizeScoreNum.get(); }

private:
    engine::Ref<engine::GameObject> _chestTemplate;
    std::vector<engine::Ref<engine::GameObject>> _mapPieces;
    engine::Ref<engine::Transform> _mapContent;
    engine::Ref<engine::ui::Scrollbar> _scrollbar;
    engine::Ref<engine::Transform> _rewardTrans;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<engine::GameObject> _arrowItem;
    engine::Ref<engine::GameObject> _dotTemplate;
    std::vector<RewardPreviewItem*> _rewardItemList;
    std::vector<ItemAnchor> _itemAnchorList;
    std::vector<TreasureItem*> _treasureItemList;
    engine::Ref<TapShowItem> _tapShowItem;
    engine::Ref<engine::GameObject> _boxPreviewTemplate;
    engine::Ref<engine::Transform> _boxRewardPreviewTrans;
    engine::Ref<engine::ui::Text> _tips;
    engine::Ref<engine::ui::Text> _scoreNum;
    engine::Ref<engine::ui::Text> _bigPrizeScoreNum;
    std::vector<RewardPreviewItem*> _boxRewardItemList;
    std::vector<engine::Ref<engine::GameObject>> _placedPieces;
    int _mapPieceCount = 0;
};

}  // namespace game::treasurehunt
