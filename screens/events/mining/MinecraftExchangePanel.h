#pragma once
// The mining exchange: the panel (200, "DynamicModules/Minecraft/UI_MinecraftExchangePanel")
// with one box per table row, the owned count of every piece, the count of exchanges and
// the doors to trading and to the trade messages; and the reward panel (201,
// "DynamicModules/Minecraft/UI_MinecraftRewardPanel") that shows one row's box and claims
// it.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class HangTagAnchor;
class Popup;
}

namespace game::mining {

class MinecraftExchangeItem : public engine::Component {
public:
    void Awake() override;
    void SetCanReward(bool value);
    bool CanReward() const { return _canReward; }

    std::function<void(int)> onClick;
    int index = 0;

private:
    engine::Ref<engine::GameObject> _box;
    bool _canReward = false;
};

class MinecraftExchangePanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Minecraft/UI_MinecraftExchangePanel";
    static constexpr std::int32_t E_SLINGSHOT_REWARD_OUT_OF_TIME = 128114;
    static constexpr float SubsidyTagDelay = 0.5f;
    static constexpr float PulseSeconds = 0.2f;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;

    void Refresh();
    void OnRowAction(int index);
    const std::vector<MinecraftExchangeItem*>& Items() const { return _items; }
    // The advert offer that raises the exchange limit, hung on the panel's edge.
    HangTagAnchor* SubsidyTag() const { return _sceneSubsidyHangTag.get(); }
    void OnClickSceneSubsidy();
    void OnGetSceneSubsidyReward(const std::string& type);

private:
    engine::Routine RemainingTime();
    engine::Routine PopIn();
    engine::Routine ShowSubsidyTag(float delay);
    engine::Routine Closing();
    void SetCountText(const char* colour);

    engine::Ref<engine::ui::Text> _exchangeCountText;
    engine::Ref<engine::ui::Text> _durationText;
    engine::Ref<HangTagAnchor> _sceneSubsidyHangTag;
    // The body's own pop, inside the window's.
    engine::Ref<Popup> _containerPopup;
    engine::Ref<engine::GameObject> _msgRedPoint;
    engine::Ref<engine::GameObject> _list;
    engine::Ref<engine::GameObject> _itemTemplate;
    std::vector<engine::Ref<engine::ui::Text>> _propCounts;
    std::vector<MinecraftExchangeItem*> _items;
    int _triggerTradeTimes = 0;
    engine::RoutineHandle _timer;
};

class MinecraftRewardPanel : public UIWinOf<std::optional<int>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Minecraft/UI_MinecraftRewardPanel";

    void OnAwake() override;
    // The open parameter: the row index; an open without one changes nothing.
    void OnOpen(const std::optional<int>& index) override;
    void OnWinDisable() override;
    void Reward();

private:
    engine::Ref<engine::ui::Button> _rewardBtn;
    engine::Ref<engine::GameObject> _layout;
    engine::Ref<engine::GameObject> _rewardItemGo;
    std::vector<engine::GameObject*> _rewardItems;
    int _rewardIndex = 0;
};

}  // namespace game::mining
