#pragma once
// The mining event's full-screen window (198, "DynamicModules/Minecraft/UI_Minecraft"):
// the board with its prop buttons, the waiting panel of a finished map, the exchange
// button where collected rewards land, and the newcomer reward and guide on opening. The
// manager's ShowMain opens it behind the cloud cover.

#include <any>
#include <functional>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/events/mining/UIMinecraftMap.h"
#include "ui/WindowBase.h"

namespace game::mining {

class UIMinecraftWaiting : public engine::Component {
public:
    void Awake() override;
    void Init(std::function<void()> timeoutCallback) { _onTimeOut = std::move(timeoutCallback); }
    void Show();
    engine::Routine CountDown();

private:
    engine::Ref<engine::ui::Text> _txtCountDown;
    engine::Ref<engine::ui::Image> _progress;
    std::function<void()> _onTimeOut;
    engine::RoutineHandle _countDown;
};

class UIMinecraft : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Minecraft/UI_Minecraft";
    static constexpr const char* GuidePref = "MinecraftGuide";

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;

    void ShowCollectRewardAnim(const UIMinecraftMap::CollectAnimParam& param);
    engine::Routine ShowFinalReward(std::shared_ptr<RewardDisplayInfo> reward);
    engine::Routine CloseWithAnim();
    UIMinecraftMap* Map() const { return _map.get(); }
    UIMinecraftWaiting* Waiting() const { return _waiting.get(); }

private:
    void OpenExchange();
    void RefreshRedPoint();
    void CheckGuide();
    engine::Routine StartGuideOnTop();

    engine::Ref<UIMinecraftMap> _map;
    engine::Ref<UIMinecraftWaiting> _waiting;
    engine::Ref<engine::GameObject> _msgRedPoint;
    engine::Ref<engine::GameObject> _effectGo;
    engine::Ref<engine::ui::RectTransform> _guideProp;
};

}  // namespace game::mining
