/*
 * Builds the slingshot screen's object tree and runs the screen from entering to leaving. Awake
 * collects the parts and hands the slingshot, dragon, controls and friend head a pointer back to
 * the view, through which they reach one another. ShowWindbell draws from the shared context data,
 * so that data must be up to date before it runs. Entering, the guide and its ending are routines
 * that hold a Ref to the view and test it after their waits, because the player may leave in
 * between. Trade results change the picture counts first and then tell listeners by event.
 */
#include "features/events/slingshot/AngryBirdView.h"

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/PrefabBuilder.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdFriendHead.h"
#include "features/events/slingshot/AngryBirdReward.h"
#include "features/events/slingshot/SlingshotParts.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/QuietMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "ui/ConfirmDialogs.h"
#include "ui/WindowManager.h"

namespace game::slingshot {

namespace {

void ViewTip(const char* key) { TopTip::ShowTopTip(Language::GetText(key), AngryBirdContext::TipSeconds); }

AngryBirdData& ViewData() { return AngryBirdContext::Instance()->Data; }

// A button hung on the layer's left (0) or right (1) edge at height y; its x is set by
// the side buttons' placement (AngryBirdMainUI::SetBtnsVisible).
engine::GameObject& EdgeButton(engine::GameObject& ui, const char* name, float edge, float y, engine::Vector2 size) {
    engine::GameObject& button = PrefabBuilder::ButtonChild(ui, name, size);
    engine::ui::RectTransform& rect = PrefabBuilder::Rect(button);
    rect.set_anchorMin({edge, 0.5f});
    rect.set_anchorMax({edge, 0.5f});
    // With the pivot on the same edge as the anchors, x = 0 lays the button flush against the edge
    // from the inside, on the left and on the right alike. A centred pivot would leave half of the
    // button outside the layer.
    rect.set_pivot({edge, 0.5f});
    rect.set_anchoredPosition({0, y});
    return button;
}

// `go`'s image shows the screen's picture `sprite`.
engine::GameObject& Pictured(engine::GameObject& go, const char* sprite) {
    auto texture = std::make_shared<engine::assets::Texture2D>(sprite, 128, 128);
    // `go` must already carry an Image, since the component is used without a test. The sprite
    // covers the whole 128 by 128 texture.
    go.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::move(texture), {0, 0, 128, 128}));
    return go;
}

// A button of the layer's edge with its caption.
engine::GameObject& EdgeButton(engine::GameObject& ui, const char* name, const char* caption, float edge, float y,
                               engine::Vector2 size) {
    engine::GameObject& button = EdgeButton(ui, name, edge, y, size);
    // The caption lies over the button, so it must not take the press itself.
    PrefabBuilder::TextChild(button, "Text", size, {.text = std::string(caption)}).set_raycastTarget(false);
    return button;
}

