#include "features/events/slingshot/AngryBirdView.h"

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "assets/PrefabBuilder.h"
#include "core/CoroutineProxy.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "state/GameStateUtils.h"
#include "ui/WindowManager.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/SlingshotParts.h"
#include "features/social/FriendData.h"
#include "features/social/QuietMgr.h"
#include "features/social/trade/TradeSystemMgr.h"

namespace game::slingshot {

namespace {

void Tip(const char* key) { TopTip::ShowTopTip(Language::GetText(key), AngryBirdContext::TipSeconds); }

}  // namespace

void AngryBirdView::RegisterPrefab() {
    engine::assets::PrefabRegistry::Register(AngryBirdContext::ViewAssetPath, [](engine::GameObject& root, const nlohmann::json&) {
        // Gifts and slingshot in one frame: the windbell's gift positions and the
        // slingshot's landing points share origin and scale.
        root.AddComponent<Windbell>();
        root.AddComponent<AngryBirdDragon>();
        root.AddComponent<Slingshot>();
        // The controls are a screen-space layer of their own over the scene.
        engine::GameObject& ui = PrefabBuilder::Child(root, "MainUI", {1080, 1920});
        ui.AddComponent<engine::ui::Canvas>();
        float x = -400;
        for (const char* name : {"Message", "Friend", "Exchange", "Exit", "Return"}) {
            PrefabBuilder::At(PrefabBuilder::ButtonChild(ui, name, {120, 120}), {x, 800});
            x += 200;
        }
        ui.AddComponent<AngryBirdMainUI>();
        root.AddComponent<AngryBirdView>();
    });
}

// ---- AngryBirdMainUI ----

namespace {

void Wire(engine::GameObject& ui, const char* name, AngryBirdMainUI* self, void (AngryBirdMainUI::*handler)()) {
    engine::Transform* child = ui.transform().Find(name);
    if (!child) return;
    auto* button = child->gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::Ref<AngryBirdMainUI> ref(self);
    button->onClick().AddListener([ref, handler] {
        if (ref) (ref.get()->*handler)();
    });
}

void OpenWin(WinID id, std::any param = {}) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(param)));
}

void ShowButton(engine::GameObject& ui, const char* name, bool shown) {
    if (engine::Transform* child = ui.transform().Find(name)) child->gameObject().SetActive(shown);
}

}  // namespace

void AngryBirdMainUI::Awake() {
    Wire(gameObject(), "Message", this, &AngryBirdMainUI::OnMessageClick);
    Wire(gameObject(), "Friend", this, &AngryBirdMainUI::OnFriendClick);
    Wire(gameObject(), "Exchange", this, &AngryBirdMainUI::OnExchangeClick);
    Wire(gameObject(), "Exit", this, &AngryBirdMainUI::OnExitClick);
    Wire(gameObject(), "Return", this, &AngryBirdMainUI::OnReturnClick);
    OnEnter();
}

void AngryBirdMainUI::OnMessageClick() { OpenWin(WinID::AngryBirdMsgPanel); }
void AngryBirdMainUI::OnFriendClick() { OpenWin(WinID::AngryBirdFriendPanel); }
void AngryBirdMainUI::OnExchangeClick() { OpenWin(WinID::AngryBirdExchangePanel); }
void AngryBirdMainUI::OnExitClick() { GameStateUtils::DisableInputUntil(AngryBirdContext::Instance()->Exit()); }
void AngryBirdMainUI::OnReturnClick() { GameStateUtils::DisableInputUntil(AngryBirdContext::Instance()->ExitFriend()); }

void AngryBirdMainUI::OnEnter() {
    for (const char* name : {"Message", "Friend", "Exchange", "Exit"}) ShowButton(gameObject(), name, true);
    ShowButton(gameObject(), "Return", false);
}

void AngryBirdMainUI::OnEnterFriend() {
    for (const char* name : {"Message", "Friend", "Exchange"}) ShowButton(gameObject(), name, false);
    ShowButton(gameObject(), "Return", true);
}

void AngryBirdView::Awake() {
    windbell = gameObject().GetComponent<Windbell>();
    slingshot = gameObject().GetComponent<Slingshot>();
    dragon = gameObject().GetComponent<AngryBirdDragon>();
    mainUI = gameObject().GetComponentInChildren<AngryBirdMainUI>();
    if (slingshot) slingshot->view = this;
}

void AngryBirdView::OnDestroy() {
    if (AngryBirdContext::HasInstance()) AngryBirdContext::Instance()->OnViewDestroy();
}

void AngryBirdView::ShowWindbell(bool animation) {
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    const WindbellData& shown = data.windbellData();
    if (windbell) {
        windbell->UpdateGifts(shown.windbellGifts, animation);
        windbell->SetSuperGift(shown.superGiftId);
    }
    if (dragon) {
        dragon->SetShellVisible(shown.isDragon);
        dragon->SetInFrontOfWindbell(shown.isDragon);
        dragon->Fly = true;
    }
}

engine::Routine AngryBirdView::OnEnter() {
    engine::Ref<AngryBirdView> self(this);
    co_await engine::NextFrame{};
    if (!self) co_return;
    if (windbell) windbell->UpdateGifts(AngryBirdContext::Instance()->Data.emptyGifts, false);
    if (slingshot) slingshot->TouchEnabled = false;
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    ShowWindbell(true);
    if (windbell) windbell->OnRefresh();
    co_await engine::Seconds{MainUITweenDuration};
    if (!self) co_return;
    if (slingshot) {
        slingshot->LoadBird();
        slingshot->TouchEnabled = _interactable;
    }
    _entered = true;
}

void AngryBirdView::OnEnterFriend() {
    ShowWindbell(true);
    if (mainUI) mainUI->OnEnterFriend();
}

void AngryBirdView::OnExitFriend() {
    ShowWindbell(false);
    if (mainUI) mainUI->OnEnter();
}

void AngryBirdView::SetInteractable(bool value) {
    _interactable = value;
    if (slingshot) slingshot->TouchEnabled = value;
}

void AngryBirdView::AngryBirdTradeSucc(std::int32_t selfPropId, const std::shared_ptr<FriendData>& friendData) {
    Tip("AngryBirdTrade.RequestTradeSucc");
    AngryBirdContext::Instance()->Data.AddSelfProp(selfPropId, -1);
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    if (friendData && friendData->IsSocialFriend())
        QuietMgr::SendQuiet(ShareType::AngryBirdExchange, friendData, {}, false, ShareActive::Invite);
}

void AngryBirdView::RequestChangeTradeSucc(const TradeInfo& tradeInfo, bool accept) {
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    if (accept) {
        data.AddSelfProp(tradeInfo.friendPropId, 1);
        data.AddSelfProp(tradeInfo.selfPropId, -1);
        data.AddFriendSendProp(tradeInfo.friendPropId, 1);
        Tip("AngryBirdTrade.AcceptTradeSucc");
    } else {
        if (tradeInfo.tradeType == FriendTradeType::TradeSend) data.AddSelfProp(tradeInfo.selfPropId, 1);
        Tip("AngryBirdTrade.CancelTrade");
    }
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsg);
}

}  // namespace game::slingshot
