#include "core/BackAreaClick.h"

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/SceneObjectUtils.h"
#include "core/UserData.h"
#include "engine/ui/Selectable.h"

namespace game {

namespace {

BackAreaClick::Context Defaults() {
    BackAreaClick::Context c;
    c.IsForcePetGuide = [] { return false; };
    c.OnBackKey = [] { KTDebug::LogInfo(BackAreaClick::LogTag, "no back-key action installed"); };
    return c;
}

BackAreaClick::Context& C() {
    static BackAreaClick::Context context = Defaults();
    return context;
}

using ClickListener = engine::ui::UIEvent<>::Listener;

}  // namespace

void BackAreaClick::Install(Context context) {
    if (context.IsForcePetGuide) C().IsForcePetGuide = std::move(context.IsForcePetGuide);
    if (context.OnBackKey) C().OnBackKey = std::move(context.OnBackKey);
}

void BackAreaClick::Reset() { C() = Defaults(); }

engine::ui::Button* BackAreaClick::Btn() { return SceneObjectUtils::EnsureComponent<engine::ui::Button>(&gameObject()); }

void BackAreaClick::OnClickBackArea() {
    const auto user = Services::Get<ISessionState>().userData();
    if ((user && user->IsOnNoviceGuide()) || C().IsForcePetGuide()) return;
    C().OnBackKey();
}

void BackAreaClick::OnEnable() { Btn()->onClick().AddListener(ClickListener(this, &BackAreaClick::OnClickBackArea)); }

void BackAreaClick::OnDisable() {
    // Only an existing button: while the object is torn down, adding one would be wrong.
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().RemoveListener(ClickListener(this, &BackAreaClick::OnClickBackArea));
}

}  // namespace game
