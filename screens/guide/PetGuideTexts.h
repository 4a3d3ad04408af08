#pragma once
// The pets' guide's text panel: one hint object per stage of the guide, each shown with
// the guide's dialog box under it; the panel fades out when no hint is left.

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class GuideDialog;

class PetGuideTexts : public engine::Component {
public:
    static constexpr float duration = 0.5f;
    static constexpr float DialogSeconds = 5.5f;

    // The hints of the guide's stages, set on the asset.
    engine::Ref<engine::GameObject> rewardPet, getNewPet, skillInfo, toUIPet, introMana, feed, levelUp;
    // The dialog box's template, set on the asset, and the box made from it.
    engine::Ref<engine::GameObject> DiaObj;
    engine::Ref<GuideDialog> Dialog;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // `animation` and `delay` are kept for the callers; the hint shows at once.
    void Show(engine::GameObject* go, bool animation, float delay, const std::string& dialogText);
    // With a hint up: only the dialog box goes. Without one: the panel fades out (or
    // goes at once) and its children are hidden.
    void Hide(bool animation, float delay);
    void HideAll();

    engine::GameObject* currentObj() const { return _currentObj.get(); }

private:
    void HideChildren();
    void SetAlpha(float alpha);

    engine::Ref<engine::GameObject> _currentObj;
};

}  // namespace game
