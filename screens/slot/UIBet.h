#pragma once
// The bet multiple as a short floating text on the wheel ("Bet/UI_Bet", made once and
// kept): it pops in, stays 0.7 s and fades; its panel is hidden otherwise.

#include <cstdint>
#include <string>

#include "core/Owner.h"
#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game::slot {

class UIBet : public ComponentSingleton<UIBet> {
public:
    static constexpr const char* LogTag = "UIBet";
    static constexpr const char* AssetPath = "Bet/UI_Bet";

    // The one made on first use (Instance() makes none), at once from a loaded asset.
    static UIBet& EnsureInstance();
    // Shows the text once the instance exists: the asset's bundle is loaded on first need.
    static void Show(const std::string& text);

    void OnEnable() override;
    // A copy's text is its own child's.
    void RemapReferences(const engine::CloneMap& map) override;

    // The multiple's text (empty: "Wheel.bet.tip" with the multiple).
    void ShowText(const std::string& text = {});

    // The panel.
    bool panelActive = false;
    float alpha = 0;
    float scale = 0;
    std::string multipleText;
    engine::Color textColor{1, 1, 1, 1};

private:
    static engine::Routine LoadAndShow();
    // The instance on `go` (on an empty object without one).
    static UIBet& Adopt(engine::GameObject* go);
    engine::Routine Sequence();
    // The "Text" child: its group is the panel (active, alpha, scale), its text the multiple's.
    void FindParts();
    void Apply();

    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::ui::Text* _text = nullptr;

    engine::RoutineHandle _currentTween;
};

// Two events of the multiplied shield animation.
class BetAnimationClip : public engine::Component {
public:
    void ShieldShowEffect();
    void ShieldInsetEffect();
    bool OnMessage(std::string_view method, std::string_view argument) override;
    // A copy's effects are its own children, not the asset's.
    void RemapReferences(const engine::CloneMap& map) override;

    engine::GameObject* shieldShow = nullptr;
    engine::GameObject* shieldInset = nullptr;
};

// Makes the bet text the bet changes' `IBetTips`, for `owner`.
void ProvideBetTips(Owner owner);

}  // namespace game::slot
