#pragma once
// The daily union sign-in: its state and request (one per union UI model), the offer on
// the my-union page, and the small floating text bubble of that page.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SkeletonGraphic;

class UnionSign {
public:
    // True once signed today; true until the union information says otherwise, so nothing
    // is offered before it arrives.
    bool Sign = true;
    // Raised with the new state.
    std::function<void(bool)> OnSignStateChanged;

    // The sign-in flag of a union information reply.
    void SetSignState(bool signed_);
    void OnSignStatusChange(bool signed_);
    // The level's sign-in reward, or 1 without a table row.
    static int GetSignLevel(int unionLevel);
    // "family/sign": the reward, the state, the level, and a line in the union chat.
    void RequestSign();
};

class UnionSignPanel : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    // Shows the offer when the player has not signed today.
    void Init();
    void OnUnionSignStateChanged(bool signed_);
    bool OfferShown() const;
    static constexpr const char* BoxAnimation = "loop";

private:
    void OnSign();

    engine::Ref<engine::ui::Button> _signBtn;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<SkeletonGraphic> _boxAnimator;
};

class UnionSpecialTips : public engine::Component {
public:
    static constexpr float ShowSeconds = 3.0f;

    void Awake() override;
    void OnDisable() override;
    // The text at the anchor's position; hides after ShowSeconds of game time.
    void Show(engine::Transform* anchor, const std::string& message);
    void Hide();
    bool IsShowing() const;

private:
    engine::Routine HideLater();

    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::GameObject> _content;
    engine::RoutineHandle _countdown;
};

}  // namespace game
