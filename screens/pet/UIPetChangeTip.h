#pragma once
// The pet change tip (173, "Pet/UIPetChangeTip"), opened by the pet manager when the
// server migrated the player's pets: the rule sections of "Pet.ChangeTips" built once
// when the window is made, with the asset's pictures after the first section's first
// and second lines. Missing titles or lines leave those sections or lines out; the
// window shows all the same.
// Children: "titlePrefab" (an inactive UIRuleTitlesItem), "insertPrefabs" (its
// children are the pictures), "content" (parent of the sections), "confirmBtn".

#include "engine/EngineFwd.h"
#include "ui/WindowBase.h"

namespace game::pet {

class UIPetChangeTip : public UIWin {
public:
    static constexpr const char* LanguageKey = "Pet.ChangeTips";
    void OnAwake() override;
    engine::Transform* ContentTrans() const { return _contentTrans; }

private:
    engine::Transform* _contentTrans = nullptr;
};

}  // namespace game::pet
