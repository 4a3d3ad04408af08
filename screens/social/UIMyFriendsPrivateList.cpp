/*
 * Fills the private-chat tab from MyChatMgr and draws its rows. Show marks the list for refresh
 * and wakes the object; LateUpdate waits until the chat login and the spins data are both in,
 * rebuilds the list once, calls back and goes to sleep on a later pass. The list asks for its rows
 * by index, and OnRequestItem binds each to a chat record. New messages reach the tab and its
 * enabled rows separately, through the same event.
 */
#include "screens/social/UIMyFriendsPrivateList.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Sleep.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "screens/social/UIMyFriends.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Goes by the dynamic type, so null info counts as not private. uid is written only for a private
// message and otherwise keeps the caller's value.
bool IsPrivate(const std::shared_ptr<NewMsgInfo>& info, UserId* uid = nullptr) {
    const auto* personal = dynamic_cast<const NewPrivateMsgInfo*>(info.get());
    if (personal && uid) *uid = personal->uid;
    return personal != nullptr;
}

int ChatCount() {
    MyChatMgr* chat = MyChatMgr::Instance();
    return chat ? chat->PersonalChatCount() : 0;
}

}  // namespace

// ---- the tab body ----

void UIMyFriendsPrivateList::Awake() {
    if (vlist)
        vlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) { OnRequestItem(item); });
}

void UIMyFriendsPrivateList::OnEnable() {
    EventCenter::AddListener(EventNames::ChatNewMsg, {this, &UIMyFriendsPrivateList::OnNewMsg},
                             WhileEnabled());
}

void UIMyFriendsPrivateList::RemapReferences(const engine::CloneMap& map) {
    Remap(map, noMsg);
    Remap(map, vlist);
}

void UIMyFriendsPrivateList::Show(UIMyFriends* uiMyFriends, std::function<void()> callBack) {
    if (uiMyFriends && uiMyFriends->content) {
        transform().SetParent(uiMyFriends->content.get(), false);
        transform().SetAsLastSibling();
    }
    gameObject().SetActive(true);
    if (vlist) vlist->ClearList();
    // Stands until LateUpdate knows the real count and decides whether the hint stays.
    if (noMsg) noMsg->SetActive(true);
    _refresh = true;
    // LateUpdate puts the object to sleep while no refresh is wanted, so setting the flag alone
    // would not get it run again.
    engine::Wake(*this);
    showContentCallBack = std::move(callBack);
}

void UIMyFriendsPrivateList::Hide() {
    gameObject().SetActive(false);
    if (vlist) vlist->ClearList();
    // Drops a refresh that is still waiting, so its callback is not called.
    _refresh = false;
}

void UIMyFriendsPrivateList::LateUpdate() {
    if (!_refresh) {
        engine::SleepUntilWoken(*this);  // until Show asks for the list again
        return;
    }
    // This return and the next leave _refresh set and do not sleep, so both conditions are tested
    // again on the next pass.
    if (!MyChatMgr::IsChatLoginSucc) return;
    FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
    if (!gifts || !gifts->IsSpinsBack) return;
    _refresh = false;
    const int count = ChatCount();
    if (vlist) vlist->Rebuild(count);
    if (noMsg) noMsg->SetActive(count == 0);
    // Runs once per completed refresh, as _refresh is already cleared; the friends window uses it
    // to turn its loading mark off.
    if (showContentCallBack) showContentCallBack();
}

void UIMyFriendsPrivateList::OnNewMsg(const std::shared_ptr<NewMsgInfo>& info) {
    if (!IsPrivate(info)) return;
    // A private message implies at least one chat, so the hint goes without a look at the count.
    if (noMsg) noMsg->SetActive(false);
    if (vlist) vlist->Rebuild(ChatCount());
}

void UIMyFriendsPrivateList::OnRequestItem(VirtualListItem& item) {
    MyChatMgr* chat = MyChatMgr::Instance();
    // The index is checked against the present count, which may differ from the one the list was
    // built with: with 3 chats, 0 to 2 are bound and 3 is ignored.
    if (!chat || !item.itemObject || item.Index < 0 || item.Index >= chat->PersonalChatCount()) return;
    if (auto* row = item.itemObject->GetComponent<UIMyChatRecord>())
        row->Init(chat->PersonalChatList()[static_cast<std::size_t>(item.Index)]);
}

// ---- a chat's row ----

void UIMyChatRecord::Awake() {
    if (_bg) _bg->onClick().AddListener({this, &UIMyChatRecord::OnBgClick});
}

void UIMyChatRecord::OnEnable() {
    EventCenter::AddListener(EventNames::ChatNewMsg, {this, &UIMyChatRecord::SetLastMsgAndNotice},
                             WhileEnabled());
}

void UIMyChatRecord::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _nick);
    // Written through _nick, so _nick must already point at the clone; in the other order the
    // original's image reference would be changed.
    if (_nick) _nick->headImage = map.Map(_nick->headImage.get());
    Remap(map, _lastMsg);
    Remap(map, _notice);
    Remap(map, _bg);
}

void UIMyChatRecord::Init(std::shared_ptr<PersonalChatRecord> record) {
    _record = std::move(record);
    if (!_record) return;
    if (_nick) _nick->Init(PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(_record->BaseData), NameLengthLimit, false));
    MyChatMgr* chat = MyChatMgr::Instance();
    auto last = chat ? chat->GetLastPersonalMsg(_record->Uid()) : std::make_shared<ChatMsg>();
    // The last message goes through the event handler as if it had just arrived, so a newly bound
    // row and a live update are drawn by the same code.
    SetLastMsgAndNotice(std::shared_ptr<NewMsgInfo>(std::make_shared<NewPrivateMsgInfo>(_record->Uid(), last, false)));
}

// A row hears the messages of other chats too and keeps those whose uid is its own record's. The
// text is blank when there is no message or the player sent it; the dot follows hasNew in both
// cases.
void UIMyChatRecord::SetLastMsgAndNotice(const std::shared_ptr<NewMsgInfo>& info) {
    UserId uid = 0;
    if (!_record || !IsPrivate(info, &uid) || uid != _record->Uid()) return;
    const auto& msg = info->msg;
    if (_lastMsg) {
        std::string text;
        if (msg && !(Global::userData && msg->senderID == Global::userData->uid)) {
            // The text in extraInfo takes precedence over the plain one when it is present.
            const std::string& shown = msg->extraInfo ? msg->extraInfo->Msg : msg->msg;
            text = Utils::ShortenNick(shown, LastMsgLengthLimit, LanguageController::Instance()->IsCurrentAlphabeticLanguage());
        }
        _lastMsg->set_text(text);
    }
    if (_notice) _notice->SetActive(_record->hasNew);
}

void UIMyChatRecord::OnBgClick() {
    if (!_record) return;
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{_record->Uid()}));
    // Turns off just the dot on screen; hasNew is not touched here, and the next update of the row
    // reads it again.
    if (_notice) _notice->SetActive(false);
}

}  // namespace game