// The child names are part of a contract: code finds these objects by name at run time, as
// SetInteractable does with "DisableAll". A renamed child is not reported there, the lookup just
// yields null and the step is skipped.
void BuildMainUI(engine::GameObject& root) {
    using namespace PrefabBuilder;
    // The controls are a screen-space layer of their own over the scene.
    engine::GameObject& ui = Child(root, "MainUI", {1080, 1920});
    ui.AddComponent<engine::ui::Canvas>();
    // Exit and Return have the same edge, height and size and so cover each other; they are useful
    // only when one of them is hidden.
    EdgeButton(ui, "Exit", "X", 0, 800, {120, 120});
    // Back from a friend's windbell to the player's own.
    EdgeButton(ui, "Return", "<", 0, 800, {120, 120});
    engine::GameObject& exchange = EdgeButton(ui, "Exchange", 1, 500, {160, 160});
    Label(exchange, "Text", 160);
    Label(exchange, "Time", 160);
    EdgeButton(ui, "Help", "?", 1, 800, {120, 120});
    EdgeButton(ui, "Friend", "Friends", 1, 650, {120, 120});
    engine::GameObject& bottom = Child(ui, "BottomButtons", {400, 120});
    engine::ui::RectTransform& bottomRect = Rect(bottom);
    bottomRect.set_anchorMin({1, 0.5f});
    bottomRect.set_anchorMax({1, 0.5f});
    bottomRect.set_pivot({1, 0.5f});
    bottomRect.set_anchoredPosition({0, -800});
    engine::GameObject& message = At(LabelledButton(bottom, "Message", "Messages", {120, 120}), {0, 0});
    ImageChild(message, "RedPoint", {30, 30});
    At(Pictured(ButtonChild(ui, "BirdIcon", {120, 120}), "AngryBirdIcon"), {-420, -650});
    At(Label(ui, "BirdCount", 120), {-420, -560});
    engine::GameObject& magic = At(ButtonChild(ui, "MagicBtn", {120, 120}), {-420, -800});
    Label(magic, "Count", 120);
    At(Label(ui, "RemainTime", 200), {0, 860});
    // What the windbell's clock counts down to, and the event's name in its place.
    engine::ui::Text& remainLabel = At(Label(ui, "RemainLabel", 200), {0, 900});
    remainLabel.set_text("New gifts in");
    At(Label(ui, "AngryBirdName", 300), {0, 900}).gameObject().AddComponent<Language>()->key = "ActivityName.slingshot";
    engine::GameObject& clickMe = At(Child(ui, "ClickMe", {300, 80}), {0, -500});
    Label(clickMe, "Text", 300);
    Child(ui, "MagicStickEffect", {1080, 1920});
    Stretch(ImageChild(ui, "DisableBtns", {0, 0}));
    // Covers the whole layer. SetInteractable(false) switches it on, so that presses land on it
    // instead of on the controls.
    Stretch(ImageChild(ui, "DisableAll", {0, 0}));
    ui.AddComponent<AngryBirdMainUI>();
}

}  // namespace

void AngryBirdView::RegisterPrefab() {
    engine::assets::PrefabRegistry::Register(AngryBirdContext::ViewAssetPath, [](engine::GameObject& root, const nlohmann::json&) {
        using namespace PrefabBuilder;
        // Gifts and slingshot in one frame: the windbell's gift positions and the
        // slingshot's landing points share origin and scale.
        root.AddComponent<Windbell>();
        root.AddComponent<AngryBirdDragon>();
        root.AddComponent<Slingshot>();
        root.AddComponent<BirdAnimation>();
        Stretch(ImageChild(root, "Mask", {0, 0}));
        engine::GameObject& head = At(Child(root, "FriendHead", {200, 200}), {-380, 700});
        Label(head, "Nick", 200);
        engine::GameObject& bubble = At(ImageChild(head, "Bubble", {300, 100}), {220, 0});
        Label(bubble, "Text", 260);
        head.AddComponent<AngryBirdFriendHead>();
        // A screen-space layer, as the controls are: the entry's place is a point of the
        // screen's frame, where the caught pictures fly to.
        engine::GameObject& reward = Child(root, "Reward", {1080, 1920});
        reward.AddComponent<engine::ui::Canvas>();
        At(Pictured(ButtonChild(reward, "Entry", {160, 160}), "AngryBirdRewardEntry"), AngryBirdReward::EntryPoint);
        reward.AddComponent<AngryBirdReward>();
        BuildMainUI(root);
        // Added last: Awake looks up the components and children made above, so they have to exist
        // by the time it runs.
        root.AddComponent<AngryBirdView>();
    });
}

// The pointers gathered here are plain ones into the view's own object tree. A part that is absent
// stays null, which is why the methods below test a part before using it. The windbell and the
// reward layer get no pointer back.
void AngryBirdView::Awake() {
    windbell = gameObject().GetComponent<Windbell>();
    slingshot = gameObject().GetComponent<Slingshot>();
    dragon = gameObject().GetComponent<AngryBirdDragon>();
    mainUI = gameObject().GetComponentInChildren<AngryBirdMainUI>(true);
    friendHead = gameObject().GetComponentInChildren<AngryBirdFriendHead>(true);
    reward = gameObject().GetComponentInChildren<AngryBirdReward>(true);
    if (slingshot) slingshot->view = this;
    if (dragon) dragon->view = this;
    if (mainUI) mainUI->view = this;
    if (friendHead) friendHead->view = this;
    // The mask was built as an ordinary visible image, so it is cleared and switched off before
    // the screen shows.
    DarkScene(false, false);
}

