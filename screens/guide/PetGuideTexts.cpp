/*
 * Shows one hint object of the pet guide at a time, with a shared dialog box moved under it. Show
 * hides all children, turns on the wanted hint and starts the box's line. Hide works in two
 * stages: with a hint recorded it puts away just the box and forgets the hint, and a further call
 * without one fades the whole panel.
 */
#include "screens/guide/PetGuideTexts.h"

#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "screens/guide/GuideDialogs.h"

namespace game {

void PetGuideTexts::RemapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::GameObject>* ref : {&rewardPet, &getNewPet, &skillInfo, &toUIPet, &introMana, &feed, &levelUp})
        engine::Remap(map, *ref);
    engine::Remap(map, canvasGroup);
}

void PetGuideTexts::Awake() {
    SetAlpha(0);
    HideChildren();
    // A box that is already set is kept, so waking does not make a second one.
    if (DiaObj && !Dialog) {
        engine::GameObject* box = engine::Instantiate(*DiaObj, &transform());
        Dialog = box->GetComponent<GuideDialog>();
    }
}

void PetGuideTexts::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->set_alpha(alpha);
}

void PetGuideTexts::HideChildren() {
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) root.GetChild(i)->gameObject().SetActive(false);
}

void PetGuideTexts::Show(engine::GameObject* go, bool /*animation*/, float /*delay*/, const std::string& dialogText) {
    // A fade still running from Hide would go on lowering the alpha and hide the new hint when it
    // completes.
    engine::anim::Tweens::Kill(this);
    HideChildren();
    if (!go) return;
    go->SetActive(true);
    _currentObj = go;
    if (GuideDialog* box = Dialog.get()) {
        box->gameObject().SetActive(true);
        // False keeps the box's local placement, so it sits the same way under each hint.
        box->SetParent(&go->transform(), false);
        box->SetDialogText(dialogText);
        box->StartRoutine(box->ShowNoHide("", false, DialogSeconds, 0));
    }
    SetAlpha(1);
}

void PetGuideTexts::Hide(bool animation, float delay) {
    engine::anim::Tweens::Kill(this);
    if (_currentObj) {
        if (GuideDialog* box = Dialog.get()) box->Hide();
        _currentObj = nullptr;
        return;
    }
    if (!animation) {
        SetAlpha(0);
        HideChildren();
        return;
    }
    const float from = canvasGroup ? canvasGroup->alpha() : 1;
    // The tween can outlive the panel, so its callbacks go through a Ref and do nothing once the
    // panel is gone.
    engine::Ref<PetGuideTexts> self(this);
    engine::anim::Tweens::Value<float>(from, 0, duration, [self](float a) {
        if (self) self->SetAlpha(a);
    })
        .SetDelay(delay)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->HideChildren();
        });
}

void PetGuideTexts::HideAll() {
    HideChildren();
    _currentObj = nullptr;
}

}  // namespace game
