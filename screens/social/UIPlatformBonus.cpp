/*
 * Wires the window's buttons by child name and runs the claim, whose result either closes the
 * window or reveals the close button.
 */
#include "screens/social/UIPlatformBonus.h"

#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "features/social/PlatformBonus.h"

namespace game {

void UIPlatformBonus::OnAwake() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    // Only direct children of Container with a Button are considered, and the names must match
    // exactly: renaming "Claim" in the asset would leave that button without a listener.
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject& child = container->GetChild(i)->gameObject();
        auto* button = child.GetComponent<engine::ui::Button>();
        if (!button) continue;
        if (child.name() == "Claim") button->onClick().AddListener([this] { OnClickClaim(); });
        if (child.name() == "Close") {
            button->onClick().AddListener([this] { CloseWithoutParam(); });
            _closeButtonGO = &child;
        }
    }
}

void UIPlatformBonus::OnOpen(const std::any&) {
    // Hidden on each opening, so a button revealed by an earlier failed claim does not carry over.
    if (_closeButtonGO) _closeButtonGO->SetActive(false);
}

void UIPlatformBonus::OnClickClaim() {
    // The window may be destroyed before the answer arrives, so the callback tests this Ref first.
    engine::Ref<UIPlatformBonus> self(this);
    CoroutineProxy::Start(PlatformBonus::GetPlatformBonusReward([self](bool success) {
        if (!self) return;
        if (success)
            self->CloseWithoutParam();
        else if (self->_closeButtonGO)
            self->_closeButtonGO->SetActive(true);
    }));
}

void UIPlatformBonus::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _closeButtonGO);
}

}  // namespace game