void AngryBirdView::OnDestroy() {
    // The hint's asset request is held by this view, so it has to be unloaded here if the player
    // leaves in the middle of the guide.
    StopGuideDrag();
    if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnViewDestroy();
}

// Draws whichever windbell the context currently points at, the player's or a friend's. With
// `animation` the gifts pop up one after another, without it they stand at full size at once.
void AngryBirdView::ShowWindbell(bool animation) {
    const WindbellData& shown = ViewData().windbellData();
    if (windbell) {
        windbell->UpdateGifts(shown.windbellGifts, animation);
        windbell->SetSuperGift(shown.superGiftId);
    }
    if (dragon) {
        dragon->SetShellVisible(shown.isDragon);
        dragon->SetInFrontOfWindbell(shown.isDragon);
        // The dragon may have been stopped by a hit on the windbell shown before, so its flight is
        // switched on again.
        dragon->Fly = true;
    }
}

// Hides the controls and empties the windbell, waits 0.5 s, shows both, then waits
// MainUITweenDuration (0.4 s) before the first bird loads. A player therefore sees the bird start
// about 0.9 s after entering. Touch stays off until the end, so no shot can start on a half-built
// screen.
engine::Routine AngryBirdView::OnEnter() {
    engine::Ref<AngryBirdView> self(this);
    co_await engine::NextFrame{};
    if (!self) co_return;
    AngryBirdData& data = ViewData();
    if (mainUI) {
        // OnEnter, OnEnterFriend and SetGuiding set up the controls while they are hidden, so
        // their intermediate states don't show.
        mainUI->gameObject().SetActive(false);
        mainUI->OnEnter();
        if (!data.isSelfSecne) mainUI->OnEnterFriend();
        if (data.NeedGuidePlay()) mainUI->SetGuiding(true);
    }
    if (friendHead) {
        friendHead->gameObject().SetActive(!data.isSelfSecne);
        if (!data.isSelfSecne) {
            friendHead->SetStandBy(true);
            friendHead->UpdateFriend();
        }
    }
    // Starting from no gifts makes the later ShowWindbell(true) turn them on from hidden, which
    // also puts them into their waiting mood.
    if (windbell) windbell->UpdateGifts(data.emptyGifts, false);
    if (slingshot) slingshot->TouchEnabled = false;
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    if (mainUI) mainUI->gameObject().SetActive(true);
    ShowWindbell(true);
    if (windbell) windbell->OnRefresh();
    co_await engine::Seconds{MainUITweenDuration};
    if (!self) co_return;
    if (slingshot) slingshot->LoadBird();
    if (reward) reward->PlayEntryAppear();
    _entered = true;
    if (ViewData().NeedGuidePlay()) {
        // The guide switches touch on itself once its dialog has ended. The opening gift is not
        // shown on this path and stays in the context.
        StartRoutine(StartGuide());
    } else {
        // Takes the remembered value instead of true, so a SetInteractable(false) made during the
        // entering waits is not undone here.
        if (slingshot) slingshot->TouchEnabled = _interactable;
        ShowEnterReward();
    }
}

// Switches to a friend's windbell without rebuilding the screen. The context must already point at
// the friend, because ShowWindbell reads the windbell from there.
void AngryBirdView::OnEnterFriend() {
    if (friendHead) {
        friendHead->SetStandBy(true);
        friendHead->gameObject().SetActive(true);
        friendHead->UpdateFriend();
    }
    ShowWindbell(true);
    if (mainUI) mainUI->OnEnterFriend();
}

void AngryBirdView::OnExitFriend() {
    if (friendHead) friendHead->gameObject().SetActive(false);
    // The player's own gifts come back at full size, without the pop-up that a friend's gifts get.
    ShowWindbell(false);
    if (mainUI) mainUI->OnEnter();
}

