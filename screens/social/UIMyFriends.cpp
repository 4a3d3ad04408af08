/*
 * Loads the friends window, keeps it as one instance and switches its two tab bodies. Show waits
 * for Initialize, then ShowPanel clears the type and sets it again, so that set_Type runs in full:
 * it hides the details, turns the loading mark on, shows the strip, builds the body on first use
 * and passes it a callback that turns the mark off. A tab click comes back through set_Type, while
 * the strip's own Show mutes that handler. The asset request is held in a static until the
 * registered instance is destroyed.
 */
#include "screens/social/UIMyFriends.h"

#include <any>

#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/chat/MyChatMgr.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "report.pb.h"
#include "screens/social/UIMyFriendsPrivateList.h"
#include "screens/social/UIMyFriendsSpins.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/TabGroup.h"
#include "features/social/friends/FriendDataChange.h"

namespace game {

namespace {

// Null when there is no canvas or it has no popup layer; the window is then instantiated without a
// parent.
engine::Transform* PopupLayer() {
    GameCanvas* canvas = Global::Canvas();
    return canvas && canvas->Popup ? &canvas->Popup->transform() : nullptr;
}

// Clones the prefab under parent and returns its T, or null for a missing prefab. Callers keep the
// result in a member, so a body is cloned once and reused on later tab switches.
template <class T>
T* MakeBody(engine::GameObject* pref, engine::Transform* parent) {
    if (!pref) return nullptr;
    engine::GameObject* body = engine::Instantiate(*pref, parent);
    return body->GetComponent<T>();
}

class MyFriendsWindow final : public IMyFriendsWindow {
public:
    engine::Routine Show(MyFriendsShowType type, bool checkData) override { return UIMyFriends::Show(type, checkData); }
    void Hide(bool autoDestroy) override { UIMyFriends::Hide(autoDestroy); }
};

}  // namespace

void ProvideMyFriendsWindow(Owner owner) {
    Services::Provide<IMyFriendsWindow>(std::make_shared<MyFriendsWindow>(), owner);
}

// ---- the window ----

engine::Routine UIMyFriends::Show(ShowType type, bool checkData) {
    co_await Initialize();
    // Looked up again because Initialize can end without an instance, when the load gave no usable
    // prefab.
    if (UIMyFriends* window = Instance()) window->ShowPanel(type, checkData);
}

// Leaves an existing instance alone. The check is repeated after the wait, since another Show may
// have finished its own load meanwhile; the later one then unloads its request and the first
// window stays.
engine::Routine UIMyFriends::Initialize() {
    if (Instance()) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // An error counts as finished, so a failed load also ends the input lock.
    auto loaded = [request] { return request->IsDone() || !request->Error().empty(); };
    GameStateUtils::DisableInputUntil(engine::Until{loaded});
    co_await *request;
    if (Instance()) {
        request->Unload();
        co_return;
    }
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        request->Unload();
        co_return;
    }
    engine::GameObject* root = engine::Instantiate(*prefab->gameObject(), PopupLayer());
    root->set_name(WindowName);
    Register(root->GetComponent<UIMyFriends>());
    // The function static makes this registration happen once, however often the window is
    // destroyed and loaded again.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIMyFriends.request", [] { s_request.reset(); });
    // Kept rather than unloaded as on the early exits: the live window was built from this asset,
    // and OnDestroyed releases it.
    s_request = request;
}

// Does nothing, and sends no CloseWindow event, when there is no window or it is inactive. Without
// a popup the window is just deactivated and the instance stays.
void UIMyFriends::Hide(bool autoDestroy) {
    UIMyFriends* window = Instance();
    if (!window || !window->gameObject().activeSelf()) return;
    if (window->popUp) {
        window->popUp->autoDestory = autoDestroy;
        CoroutineProxy::Start(window->popUp->Hide());
    } else {
        window->gameObject().SetActive(false);
    }
    // The popup's routine is started but not awaited, so this event does not wait for the hide
    // animation to end.
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{window->gameObject().name(), false, {}});
    if (auto* activities = activity::ActivityCenterMgr::Instance()) activities->RefreshActivityNotice("friend");
}

void UIMyFriends::ShowPanel(ShowType type, bool checkData) {
    FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
    if (gifts) gifts->panelOpened = true;
    HideLoading();
    // set_Type returns early on an equal value. Clearing the type first makes the last call below
    // a real change, so reopening on the tab shown last time still refreshes its body.
    set_Type(ShowType::none);
    gameObject().SetActive(true);
    if (popUp) CoroutineProxy::Start(popUp->Show());
    // The back action calls the static Hide, so it holds no pointer to this window.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, [] { Hide(true); }});
    if (checkData && gifts) gifts->LoadSpinsData({});
    set_Type(type == ShowType::none ? ShowType::platfrom : type);
}

// Going from chatList to platfrom deactivates _privateChatList but keeps it, then shows _spins,
// built now if this is its first time. Setting the current type again neither reloads the body nor
// reports a tab click.
void UIMyFriends::set_Type(ShowType value) {
    if (value == _type) return;
    _type = value;
    HideAllDetails();
    if (loading) loading->SetActive(true);
    if (tab) tab->Show(value);
    if (value == ShowType::chatList) {
        if (!_privateChatList) _privateChatList = MakeBody<UIMyFriendsPrivateList>(chatListPref.get(), content.get());
        if (_privateChatList) _privateChatList->Show(this, [this] { HideLoading(); });
    } else if (value == ShowType::platfrom) {
        if (!_spins) _spins = MakeBody<UIMyFriendsSpins>(spinsPref.get(), content.get());
        if (_spins) _spins->Show(this, [this] { HideLoading(); });
    }
}

