#pragma once
// The order missions' windows: the order window (142, "DynamicModules/Fruit/UI_IndentMission":
// the orders with the batch bar, or the waiting panel; the fruit count row), the messages
// (143), the order reward (144: claim, or pay for the fruit missing), the rules (145) and
// the batch effect (146). IndentMissionPanelPeer serves the manager's IIndentMissionPanel
// from the order window while it is open.
//
// Read first: UIIndentMission::Refresh. Engine thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/Services.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/ordermission/IIndentMissionPanel.h"
#include "features/events/ordermission/IndentMissionData.h"
#include "features/events/ordermission/IndentMissionMsgData.h"
#include "screens/events/common/NumberedRulesWin.h"
#include "screens/events/common/TradeMsgListWin.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
class ObjectPool;
class PlayerInfoUI;
class ShopListItem;
class UIOutline;
class SkeletonGraphic;
}  // namespace game

namespace game::ordermission {

// One order of the list: its fruit, its count over the need in the colour of whether it
// is held (or the done mark of a claimed one), and its button, which opens the order's
// reward window.
class UIIndentMissionItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> _done;
    engine::Ref<engine::ui::Text> _count;
    engine::Ref<UIOutline> _outline;
    engine::Ref<engine::ui::Button> _button;
    IndentMissionData _data;

    void Awake() override;
    void Init(engine::Transform& parent, const IndentMissionData& data);
};

class UIIndentMission : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Fruit/UI_IndentMission";
    static constexpr int ItemPoolSize = 7;

    engine::Ref<engine::GameObject> _items;
    engine::Ref<engine::GameObject> _itemTemplate;
    engine::Ref<engine::GameObject> _batch;
    engine::Ref<engine::GameObject> _waiting;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _msgNotice;
    engine::Ref<engine::GameObject> _propRow;
    engine::Ref<engine::ui::Text> _batchText;
    engine::Ref<engine::ui::Text> _waitTip;
    engine::Ref<engine::ui::Text> _waitProgress;
    engine::Ref<engine::ui::Image> _waitFill;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Button> _buyBtn;
    engine::Ref<engine::ui::Text> _countdownText;
    // The batch bar: its fill, the box's animation and effect, and the final reward's tip.
    engine::Ref<engine::ui::Image> _batchFill;
    engine::Ref<SkeletonGraphic> _boxAnimation;
    engine::Ref<engine::GameObject> _boxEffect;
    engine::Ref<engine::GameObject> _rewardTip;
    std::vector<RewardPreviewItem*> _rewardItems;
    engine::Ref<engine::GameObject> _refreshEffect;
    int _triggerTradeTimes = 0;
    // The orders shown, in list order.
    std::vector<IndentMissionData> Shown;
    int refreshes = 0;

    // The order items, copies of `_itemTemplate` taken back all at once at each refill.
    std::unique_ptr<ObjectPool> _itemPool;

    UIIndentMission();
    // An asset's copy finds its parts when created and makes its own pool.
    UIIndentMission(const UIIndentMission& o);
    ~UIIndentMission() override;
    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnWinDestroy() override;
    void RefreshPanel();
    void RefreshNewBatch();
    bool BuyLocked() const;
    // The batch box: claims a reached batch, shows the final reward of one still collecting.
    void OnClickBox();
    void HideRewardTip();
    bool RewardTipShown() const { return _rewardTipShown; }

private:
    engine::Routine Refresh();
    engine::Routine NewBatch();
    engine::Routine WaitingCountdown();
    engine::Routine ActivityCountdown();
    void CheckGuide();
    void ShowOrders();
    void ShowWaiting();
    void FillPropRow();

    bool _rewardTipShown = false;
    // Count widgets whose fruit icon has been asked for.
    std::int32_t _propIcons = 0;
};

class UIIndentMissionReward : public UIWinOf<std::optional<IndentMissionData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Fruit/UI_IndentMissionReward";

    engine::Ref<engine::ui::Text> _tipText;
    engine::Ref<engine::GameObject> _claim;
    engine::Ref<engine::GameObject> _pay;
    engine::Ref<engine::ui::Text> _payText;
    std::vector<RewardPreviewItem*> _rewards;
    IndentMissionData Shown;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<IndentMissionData>& order) override;
    void Refresh(const IndentMissionData& data);
    // The quick-pay item's price for one fruit of the order's kind (0 without one).
    static std::int64_t UnitPrice(std::int32_t subKey);

private:
    void OnTradeGoods(const std::shared_ptr<ShopListItem>& item);
    void Claim();
    void Pay();
};

// One message row: who, what was sent or exchanged, and for an open exchange its time
// left and the button that shows it in the trade hub.
class IndentMissionMsgItem : public engine::Component {
public:
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::ui::Image> _propIcon;
    engine::Ref<engine::ui::Text> _content;
    engine::Ref<engine::ui::Text> _remainTime;
    engine::Ref<engine::GameObject> _flag;
    engine::Ref<engine::GameObject> _sendArrow;
    engine::Ref<engine::GameObject> _receiveArrow;
    engine::Ref<engine::GameObject> _checkButton;
    // The fruit the flag shows (0: none).
    std::int32_t flagPropId = 0;
    IndentMissionMsgData _data;

    void Awake() override;
    void SetItem(const IndentMissionMsgData& data);
    void OnClickCheck();

private:
    void SetStateFlag(bool showCheckButton, bool showPropFlag);
};

class UIIndentMissionMsg
    : public TradeMsgListWin<IndentMissionMsgItem, IndentMissionMsgData, &IndentMissionMsgItem::SetItem> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Fruit/UI_IndentMissionMsg";

    engine::Ref<engine::GameObject> _loading;

    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void RequestMsgList(bool showLoading);

private:
    void OnList(std::vector<IndentMissionMsgData> list);
};

// The rule pages of "UI.IndentMission": numbered titles with their lines; the insert
// (a picture of the asset) goes before the second line of the second title.
class UIIndentMissionRule : public NumberedRulesWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Fruit/UI_IndentMissionRule";
    static constexpr const char* LanguageKey = "UI.IndentMission";
    engine::Ref<engine::GameObject> _insert;

    void OnAwake() override;

protected:
    const char* RulesKey() const override { return LanguageKey; }
    void BeforeLine(engine::GameObject& title, std::size_t index, std::size_t line) override;
};

class IndentMissionEffect : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Fruit/IndentMissionEffect";
    static constexpr float ShowSeconds = 3;
    void OnOpen(const std::any& openParams) override;

private:
    engine::Routine AutoClose();
};

// Serves IIndentMissionPanel from the open order window; on the game controller.
class IndentMissionPanelPeer final : public GameComponent, public IIndentMissionPanel {
public:
    void Awake() override { Services::Provide<IIndentMissionPanel>(*this, this); }

    bool Exists() override;
    void RefreshPanel() override;
    void RefreshNewBatch() override;
};

void RegisterIndentMissionPrefabs();

}  // namespace game::ordermission