// Blocks the controls and the slingshot separately: the slingshot listens to finger gestures
// rather than to the UI, so the "DisableAll" image alone would not stop a shot. The value is kept
// for OnEnter, which applies it when the entering ends.
void AngryBirdView::SetInteractable(bool value) {
    _interactable = value;
    if (mainUI)
        if (engine::GameObject* blocker = engine::ObjectAt(mainUI->transform(), "DisableAll")) blocker->SetActive(!value);
    if (slingshot) slingshot->TouchEnabled = value;
}

// ---- the guided shots ----

engine::Routine AngryBirdView::StartGuide() {
    engine::Ref<AngryBirdView> self(this);
    if (slingshot) slingshot->TouchEnabled = false;
    if (mainUI) mainUI->SetBtnsEnable(false);
    GuideMgr& guides = GuideMgr::Instance();
    guides.ActiveGuide(GuideID::AngryBirdPlay);
    // The guide may start on a later frame; its dialog runs until it exits.
    co_await engine::NextFrame{};
    while (self && GuideMgr::HasInstance() && GuideMgr::Instance().IsForceGuideingById(GuideID::AngryBirdPlay))
        co_await engine::NextFrame{};
    if (!self) co_return;
    // Clears a hint or request left from an earlier run before the member is overwritten.
    StopGuideDrag();
    _guideDragAssetRequest = GameAssets::LoadAsync<engine::assets::Prefab>(GuideDragAssetPath);
    // The local copy keeps the request alive through the wait, even if StopGuideDrag resets the
    // member meanwhile. Comparing the two afterwards tells whether the hint is still wanted; if
    // they differ, no hint is made.
    const auto request = _guideDragAssetRequest;
    if (request) co_await request;
    if (!self) co_return;
    const auto prefab = request ? request->Get<engine::assets::Prefab>() : nullptr;
    if (prefab && prefab->gameObject() && request == _guideDragAssetRequest) {
        // The hand goes from the pouch to 160 below it, over and over.
        const engine::Vector2 from = slingshot ? slingshot->wrapperRest : engine::Vector2{};
        engine::GameObject* hint = engine::Instantiate(*prefab->gameObject(), &transform(), false);
        hint->SetActive(true);
        hint->transform().set_localPosition(engine::Vector3(from));
        // Endless loops need the hint as their target, which ties the tween to the object that
        // StopGuideDrag destroys.
        engine::anim::TweenLocalMoveY(hint->transform(), from.y - GuideDragLength, 1.0f)
            .SetDelay(GuideDragDelay)
            .SetLoops(-1)
            .SetTarget(hint);
        _guideDrag = hint;
    }
    // Outside the prefab test on purpose: if the hint's asset fails to load, the player can still
    // shoot and finish the guide.
    if (slingshot) slingshot->TouchEnabled = true;
}

// Can be called at any moment, also when no hint shows or when its asset is still loading. The
// hint goes before the asset it was made from is unloaded.
void AngryBirdView::StopGuideDrag() {
    if (_guideDrag) engine::Destroy(_guideDrag.get());
    _guideDrag = nullptr;
    if (_guideDragAssetRequest) _guideDragAssetRequest->Unload();
    _guideDragAssetRequest.reset();
}

void AngryBirdView::OnGuideFinished(float delay) { StartRoutine(DelayFinishGuide(delay)); }

// Waits `delay` seconds with input blocked, ends the guide, then keeps the side buttons disabled
// until the closing dialog has been dealt with.
engine::Routine AngryBirdView::DelayFinishGuide(float delay) {
    engine::Ref<AngryBirdView> self(this);
    SetInteractable(false);
    co_await engine::Seconds{delay};
    if (!self) co_return;
    SetInteractable(true);
    if (mainUI) mainUI->SetGuiding(false);
    ViewData().guideLeftTimes = 0;
    // Shared with the callback, which the dialog may hold longer than this routine lives.
    auto answered = std::make_shared<bool>(false);
    std::function<void(bool)> onAnswer = [answered](bool) { *answered = true; };
    co_await UIConfirmOptionWithProperty::Show(PropertyNames::ShotBird, Language::GetText("AngryBird.main.guideFinish"),
                                               std::move(onAnswer), false, Language::GetText("AngryBird.main.gainShotBird"));
    // Ends on an answer or when the window is no longer open, so a dialog closed without an answer
    // cannot leave the buttons disabled.
    while (self && !*answered && UIManager::Instance() && UIManager::Instance()->IsWinOpened(WinID::UIConfirmOptionWithProperty))
        co_await engine::NextFrame{};
    if (!self) co_return;
    if (mainUI) mainUI->SetBtnsEnable(true);
}

