/*
 * Decides when the boss help button is offered and what a tap on it does. Enabling the panel sets
 * the button's visibility from the battle and its look from the union and the day's mark. A tap
 * tests all of these again, because any of them may have changed since the button was drawn. The
 * day's mark lives in DaySignUtils under DayKey, while _colourful just repeats the look last given
 * to the button.
 */
#include "screens/union/UIUnionAssistPanel.h"

#include "assets/TopTip.h"
#include "core/DaySignUtils.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/MyChatMgr.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"

namespace game {

namespace {

bool InUnion() {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->IsJoinUnion();
}

}  // namespace

void UIUnionAssistPanel::Awake() {
    if (_sendBtn) _sendBtn->onClick().AddListener([this] { OnSendClickCallBack(); });
}

void UIUnionAssistPanel::OnEnable() { SetSendBtnState(); }

// The join id is asked for besides the battle because the help call has to carry it.
bool UIUnionAssistPanel::RaidRuns() {
    const dungeon::DungeonMgr* raid = dungeon::DungeonMgr::Instance();
    return raid && raid->IsInBattle() && !raid->Data.joinId.empty();
}

void UIUnionAssistPanel::SetSendBtnState() {
    if (_sendBtn) _sendBtn->gameObject().SetActive(RaidRuns());
    _colourful = InUnion() && DaySignUtils::Instance()->IsFreshDay(DayKey);
    // The look only: a grey button still takes the tap and tells why.
    if (_sendBtn) Utils::SetGreyStatusRecursively(&_sendBtn->gameObject(), _colourful);
}

void UIUnionAssistPanel::OnSendClickCallBack() {
    if (!InUnion()) {
        TopTip::ShowTopTip(UnionText("Union.help.DungeonFriend.joinUnion"), 2);
        return;
    }
    if (!DaySignUtils::Instance()->IsFreshDay(DayKey)) {
        TopTip::ShowTopTip(UnionText("Union.help.DungeonFriend.limitNum"), 2);
        return;
    }
    // Only a call the chat takes counts as the day's: without the union room nothing goes.
    MyChatMgr* chat = MyChatMgr::Instance();
    // RaidRuns has also checked that the dungeon manager exists, which is why it is used below
    // without another test.
    if (!chat || !chat->IsJoinRoomSucc(ChatRoomType::Union) || !RaidRuns()) return;
    const dungeon::DungeonMgr* raid = dungeon::DungeonMgr::Instance();
    AdditionalChatMgr::Instance().SendDungeonHelp(ChatRoomType::Union, raid->Data.joinId, raid->GetCurrentBossHp(),
                                                  raid->GetCurrentBossTotalHp());
    DaySignUtils::Instance()->SetFinishDay(DayKey);
    // The button turns grey but stays visible, so a further tap that day gets the limit tip.
    _colourful = false;
    if (_sendBtn) Utils::SetGreyStatusRecursively(&_sendBtn->gameObject(), false);
    TopTip::ShowTopTip(UnionText("Union.help.DungeonFriend.sendSucc"), 2);
}

void UIUnionAssistPanel::RemapReferences(const engine::CloneMap& map) { _sendBtn = map.Map(_sendBtn.get()); }

}  // namespace game
