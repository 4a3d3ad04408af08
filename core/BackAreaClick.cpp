/*
 * Hooks the button's click on each enable, under WhileEnabled(), and reads the guide state afresh
 * at every click before passing it on.
 */
#include "core/BackAreaClick.h"

#include "core/IBackKey.h"
#include "core/IForceGuide.h"
#include "core/ISessionState.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/SceneObjectUtils.h"
#include "core/UserData.h"
#include "engine/ui/Selectable.h"

namespace game {

engine::ui::Button* BackAreaClick::Btn() { return SceneObjectUtils::EnsureComponent<engine::ui::Button>(&gameObject()); }

void BackAreaClick::OnClickBackArea() {
    const auto user = Services::Get<ISessionState>().userData();
    // Without user data the novice test is skipped, so only the pet guide can hold the click back.
    if ((user && user->IsOnNoviceGuide()) || Services::Get<IForceGuide>().IsForcePetGuide()) return;
    Services::Get<IBackKey>().OnBackKey();
}

void BackAreaClick::OnEnable() { Listen(Btn()->onClick(), {this, &BackAreaClick::OnClickBackArea}, WhileEnabled()); }

}  // namespace game
