#include "core/BackAreaClick.h"

#include "core/IBackKey.h"
#include "core/IForceGuide.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/SceneObjectUtils.h"
#include "core/UserData.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

using ClickListener = engine::ui::UIEvent<>::Listener;

}  // namespace

engine::ui::Button* BackAreaClick::Btn() { return SceneObjectUtils::EnsureComponent<engine::ui::Button>(&gameObject()); }

void BackAreaClick::OnClickBackArea() {
    const auto user = Services::Get<ISessionState>().userData();
    if ((user && user->IsOnNoviceGuide()) || Services::Get<IForceGuide>().IsForcePetGuide()) return;
    Services::Get<IBackKey>().OnBackKey();
}

void BackAreaClick::OnEnable() { Btn()->onClick().AddListener(ClickListener(this, &BackAreaClick::OnClickBackArea)); }

void BackAreaClick::OnDisable() {
    // Only an existing button: while the object is torn down, adding one would be wrong.
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().RemoveListener(ClickListener(this, &BackAreaClick::OnClickBackArea));
}

}  // namespace game