void UIMyFriends::HideAllDetails() {
    if (tab) tab->Hide();
    if (_spins) _spins->Hide();
    if (_privateChatList) _privateChatList->Hide();
}

void UIMyFriends::HideLoading() {
    if (loading) loading->SetActive(false);
}

void UIMyFriends::SpinOnHandleAll() {
    if (tab) tab->UpdateNotice();
    if (_spins) _spins->RefreshPanel();
}

void UIMyFriends::OnAwake() {
    if (_btnClose) _btnClose->onClick().AddListener({this, &UIMyFriends::OnBtnCloseClick});
}

void UIMyFriends::Start() {
    if (!loading) return;
    // The shared loading prefab is cloned under the loading object, so switching that object on or
    // off takes the clone along.
    if (engine::GameObject* prefab = Global::Assets().LoadingPrefab()) engine::Instantiate(*prefab, &loading->transform());
}

void UIMyFriends::OnDestroyed() {
    // Another copy being destroyed must not unload the asset under the registered window.
    if (Existing() == this) {
        if (s_request) s_request->Unload();
        s_request.reset();
    }
}

void UIMyFriends::RemapReferences(const engine::CloneMap& map) {
    Remap(map, popUp);
    // The transform is mapped by way of its game object, and the clone's transform is taken from
    // the result.
    if (content) content = &map.Map(&content->gameObject())->transform();
    Remap(map, tab);
    Remap(map, loading);
    Remap(map, spinsPref);
    Remap(map, chatListPref);
    Remap(map, _btnClose);
}

// ---- the tab strip ----

void UIMyFriendsTab::Awake() {
    _tabGroup = gameObject().GetComponentInChildren<TabGroup>(true);
    if (_tabGroup) _tabGroup->onChanged = [this](int index) { OnTabGroupChanged(index); };
}

// The listeners last while the strip is enabled, and Hide disables it. Messages that arrive in
// between are caught up by the UpdateNotice at the end of Show.
void UIMyFriendsTab::OnEnable() {
    EventCenter::AddListener(EventNames::ChatNewMsg, {this, &UIMyFriendsTab::OnNewMsg}, WhileEnabled());
    EventCenter::AddListener(EventNames::MyFriendDataChange, {this, &UIMyFriendsTab::OnDataChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::OpenPrivateChat, {this, &UIMyFriendsTab::OnNumUpdate},
                             WhileEnabled());
}

void UIMyFriendsTab::RemapReferences(const engine::CloneMap& map) {
    Remap(map, uiMyFriends);
    Remap(map, chatNotice);
}

void UIMyFriendsTab::Show(UIMyFriends::ShowType showTab) {
    // Has to come before UpdateNotice, which lights the dot only when the strip is active in the
    // hierarchy.
    gameObject().SetActive(true);
    if (_tabGroup) {
        // The -1 is for none, which passes through here when ShowPanel clears the type of a window
        // shown before.
        const int index = showTab == UIMyFriends::ShowType::platfrom ? 0 : showTab == UIMyFriends::ShowType::chatList ? 1 : -1;
        // The window switches the tab itself: the strip's handler must not switch it back.
        auto handler = std::move(_tabGroup->onChanged);
        _tabGroup->set_SelectedIndex(index);
        _tabGroup->onChanged = std::move(handler);
    }
    ReportTabClick(showTab);
    UpdateNotice();
}

void UIMyFriendsTab::Hide() { gameObject().SetActive(false); }

void UIMyFriendsTab::UpdateNotice() {
    if (!chatNotice) return;
    MyChatMgr* chat = MyChatMgr::Instance();
    chatNotice->SetActive(gameObject().activeInHierarchy() && chat && chat->HasNewChat());
}

// The reverse of the mapping in Show: 0 is the spins tab, 1 the chats, and other indices are
// ignored.
void UIMyFriendsTab::OnTabGroupChanged(int index) {
    if (!uiMyFriends) return;
    if (index == 0) uiMyFriends->set_Type(UIMyFriends::ShowType::platfrom);
    else if (index == 1) uiMyFriends->set_Type(UIMyFriends::ShowType::chatList);
}

void UIMyFriendsTab::ReportTabClick(UIMyFriends::ShowType showTab) {
    auto record = std::make_shared<ReportOptionalData>(
        ReportAction::FriendChangeTab, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Friend, pb::ReportMod2Friendlist, pb::ReportMod3Empty, ""), 0);
    // These ids differ from the tab indices: the spins tab has index 0 but reports 1, the chat tab
    // has index 1 but reports 3.
    record->SetIconID(showTab == UIMyFriends::ShowType::platfrom ? 1 : showTab == UIMyFriends::ShowType::chatList ? 3 : 0);
    ReportHelper::ReportToDataCenter(std::move(record));
}

void UIMyFriendsTab::OnNewMsg(const std::shared_ptr<NewMsgInfo>& info) {
    // The cast yields null for other kinds of message and for a null pointer, and the dot is then
    // left as it is.
    if (std::dynamic_pointer_cast<NewPrivateMsgInfo>(info)) UpdateNotice();
}

void UIMyFriendsTab::OnDataChange(const FriendDataChange& change) {
    if (change.claim) UpdateNotice();
}

}  // namespace game