// ---- the opening gift, the mask ----

void AngryBirdView::ShowEnterReward() {
    auto context = AngryBirdContext::Instance();
    if (!context->EnterRewardInfo) return;
    const Json gift = *context->EnterRewardInfo;
    const std::int32_t shots = RewardData(gift).GetRewardNumByType(PropertyNames::ShotBird);
    if (shots < 1) return;
    // Started on the proxy rather than awaited, so the gift below is credited while the dialog is
    // still open.
    CoroutineProxy::Start(UIConfirmOptionWithProperty::Show(
        PropertyNames::ShotBird, Language::GetText("UI.AngryBird.EntranceReward", shots), [](bool) {}, true,
        Language::GetText(" UI.AngryBird.EntranceReward.Tittle")));
    // Whatever the answer: the gift is the player's at once, and shows once.
    if (auto info = RewardMgr::GetRewardDisplayInfo(Json{{"reward", gift}})) info->ModifyPropertyDirectly();
    // With the info cleared, the next call returns at its first test and the gift cannot be
    // credited twice.
    context->EnterRewardInfo = nullptr;
    context->Data.enterReward = nullptr;
}

// The mask object is active only while the scene is dark, so a clear mask neither draws nor takes
// touches. Darkened reads that active state back; there is no separate flag to keep in step.
void AngryBirdView::DarkScene(bool dark, bool) {
    auto* mask = engine::ComponentAt<engine::ui::Image>(transform(), "Mask");
    if (!mask) return;
    mask->set_color(engine::Color{0, 0, 0, dark ? DarkAlpha : 0.0f});
    mask->gameObject().SetActive(dark);
}

bool AngryBirdView::Darkened() const {
    const engine::GameObject* mask = engine::ObjectAt(transform(), "Mask");
    return mask && mask->activeSelf();
}

// ---- trades ----

void AngryBirdView::AngryBirdTradeSucc(std::int32_t selfPropId, const std::shared_ptr<FriendData>& friendData) {
    ViewTip("AngryBirdTrade.RequestTradeSucc");
    ViewData().AddSelfProp(selfPropId, -1);
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    // A social friend is also sent a message, and the message panel opens from its callback. For
    // other friends the method is done here.
    if (friendData && friendData->IsSocialFriend()) {
        engine::Ref<AngryBirdView> self(this);
        QuietMgr::SendQuiet(ShareType::AngryBirdExchange, friendData, [self](const PlatformSocialResult& result) {
            if (self) self->QuietCallback(result);
        }, false, ShareActive::Invite);
    }
}

void AngryBirdView::QuietCallback(const PlatformSocialResult&) {
    // Opens the panel whatever the result of the message was, since the trade itself has already
    // gone through.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::AngryBirdMsgPanel));
}

// Applies an answered trade to the counts. Accepting a trade of friendPropId 2 for selfPropId 5
// adds one of kind 2, takes one of kind 5 and books kind 2 as sent by a friend.
void AngryBirdView::RequestChangeTradeSucc(const TradeInfo& tradeInfo, bool accept) {
    AngryBirdData& data = ViewData();
    if (accept) {
        data.AddSelfProp(tradeInfo.friendPropId, 1);
        data.AddSelfProp(tradeInfo.selfPropId, -1);
        data.AddFriendSendProp(tradeInfo.friendPropId, 1);
        ViewTip("AngryBirdTrade.AcceptTradeSucc");
    } else {
        // Only a trade of type TradeSend had its picture taken in advance by AngryBirdTradeSucc,
        // so only that one is paid back. Refusing another type changes no count.
        if (tradeInfo.tradeType == FriendTradeType::TradeSend) data.AddSelfProp(tradeInfo.selfPropId, 1);
        ViewTip("AngryBirdTrade.CancelTrade");
    }
    // Sent after the counts have changed, so that listeners redraw with the new numbers.
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsg);
}

}  // namespace game::slingshot
