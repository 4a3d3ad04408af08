#pragma once
// Two small pass windows. The claim window (160) shows a single claim's reward as cards
// when more rewards are waiting, and offers to claim all of them at once; the claim-all
// request outlives the window and its rewards show after it has closed. The introduction
// (159) lists, per group of medal score rules, the game actions with their medals.
//
// 160's nodes: "Mask" (fade), "Content" with "Claim", "ClaimAll" and "Tip"; inactive
// "Templates" with "CardPos" and "Card". 159's nodes: "Container" and the inactive
// "Templates/Item" ("TypeIcon/Icon", "SingleOperation", "MultipleOperation"; a line has
// "Description" and "ScoreInfo" with "LoadingAnchor" and "Num").

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/WindowBase.h"

namespace game {
class FadeImage;
class RewardCard;
class UIDisplayRewardPos;
}  // namespace game
namespace game::activity {
class ScoreItem;
class WheelEventScoreItemConfig;
}  // namespace game::activity

namespace game::pass {

class UIPassDisplayReward : public UIWinOf<RewardDisplayInfoPtr> {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPassDisplayReward";
    static constexpr int MaxShowRewardCount = 6;
    static constexpr float CardGap = 0.1f;

    UIPassDisplayReward() = default;
    // Asset copies: the pool and the card root are made when the copy wakes.
    UIPassDisplayReward(const UIPassDisplayReward& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const RewardDisplayInfoPtr& info) override;
    void OnWinDestroy() override;
    void HandlerForBackButton() override {}

    void BeginDisplay(RewardDisplayInfoPtr displayParams);
    engine::Routine CollectReward();
    engine::Routine ClaimAllReward();

    const std::vector<engine::Ref<RewardCard>>& Cards() const { return _listCard; }
    engine::ui::Text* TipText() const { return _tipText.get(); }
    engine::GameObject* ButtonContent() const { return _content.get(); }

private:
    UIDisplayRewardPos& CardPos();
    engine::Routine ShowRewards();
    engine::Routine PlayReward();

    engine::Ref<UIDisplayRewardPos> _cardPos;
    std::unique_ptr<ObjectPool> _cardPool;
    std::vector<engine::Ref<RewardCard>> _listCard;
    RewardDisplayInfoPtr _displayParams;
    engine::Ref<engine::GameObject> _posTemplate, _cardTemplate, _content;
    engine::Ref<FadeImage> _mask;
    engine::Ref<engine::ui::Text> _tipText;
    engine::RoutineHandle _running;
};

class PassEventIntroduceItem : public engine::Component {
public:
    // One operation line.
    class OperationItem {
    public:
        explicit OperationItem(engine::GameObject& go);
        void SetItem(const activity::ScoreItem& config);
        engine::GameObject* gameObject() const { return _go.get(); }
        engine::ui::Text* Description() const { return _description.get(); }
        engine::ui::Text* Num() const { return _num.get(); }

    private:
        engine::Ref<engine::GameObject> _go, _loadingAnchor;
        engine::Ref<engine::ui::Text> _description, _num;
    };

    void Awake() override;
    void SetItem(const activity::WheelEventScoreItemConfig& scoreConfig);
    void Show(bool shown);

    engine::ui::Image* Icon() const { return _icon.get(); }
    OperationItem* Single() { return _single ? &*_single : nullptr; }
    std::vector<OperationItem>& Multiple() { return _multiple; }

private:
    engine::Ref<engine::ui::Image> _icon;
    std::optional<OperationItem> _single;
    engine::Ref<engine::GameObject> _multipleGo;
    std::vector<OperationItem> _multiple;
};

class UIPassEventIntroduce : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPassEventIntroduce";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void SetScoreItems();

    const std::vector<engine::Ref<PassEventIntroduceItem>>& Items() const { return _items; }

private:
    engine::Ref<engine::GameObject> _container, _itemTemplate;
    std::vector<engine::Ref<PassEventIntroduceItem>> _items;
};

}  // namespace game::pass
