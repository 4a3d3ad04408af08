#pragma once
// The board's two small windows: the quick buy (177,
// "DynamicModules/HammyParty/UIHammyLotteryQuickBuyPanel"), the real-money cake offers of
// the info reply in their order, closed by any purchase; and the unlock tip (176,
// "DynamicModules/HammyParty/UIHammyLotteryFucUnlockTipsPanel"), telling after a draw
// that a won reward belongs to a locked feature.

#include <any>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
class ShopListItem;
}  // namespace game

namespace game::lottery {

struct HammyFucunlockTipData;

class UIHammyLotteryQuickBuyItem : public GameComponent {
public:
    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::GameObject> _flagGo;
    engine::Ref<engine::ui::Text> _flagText;
    engine::Ref<engine::ui::Button> _buyBtn;
    engine::Ref<engine::ui::Text> _priceText;

    void Awake() override;
    void OnEnable() override;

    void SetItem(std::shared_ptr<ShopListItem> data);
    void SetPriceText();
    void SetFlagAndText();
    void OnClickBuyBtn();
    const std::shared_ptr<ShopListItem>& Item() const { return _itemData; }

private:
    // Finds the offer's parts once, whether it is awake yet or not.
    void Init();

    std::shared_ptr<ShopListItem> _itemData;
    bool _inited = false;
};

class UIHammyLotteryQuickBuyPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/HammyParty/UIHammyLotteryQuickBuyPanel";

    engine::Ref<engine::Transform> _contentTrans;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _itemTemplate;
    engine::Ref<engine::Transform> _channelSelectGroupTrans;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    void InitUI();
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& item);
    const std::vector<UIHammyLotteryQuickBuyItem*>& Items() const { return _items; }
    // The channel selector's state: 0 not created, 1 creating, 2 created.
    int ChannelSelectorStatus() const { return _createStatus; }

private:
    std::vector<UIHammyLotteryQuickBuyItem*> _items;
    int _createStatus = 0;
};

class UIHammyLotteryFucUnlockTipsPanel : public UIWinOf<std::shared_ptr<HammyFucunlockTipData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/HammyParty/UIHammyLotteryFucUnlockTipsPanel";

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _confirmBtn;
    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::ui::Image> _icon;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _fucIconList;

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<HammyFucunlockTipData>& data) override;
    void InitUI(const HammyFucunlockTipData& data);
};

}  // namespace game::lottery
