/*
 * Shows one private conversation and connects it with the friends window. UIChatPrivate sets the
 * uid of the open chat, a static value that the view reads again through OpenRecord whenever it
 * picks a template, fills a row or rebuilds. That uid therefore has to be set before a rebuild and
 * decides which incoming messages are appended. GetItemPrefabIndex and OnRequestItem classify a
 * message separately and must agree, or a row would lack the component that its filler looks for.
 * Window changes run on CoroutineProxy, so they do not depend on a view that is being closed.
 */
#include "screens/chat/UIChatPrivate.h"

#include <algorithm>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatText.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/social/FriendMgr.h"
#include "features/social/IMyFriendsWindow.h"
#include "screens/chat/ChatUiText.h"
#include "screens/chat/IChatExtraInfo.h"
#include "screens/chat/UIChatRows.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/HeadClickUtils.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

bool IsOwn(const ChatMsg& msg) { return Global::userData && msg.senderID == Global::userData->uid; }

// An extra the private view draws with its own row.
bool IsShownKind(const ExtraInfo& extra) {
    return extra.Type == ExtraChatType::DungeonHelp || extra.Type == ExtraChatType::UnionRecruit;
}

// An extra that cannot be shown counts as plain, because SetNormalMsgDetailMsg puts its tip in
// place of the text.
bool PlainRow(const ChatMsg& msg) {
    return !msg.HasExtra() || (msg.extraInfo && msg.extraInfo->IsNotSupportShow());
}

std::shared_ptr<PersonalChatRecord> OpenRecord() {
    MyChatMgr* chat = MyChatMgr::Instance();
    return chat ? chat->GetPersonalChatByUID(UIChatPrivate::ChatingUid()) : nullptr;
}

// With no manager the result is a new record holding just the uid; with one, it is whatever the
// lookup returns, so callers check for null.
std::shared_ptr<FriendData> Friend(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends ? friends->GetFriendByUid(uid) : std::make_shared<FriendData>(uid);
}

float Height(const engine::ui::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

// ---- the view ----

void UIChatPrivateComponent::Awake() {
    // The base class resolves the viewport and content that SetKeyboardMoverOffset measures.
    UIChatComponentBase::Awake();
    _rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
}

void UIChatPrivateComponent::RebuildContent() { SetChatTypeAndRebuildContent(ChatRoomType::Private); }

HeadClickInfo UIChatPrivateComponent::GetChatInfo(UserId uid) {
    return HeadClickInfo("UI.HeadOption.chat", [uid] { UIChatPrivate::OpenFor(uid); });
}

void UIChatPrivateComponent::LogOutOfRange(int index) const {
    KTDebug::LogError(LogTag, StringUtils::Format(OutOfRangeFormat, UIChatPrivate::ChatingUid(), index));
}

int UIChatPrivateComponent::GetItemPrefabIndex(int index) {
    const auto record = OpenRecord();
    if (!record || index < 0 || index >= record->MsgCount()) {
        LogOutOfRange(index);
        // The list still needs a template for a bad index, so it gets the plain one. OnRequestItem
        // makes the same range check and leaves that row unfilled.
        return OwnText;
    }
    const auto msg = record->GetMsg(index);
    // Tested before the sender, so a system message gets the system line whoever sent it.
    if (msg->isSystem) return SystemRow;
    const bool own = IsOwn(*msg);
    if (PlainRow(*msg)) return own ? OwnText : FriendText;
    if (msg->extraInfo && IsShownKind(*msg->extraInfo)) {
        const int kind = static_cast<int>(msg->extraInfo->Type);
        // Each kind has two neighbouring templates, the own one first: a kind of value 2 gives 3
        // for an own message and 4 for the friend's. A value of 1 would give 1 and 2, which are
        // FriendText and SystemRow, so kinds shown this way must start at 2.
        return own ? 2 * kind - 1 : 2 * kind;
    }
    return OwnText;
}

void UIChatPrivateComponent::OnRequestItem(VirtualListItem& vItem) {
    const auto record = OpenRecord();
    if (!record || vItem.Index < 0 || vItem.Index >= record->MsgCount()) {
        LogOutOfRange(vItem.Index);
        return;
    }
    engine::GameObject* row = vItem.itemObject;
    if (!row) return;
    const auto msg = record->GetMsg(vItem.Index);
    if (msg->isSystem) {
        if (auto* sys = row->GetComponent<UIChatSysMsg>()) sys->SetMsg(msg->msg);
        return;
    }
    // The same test as in GetItemPrefabIndex. A message marked as having an extra but with no
    // extraInfo, or with another kind of extra, fails it and is filled as plain text, matching the
    // OwnText template chosen there.
    const bool showable = !PlainRow(*msg) && msg->extraInfo && IsShownKind(*msg->extraInfo);
    if (!showable) {
        if (auto* normal = row->GetComponent<UIChatNormalMsg>()) {
            SetCommonComponents(msg, *normal);
            SetNormalMsgDetailMsg(*msg, *normal);
        }
        return;
    }
    if (auto* item = row->GetComponent<UIChatMsgBase>()) SetCommonComponents(msg, *item);
    if (auto* extra = row->GetComponent<IChatExtraInfo>()) extra->SetExtraInfo(msg, ChatRoomType::Private);
}

void UIChatPrivateComponent::SetCommonComponents(const std::shared_ptr<ChatMsg>& msg, UIChatMsgBase& item) {
    const UserId sender = msg->senderID;
    if (auto* head = item.gameObject().GetComponentInChildren<map::HeadClickUtils>(true)) {
        const auto senderRecord = Friend(sender);
        // Copies the friend's data, or falls back to a record with the uid and empty strings, so
        // the head can be set up even for an unknown sender.
        auto base = senderRecord && senderRecord->BaseData() ? std::make_shared<PlayerBaseData>(*senderRecord->BaseData())
                                                             : std::make_shared<PlayerBaseData>(sender, "", "");
        // The first callback closes the windows around the chat, the second brings them back. Both
        // outlast this call and the row may be reused meanwhile, so the sender is captured by
        // value.
        auto visit = std::make_shared<CheckIslandInfo>(
            [] {
                Services::Get<IMyFriendsWindow>().Hide(true);
                if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::PrivateChat);
            },
            [sender] { CoroutineProxy::Start(UIChatPrivate::ReturnFromIsland(sender)); });
        head->Init(UserHeadInfo(base), visit, GetChatInfo(sender), UserCardScene::PrivateCaht, "");
    }
    // A private chat has two sides: a sender who is not the open partner is shown as the player.
    if (sender == UIChatPrivate::ChatingUid()) {
        if (const auto partner = Friend(sender)) item.SetUserInfo(*partner);
        item.SetUserLocation(*msg);
    } else {
        item.SetSelfInfo();
    }
    item.HideTag();
}

