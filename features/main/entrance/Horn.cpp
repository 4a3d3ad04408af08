/*
 * Scrolls queued texts across a banner that is loaded when first needed. Show starts ShowPanel,
 * which creates the banner if there is none, queues the text and starts the scroller DesposeMSG
 * unless one is running. Independently, CheckHornVisibleState polls the screen and fades the
 * banner in or out; a finished fade-out destroys it, so a later text loads a new one. The two
 * routines meet in the message queue and in the static s_currentlyShowingMsg, which together tell
 * whether there is still something to show.
 */
#include "features/main/entrance/Horn.h"

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/main/IGuideActivity.h"
#include "state/Global.h"
#include "state/IIsland.h"
#include "state/INavigation.h"
#include "state/IPopupState.h"

namespace game {

namespace {

// The owner of the listeners this file's static functions add: they live as long as the
// process, not with any one object.
constexpr struct StaticListeners {
} kStaticListeners{};

// A tween that was killed counts as not running, just like a completed one, so a wait on this
// cannot hang on a tween that will never finish.
bool TweenRunning(const engine::anim::Tween& tween) { return tween.valid() && tween.IsActive() && !tween.IsComplete(); }

}  // namespace

ISLAND_PROCESS_STATE("Horn", &Horn::Reset);

void Horn::Show(const std::string& msg) {
    CoroutineProxy::StartWithoutStop(ShowPanel(msg));
    if (!s_visibleStateCheckingRoutine.IsRunning()) {
        s_visibleStateCheckingRoutine = CoroutineProxy::StartWithoutStop(CheckHornVisibleState());
        // Already there since the start-up or the login's clear (the bus keeps one copy).
        AddLogoutListener();
    }
}

// From the login's start on, not from its first text: added at the first text alone, it
// came a minute into each login, and a login scope would add a Logout listener of its own.
void Horn::ListenToLogouts() {
    AddLogoutListener();
    const engine::Event<>::Listener again(&Horn::AddLogoutListener);
    EventCenter::Cleared() -= again;  // once, however often the start-up runs
    EventCenter::Cleared() += again;
}

void Horn::AddLogoutListener() {
    EventCenter::AddListener(EventNames::Logout, EventCenter::TypedListener<::pb::LoginType>(&Horn::OnLogout),
                             &kStaticListeners);
}

bool Horn::Visible() {
    Horn* horn = Instance();
    return horn && horn->_state != Status::None;
}

bool Horn::ShowEnable() {
    if (!Services::Get<INavigation>().IsOnWheelPage()) return false;
    if (Services::Get<IPopupState>().IsPopupActive()) return false;
    if (Services::Get<IGuideActivity>().IsGuideing()) return false;
    if (Services::Get<IIsland>().IsPlayingFindIsland()) return false;
    // Without user data the novice guide does not block the banner.
    return !(Global::userData && Global::userData->IsOnNoviceGuide());
}

void Horn::Reset() {
    s_visibleStateCheckingRoutine.Stop();
    s_visibleStateCheckingRoutine = {};
    EventCenter::RemoveListener(EventNames::Logout, EventCenter::TypedListener<::pb::LoginType>(&Horn::OnLogout));
    EventCenter::Cleared() -= engine::Event<>::Listener(&Horn::AddLogoutListener);
    if (Horn* horn = Instance()) {
        // The banner gives up its singleton slot before it is destroyed, so that Instance() does
        // not hand out an object on its way out.
        horn->LeaveSlot();
        engine::Destroy(&horn->gameObject());
    }
    if (s_request) s_request->Unload();
    s_request.reset();
    s_currentlyVisible = false;
    s_currentlyShowingMsg.clear();
    s_isIniting = false;
}

engine::Routine Horn::ShowPanel(std::string msg) {
    if (!Instance() && !s_isIniting) {
        s_isIniting = true;
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        // The local copy keeps the request alive across the wait, during which Reset may clear
        // s_request. For the same reason the failure branch clears s_request only if it is still
        // this one.
        s_request = request;
        co_await *request;
        auto prefab = request->Get<engine::assets::Prefab>();
        if (prefab && prefab->gameObject()) {
            engine::GameObject* go = engine::Instantiate(*prefab->gameObject());
            // OnAwake switches the object off, so it has to be activated here; its alpha of 0
            // keeps it unseen until the visibility check fades it in.
            go->SetActive(true);
            if (Horn* horn = Instance(); horn && horn->_canvasGroup) horn->_canvasGroup->set_alpha(0);
        } else {
            // Nothing depends on the banner: the text is dropped and the load released.
            request->Unload();
            if (s_request == request) s_request.reset();
        }
        s_isIniting = false;
    }
    Horn* horn = Instance();
    if (msg.empty() || !horn) co_return;
    horn->_msgList.push_back(std::move(msg));
    // A running scroller empties the whole queue, so it will reach the text just added; a second
    // one would move the same label at the same time.
    if (horn->_scrolling) co_return;
    engine::RoutineHandle scroller = CoroutineProxy::Start(horn->DesposeMSG());
    co_await scroller;
}

engine::Routine Horn::DesposeMSG() {
    engine::Ref<Horn> self(this);
    _scrolling = true;
    // The destructor clears the flag on every way out, including when the routine is destroyed
    // while it waits. If the flag stayed set, ShowPanel would never start another scroller for
    // this banner.
    struct Done {
        engine::Ref<Horn> horn;
        ~Done() {
            if (horn) horn->_scrolling = false;
        }
    } done{self};
    while (self && !self->_msgList.empty()) {
        engine::ui::Text* label = self->_txt.get();
        std::string text = std::move(self->_msgList.front());
        self->_msgList.pop_front();
        // The text has already left the queue, so this copy is what keeps the visibility check
        // from taking the banner for idle while the last text scrolls.
        s_currentlyShowingMsg = text;
        if (!label) continue;
        label->set_text(text);
        auto* labelRect = label->gameObject().GetComponent<engine::ui::RectTransform>();
        auto* parentRect = label->transform().parent()
                               ? label->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>()
                               : nullptr;
        float parentWidth = parentRect ? parentRect->rect().width : 0;
        for (int pass = 0; pass < Passes; ++pass) {
            // The banner may have been destroyed during the previous wait, and label and labelRect
            // point into it, so this check must come before they are used again.
            if (!self) co_return;
            self->Reset2RightUp();
            // With a 400 wide text in the 560 wide mask the distance is 1520. The text has left
            // the mask after 960, and the other 560 are a blank gap before the next pass. Dividing
            // by ScrollSpeed gives long and short texts the same speed.
            float distance = label->preferredWidth() + 2 * parentWidth;
            engine::anim::Tween tween =
                engine::ui::TweenAnchorPos(*labelRect, {-distance, 18}, distance / ScrollSpeed);
            tween.SetEase(engine::anim::Ease::Linear);
            engine::Until passDone{[tween] { return !TweenRunning(tween); }};
            co_await passDone;
        }
        s_currentlyShowingMsg.clear();
    }
}

engine::Routine Horn::CheckHornVisibleState() {
    while (true) {
        if (Horn* horn = Instance()) {
            bool idle = horn->_msgList.empty() && s_currentlyShowingMsg.empty();
            bool enable = ShowEnable();
            if (enable && !s_currentlyVisible && !idle) {
                s_currentlyVisible = true;
                // The previous fade is killed first, or two tweens would drive the same alpha in
                // opposite directions.
                if (horn->_canvasGroup) engine::anim::Tweens::Kill(static_cast<const engine::Object*>(horn->_canvasGroup.get()));
                horn->FadeIn();
            } else if (idle || !enable) {
                if (horn->_canvasGroup) engine::anim::Tweens::Kill(static_cast<const engine::Object*>(horn->_canvasGroup.get()));
                horn->FadeOut();
            }
        }
        co_await engine::Seconds{CheckInterval};
    }
}

void Horn::OnLogout(const ::pb::LoginType&) {
    // Only the polling ends here. With the handle emptied, the next Show finds no running check
    // and starts a new one.
    s_visibleStateCheckingRoutine.Stop();
    s_visibleStateCheckingRoutine = {};
}

void Horn::FadeIn() {
    _state = Status::FadingIn;
    gameObject().SetActive(true);
    if (!_canvasGroup) {
        _state = Status::Show;
        return;
    }
    engine::Ref<Horn> self(this);
    // The duration shrinks with the alpha still to cover: from 0.4 the fade takes 0.3 seconds, so
    // an interrupted fade resumes at the same pace. The callback holds a Ref because the banner
    // can be gone by then.
    engine::ui::TweenFade(*_canvasGroup, 1, 0.5f * (1 - _canvasGroup->alpha())).OnComplete([self] {
        if (self) self->_state = Status::Show;
    });
}

void Horn::FadeOut() {
    _state = Status::FadingOut;
    engine::Ref<Horn> self(this);
    auto finish = [self] {
        if (!self) return;
        self->_state = Status::None;
        // Has to be set before Destroy, because OnDestroyed reads it to decide whether to clear
        // the shown state.
        self->_fadedOut = true;
        self->LeaveSlot();
        s_currentlyVisible = false;
        engine::Destroy(&self->gameObject());
    };
    if (!_canvasGroup) {
        finish();
        return;
    }
    engine::ui::TweenFade(*_canvasGroup, 0, 0.5f * _canvasGroup->alpha()).OnComplete(finish);
}

void Horn::PlaceText(engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position) {
    if (auto* rt = _txt ? _txt->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr) {
        rt->set_anchorMin(anchor);
        rt->set_anchorMax(anchor);
        rt->set_pivot(pivot);
        rt->set_anchoredPosition(position);
    }
}

void Horn::Reset2Center() { PlaceText({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}); }
void Horn::Reset2LeftUp() { PlaceText({0, 1}, {0, 1}, {0, 0}); }
// Anchored to the parent's right edge with the pivot on its own left side, the text starts just
// outside the mask. The scroll tween targets the same height of 18, so the text moves only
// sideways.
void Horn::Reset2RightUp() { PlaceText({1, 0.5f}, {0, 1}, {0, 18}); }

void Horn::OnAwake() {
    _rootGO = &gameObject();
    _txt = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->set_alpha(0);
    _msgList.clear();
    _state = Status::None;
    gameObject().SetActive(false);
}

void Horn::OnDestroyed() {
    s_isIniting = false;
    // The load is held for as long as the banner lives and is released along with it.
    if (s_request) s_request->Unload();
    s_request.reset();
    // A banner that goes without fading out (with the game scene at logout, its scroller
    // stopped with the scene host) must not leave itself recorded as shown and scrolling:
    // the next banner would never fade in. One that faded out keeps the text it was given.
    if (Horn* live = Instance(); !_fadedOut && (!live || live == this)) {
        s_currentlyVisible = false;
        s_currentlyShowingMsg.clear();
    }
}

}  // namespace game
