#pragma once
// The buttons over an island's buildings. One pick of a raid: a bubble over a building of the target's island. A tap reports
// its number on the event bus ("IslandButtonClick"); the raid controller decides
// whether it counts. The raid panel places, numbers, shows and reveals the buttons.

#include <cstdint>
#include <memory>

#include "assets/SceneObjectProxy.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

// A button over an island's building: its slot, a pop-up show that runs once while it
// is hidden, and a hide that spins it away. A tap reports the slot ("IslandButtonClick",
// then "AttackSelect") and hides the button.
class IslandButton : public engine::Component {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float HideDuration = 0.4f;
    // The effect a click leaves where the button was, shared by every button.
    static constexpr const char* DisappearAssetPath = "IslandButton/IslandButtonDisappear";
    struct ShowParam {
        std::shared_ptr<engine::assets::Sprite> IconSprite;
    };

    void RemapReferences(const engine::CloneMap& map) override;

    void Show(const ShowParam& param = {});
    void Hide(bool animation);
    void StopTween();
    bool Showing() const { return _showing; }
    bool Visible() const { return _showing; }

    std::int32_t index = 0;
    engine::Ref<engine::ui::Button> button;

    void Awake() override;
    void OnDestroy() override;
    // The shared disappear effect; none before the first click or after a button went.
    static SceneObjectProxy* ButtonDisappear() { return s_buttonDisappear.get(); }

protected:
    virtual void OnAwake();
    virtual void HideEffects() {}
    virtual void OnClickInternal();
    virtual void OnShow(const ShowParam& param);
    void ClickEffect();
    bool _showing = false;

private:
    static inline std::unique_ptr<SceneObjectProxy> s_buttonDisappear;
    static inline const bool s_joined = ProcessState::Join("StealButton.disappear", [] { s_buttonDisappear.reset(); });
};

class StealButton : public IslandButton {
public:
    static constexpr const char* BtnClickAnim = "StealBtnClick";
    static constexpr float FadeSeconds = 0.2f;
    static constexpr float HideFadeSeconds = 0.55f;

    void RemapReferences(const engine::CloneMap& map) override;

    // The reveal; with coins 0.3 s + 0.2 s + the coin effect + 1 s, else 1 s, then the hide.
    engine::Routine PlayOpenBoxEffect(bool showMoney, float moneyEffectTime);
    engine::Routine PlayMoneyEffect(float moneyEffectTime);
    void PlayHide();
    bool Interactable() const;

    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::GameObject> _moneyEffect;
    engine::Ref<engine::GameObject> _bubble;

protected:
    void OnAwake() override;
    void OnClickInternal() override;
    void OnShow(const ShowParam& param) override;

private:
    engine::Routine HideAfterFade();
    engine::RoutineHandle _hideRoutine;
};

}  // namespace game
