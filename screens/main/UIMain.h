#pragma once
// The main screen's heads-up display: coin and star counts, the three shield icons, the
// buttons to the coin and energy shops, the assistant and the side menu, and the menu's
// notice dot. Its side panels slide with the main-UI visibility state; a shield won on
// the wheel flies into its slot, a blocked attack breaks an icon, and the coin mine's
// claims fly coins into the count. One instance, made at login from the global assets;
// it goes with the scene at logout. Engine thread only.

#include <any>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Ease.h"

namespace game {

class UIMain : public ComponentSingleton<UIMain> {
public:
    static constexpr const char* LogTag = "UIMain";
    static constexpr const char* AssetPath = "Common/UIMain";
    static constexpr float TweenDuration = 0.4f;  // Config.MainUITweenDuration
    static constexpr float ShieldFlySeconds = 0.43333334f;
    static constexpr int NormalLayer = 20;
    static constexpr int FlyBackLayer = 30;
    static constexpr int ShieldSlots = 3;

    // Instance(): the live HUD, or null.
    static void Initialize();
    static engine::Routine GoldFlyBackRoutine(engine::ui::RectTransform* rect, float period, float delay);

    void SetCanvasLayer(int sortingOrder);
    void RefreshData();
    void RefreshProperty();
    void RefreshShield();
    void RefreshShield(bool refreshPreshield);
    void UIMainToggle(bool active);
    void ShieldFly(const engine::Vector3& at);
    void Shake();
    void ShieldAttacked();
    void MapGoldClaimAni(engine::Transform* const& from);
    void CreateGold(engine::Transform* rect);
    void CreateGlodMoveBack(engine::Transform* rect);
    void SetBuyActive(const bool& active);
    void SetMenuActive();
    void OnUpdateMenuNotice(const bool& show);

    engine::Routine ShieldAni(engine::Vector3 args);
    engine::Routine ShieldBroken();
    engine::Routine MapGoldClaim(engine::Ref<engine::Transform> obj);

    // The shield icon "LeftBg/StarButton/Shield<n>", n from 1.
    engine::ui::Image* ShieldIcon(int n) const;
    engine::ui::RectTransform* Right() const;
    engine::ui::RectTransform* Left() const;
    engine::Vector2 RightShowPosition() const { return _rightShowPosition; }
    engine::Vector2 RightHidePosition() const { return _rightHidePosition; }
    engine::Vector2 LeftShowPosition() const { return _leftShowPosition; }
    engine::Vector2 LeftHidePosition() const { return _leftHidePosition; }
    engine::ui::Text* MoneyText() const { return moneyDisplay.get(); }
    engine::ui::Text* StarText() const { return starsDisplay.get(); }
    engine::GameObject* MenuNotice() const { return _menuNotice.get(); }
    engine::GameObject* MenuButton() const;
    engine::ui::Canvas* HudCanvas() const { return _canvas.get(); }
    engine::Transform* CoinContainer() const;
    engine::GameObject* ShieldEffect() const { return _shieldEffectGO.get(); }
    engine::Transform* ShieldTransform() const;
    engine::Vector3 DestPosition() const { return destPosition; }
    void OnStarButton();
    void OnMenuButton();

    void OnAwake() override;
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::ui::Text> moneyDisplay, starsDisplay;
    engine::Ref<engine::ui::RectTransform> shieldTransform;
    engine::Vector3 destPosition;

private:

    void OnVisibleChanged(bool active) { UIMainToggle(active); }
    void OnMoneyButton();
    void OnEnergyButton();
    void OnNoticeNum();
    void Slide(engine::ui::RectTransform& panel, bool active, engine::Vector2 show, engine::Vector2 hide);
    void AddListeners();

    engine::Ref<engine::GameObject> _coinFlyTemplate, _shieldEffectGO, _shieldCrashGO, _moneyEffectGO, _menuNotice;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::Transform> _leftBgTrans, _rightBgTrans, _energyBgTrans;
    engine::Ref<engine::ui::Button> _moneyButton, _energyButton, _starButton, _menuButton;
    engine::anim::Ease _dunFlyCir = engine::anim::Ease::Linear;
    engine::Vector2 _rightShowPosition, _rightHidePosition, _leftShowPosition, _leftHidePosition;
    mutable engine::Ref<engine::ui::RectTransform> _right, _left;
};

}  // namespace game
