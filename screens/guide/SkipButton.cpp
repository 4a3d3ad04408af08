// The skip button and its confirmation (declared in UIGuide.h, whose asset holds them).

#include "core/CoroutineProxy.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/novice/GuideServerNew.h"
#include "screens/guide/UIGuide.h"
#include "state/Global.h"

namespace game {

namespace {
engine::ui::Button* ButtonAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}
}  // namespace

// ---- the button ----

void SkipButton::Awake() {
    // The lookup is a fallback for an asset whose button field was not set.
    if (!button)
        if (engine::Transform* t = transform().Find("SkipBtn")) button = dynamic_cast<engine::ui::RectTransform*>(t);
    if (button) SkipBtn = button->gameObject().GetComponent<engine::ui::Button>();
}

void SkipButton::Start() {
    if (!button) return;
    button->gameObject().SetActive(false);
    showPositon = button->anchoredPosition();
    // The hidden place is one button width to the right: shown at x 0 with a width of 200, it
    // waits at x 200.
    hidePosition = {showPositon.x + button->rect().width, showPositon.y};
    button->set_anchoredPosition(hidePosition);
}

void SkipButton::Update() {
    if (Global::gameStatus != GameStatus::Playing) return;
    const bool enabled = GuideMgr::HasInstance() && GuideMgr::Instance().SkipGuideEnabled;
    const bool inTutorial = Global::userData && Global::userData->IsOnNoviceGuide();
    const bool hidden = !button || !button->gameObject().activeSelf();
    // The whole object goes when skipping is turned off, or when the player is out of the tutorial
    // and the button is not up. A button still showing outside the tutorial stays.
    if (!enabled || (!inTutorial && hidden)) engine::Destroy(&gameObject());
}

void SkipButton::RemapReferences(const engine::CloneMap& map) {
    // A copied overlay must point at its own button, not at the one in the template.
    button = map.Map(button.get());
    SkipBtn = map.Map(SkipBtn.get());
}

void SkipButton::OnHideComplete() {
    if (button) button->gameObject().SetActive(false);
}

// ---- the confirmation ----

void SkipConfirm::Awake() {
    Container = transform().Find("Container");
    if (engine::ui::Button* confirm = ButtonAt(Container.get(), "ConfirmBtn"))
        confirm->onClick().AddListener(engine::Delegate<void()>(this, &SkipConfirm::OnSkip));
    if (engine::ui::Button* cancel = ButtonAt(Container.get(), "CancelBtn"))
        cancel->onClick().AddListener(engine::Delegate<void()>(this, &SkipConfirm::OnCancel));
}

void SkipConfirm::Show() {
    ++shows;
    if (Container) Container->gameObject().SetActive(true);
}

void SkipConfirm::Hide() {
    if (Container) Container->gameObject().SetActive(false);
}

// Started on CoroutineProxy rather than on this component, so the skip does not depend on the
// confirmation or its overlay staying alive.
void SkipConfirm::OnSkip() { CoroutineProxy::Start(Skip(engine::Ref<SkipConfirm>(this))); }

// The Ref is passed by value and lives in the routine's own frame. After the first step the
// routine uses nothing of the confirmation, so the overlay may be destroyed while the skip is
// awaited.
engine::Routine SkipConfirm::Skip(engine::Ref<SkipConfirm> self) {
    if (self) self->Hide();
    co_await GuideServerNew::Instance().SkipGuide();
}

}  // namespace game