void UIChatPrivateComponent::SetKeyboardMoverOffset(float& offset) {
    float popup = 0;
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->Popup)
        popup = Height(dynamic_cast<engine::ui::RectTransform*>(&canvas->Popup->transform()));
    // Half the height difference is the gap under a view centred in the popup layer; unused space
    // under a short list is added. With popup 1280, view 1000, viewport 800 and content 300 this
    // is 140 + 126 + 500 = 766. Once the content fills the viewport the last term is 0, giving
    // 266.
    offset = (popup - Height(_rect.get())) * 0.5f + KeyboardMargin +
             std::max(0.0f, Height(ViewportRect()) - Height(ContentRect()));
}

bool UIChatPrivateComponent::NeedAddItem(const NewMsgInfo& info) {
    const auto* personal = dynamic_cast<const NewPrivateMsgInfo*>(&info);
    // A uid of 0 means no chat is open, so it must not match a message that also carries 0. Room
    // messages already fail the cast.
    return personal && UIChatPrivate::ChatingUid() != 0 && personal->uid == UIChatPrivate::ChatingUid();
}

bool UIChatPrivateComponent::NeedWait4Rebuild() const { return !MyChatMgr::IsChatLoginSucc; }

void UIChatPrivateComponent::RebuildList() {
    const auto record = OpenRecord();
    // A friend without a record yet gives an empty list.
    if (_vlist) _vlist->Rebuild(record ? record->MsgCount() : 0);
}

// ---- the window ----

UserId UIChatPrivate::ChatingUid() { return PersonalChatRecord::ChatingUid; }
void UIChatPrivate::set_ChatingUid(UserId uid) { PersonalChatRecord::ChatingUid = uid; }

void UIChatPrivate::OnAwake() {
    if (_btnClose) _btnClose->onClick().AddListener([this] { CloseWithoutParam(); });
}

void UIChatPrivate::OnOpen(const std::optional<PrivateChatWinParams>& params) {
    if (!params) LogWrongOpenParams();
    // Must come before the rebuild, which finds its record through this uid. Without parameters it
    // becomes 0 and the window opens on no conversation.
    set_ChatingUid(params ? params->uid : 0);
    if (_chat) _chat->SetChatTypeAndRebuildContent(ChatRoomType::Private);
    if (_nick) {
        const auto partner = Friend(ChatingUid());
        std::string name = partner ? partner->RemarkName() : std::string();
        // The remark name set for the friend wins; the friend's own name is used only when that is
        // empty.
        if (name.empty() && partner) name = partner->Name();
        _nick->set_text(chatui::Shorten(name, NickLengthLimit));
    }
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->ClearPersonalChatNewTag(ChatingUid());
    EventCenter::Invoke(EventNames::OpenPrivateChat);
}

void UIChatPrivate::OnClose() {
    // From here on NeedAddItem turns down further messages.
    set_ChatingUid(0);
    UIWin::OnClose();
}

void UIChatPrivate::OpenFor(UserId uid) {
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{static_cast<UserId>(uid)}));
}

// The uid is taken by value, so it stays valid in the coroutine after the caller returns. The
// camera move is started but not awaited, while the friends window is awaited so that the chat
// opens after it.
engine::Routine UIChatPrivate::ReturnFromIsland(UserId uid) {
    if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Main));
    co_await Services::Get<IMyFriendsWindow>().Show(MyFriendsShowType::chatList, true);
    OpenFor(uid);
}

void UIChatPrivate::RemapReferences(const engine::CloneMap& map) {
    _chat = map.Map(_chat.get());
    _btnClose = map.Map(_btnClose.get());
    _nick = map.Map(_nick.get());
}

}  // namespace game
