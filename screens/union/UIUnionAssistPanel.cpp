#include "screens/union/UIUnionAssistPanel.h"

#include "core/DaySignUtils.h"
#include "core/INotices.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/MyChatMgr.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"

namespace game {

namespace {

void Tip(const std::string& key) { Services::Get<ITopTip>().ShowTopTip(UnionText(key), 2); }

bool InUnion() {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->IsJoinUnion();
}

}  // namespace

void UIUnionAssistPanel::Awake() {
    if (_sendBtn) _sendBtn->onClick().AddListener([this] { OnSendClickCallBack(); });
}

void UIUnionAssistPanel::OnEnable() { SetSendBtnState(); }

void UIUnionAssistPanel::SetSendBtnState() {
    _colourful = InUnion() && DaySignUtils::Instance()->IsFreshDay(DayKey);
    // The look only: a grey button still takes the tap and tells why.
    if (_sendBtn) Utils::SetGreyStatusRecursively(&_sendBtn->gameObject(), _colourful);
}

void UIUnionAssistPanel::OnSendClickCallBack() {
    if (!InUnion()) {
        Tip("Union.help.DungeonFriend.joinUnion");
        return;
    }
    if (!DaySignUtils::Instance()->IsFreshDay(DayKey)) {
        Tip("Union.help.DungeonFriend.limitNum");
        return;
    }
    // Only a call the chat takes counts as the day's: without the union room nothing goes.
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat || !chat->IsJoinRoomSucc(ChatRoomType::Union)) return;
    AdditionalChatMgr::Instance().SendDungeonHelp(ChatRoomType::Union, dungeonId, remainHp, totalHp);
    DaySignUtils::Instance()->SetFinishDay(DayKey);
    _colourful = false;
    if (_sendBtn) Utils::SetGreyStatusRecursively(&_sendBtn->gameObject(), false);
    Tip("Union.help.DungeonFriend.sendSucc");
}

void UIUnionAssistPanel::RemapReferences(const engine::CloneMap& map) { _sendBtn = map.Map(_sendBtn.get()); }

}  // namespace game
