/*
 * Feeds the union room's list from MyChatMgr, looking each message up by its index when it is
 * needed. GetItemPrefabIndex picks a template for the message, and OnRequestItem fills a row
 * through the component it finds there, so both must sort a message the same way: system line
 * first, then plain text, then structured extra. Author rows also pass through
 * SetCommonComponents, which sets the sender, the head's click options and the officer tag. While
 * the view is enabled, MyChatMgr's IsUnionChating flag is on.
 */
#include "screens/chat/UIChatUnionComponent.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/MyChatMgr.h"
#include "features/reward/RewardDetailData.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionUtils.h"
#include "screens/chat/IChatExtraInfo.h"
#include "screens/chat/UIChatPrivate.h"
#include "screens/chat/UIChatRows.h"
#include "state/Global.h"
#include "ui/HeadClickUtils.h"
#include "ui/VirtualList.h"

namespace game {

namespace {

bool IsOwn(const ChatMsg& msg) { return Global::userData && msg.senderID == Global::userData->uid; }

// An extra that is missing or cannot be shown falls back to a text row. Callers rely on this test
// before they dereference extraInfo.
bool PlainRow(const ChatMsg& msg) { return !msg.HasExtra() || !msg.extraInfo || msg.extraInfo->IsNotSupportShow(); }

float Height(const engine::ui::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

void UIChatUnionComponent::OnEnable() {
    UIChatComponentBase::OnEnable();
    if (UnionManager* unions = UnionManager::Instance(); unions && unions->RedController)
        unions->RedController->AddRed(UnionRedType::UnionChat, false);
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->IsUnionChating = true;
}

void UIChatUnionComponent::OnDisable() {
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->IsUnionChating = false;
}

void UIChatUnionComponent::Hide() {
    if (_vlist) _vlist->ClearList();
    StopAllRoutines();
}

int UIChatUnionComponent::GetItemPrefabIndex(int index) {
    MyChatMgr* chat = MyChatMgr::Instance();
    const auto msg = chat ? chat->GetRoomMsg(_chatType, index) : nullptr;
    // A message that cannot be found still needs a valid template; OnRequestItem then leaves that
    // row unfilled.
    if (!msg) return OwnText;
    if (msg->isSystem) return SystemRow;
    const bool own = IsOwn(*msg);
    if (PlainRow(*msg)) return own ? OwnText : MemberText;
    if (msg->extraInfo->Type == ExtraChatType::UnionDotation) {
        const auto* dotation = dynamic_cast<const UnionDotationExtraMsg*>(msg->extraInfo.get());
        const bool card = dotation && dotation->PropData && dotation->PropData->PropertyKey() == "guardCard";
        const int base = card ? OwnCardDotation : OwnDotation;
        // Own and member templates sit side by side: a guard card request is 11 for the player's
        // own and 12 for another member's, other requests are 9 and 10.
        return own ? base : base + 1;
    }
    // The remaining kinds take pairs after the system row: a kind value of 1 gives 3 for an own
    // message and 4 for someone else's. A new kind must keep to this numbering and have templates
    // at both places.
    const int kind = static_cast<int>(msg->extraInfo->Type);
    return own ? 2 * kind + 1 : 2 * kind + 2;
}

void UIChatUnionComponent::OnRequestItem(VirtualListItem& vItem) {
    MyChatMgr* chat = MyChatMgr::Instance();
    const auto msg = chat ? chat->GetRoomMsg(_chatType, vItem.Index) : nullptr;
    engine::GameObject* row = vItem.itemObject;
    if (!msg || !row) return;
    if (msg->isSystem) {
        if (auto* sys = row->GetComponent<UIChatSysMsg>()) sys->SetMsg(msg->msg);
        return;
    }
    if (PlainRow(*msg)) {
        if (auto* normal = row->GetComponent<UIChatNormalMsg>()) {
            SetCommonComponents(msg, *normal);
            SetNormalMsgDetailMsg(*msg, *normal);
        }
        return;
    }
    if (auto* item = row->GetComponent<UIChatMsgBase>()) SetCommonComponents(msg, *item);
    if (auto* extra = row->GetComponent<IChatExtraInfo>()) extra->SetExtraInfo(msg, ChatRoomType::Union);
}

// The claimed position only counts if the member list agrees exactly: a sender who claims 1 but is
// listed as 3 gets 0, not the listed rank.
int UIChatUnionComponent::ConfirmedOfficer(const RoomChatMsg& msg) {
    const auto* unionMsg = dynamic_cast<const UnionChatMsg*>(&msg);
    if (!unionMsg || unionMsg->position < 1 || unionMsg->position > 3) return 0;
    const auto data = UnionData::Instance();
    if (!data->IsUnionMemberByUId(msg.senderID)) return 0;
    const auto member = data->MyData->GetMemberItemByUId(msg.senderID);
    return member && static_cast<int>(member->GetMemberType()) == unionMsg->position ? unionMsg->position : 0;
}

void UIChatUnionComponent::SetCommonComponents(const std::shared_ptr<RoomChatMsg>& msg, UIChatMsgBase& item) {
    item.SetUserInfo(msg);
    // Hidden before any early return below, so a row used before does not keep the previous
    // sender's tag.
    item.HideTag();
    // Copied by value, so the click callback does not depend on the message staying alive.
    const UserId sender = msg->senderID;
    if (auto* head = item.gameObject().GetComponentInChildren<map::HeadClickUtils>(true)) {
        auto visit = std::make_shared<CheckIslandInfo>(nullptr, [] {
            if (UnionManager* unions = UnionManager::Instance()) CoroutineProxy::Start(unions->EnterUnion());
        });
        head->Init(UserHeadInfo(std::make_shared<PlayerBaseData>(msg->SenderBaseData)), visit,
                   HeadClickInfo("UI.HeadOption.chat", [sender] { UIChatPrivate::OpenFor(sender); }),
                   UserCardScene::UnionChat, "");
    }
    if (_chatType != ChatRoomType::Union) return;
    if (const int position = ConfirmedOfficer(*msg)) {
        const auto type = static_cast<UnionMemberType>(position);
        item.SetTag(UnionUtils::GetUnionMemberTypeBG(type), UnionUtils::GetUnionMemberTypeDesc(type));
    }
}

void UIChatUnionComponent::SetKeyboardMoverOffset(float& offset) {
    // A viewport of 800 with 300 of content leaves 500 empty, so the offset is 576; once the
    // content fills the viewport only the margin of 76 is left.
    offset = std::max(0.0f, Height(ViewportRect()) - Height(ContentRect())) + KeyboardMargin;
}

bool UIChatUnionComponent::NeedAddItem(const NewMsgInfo& info) { return info.type == ChatRoomType::Union; }

bool UIChatUnionComponent::NeedWait4Rebuild() const {
    MyChatMgr* chat = MyChatMgr::Instance();
    // Rebuilding has to wait until the chat login has succeeded, the manager exists and the union
    // room is joined.
    return !MyChatMgr::IsChatLoginSucc || !chat || !chat->IsJoinRoomSucc(ChatRoomType::Union);
}

void UIChatUnionComponent::RebuildList() {
    MyChatMgr* chat = MyChatMgr::Instance();
    if (_vlist) _vlist->Rebuild(chat ? chat->GetRoomChatCount(ChatRoomType::Union) : 0);
}

}  // namespace game
