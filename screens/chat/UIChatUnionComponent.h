#pragma once
// The union room's chat view in the union page's chat area: plain and system lines, the
// union's structured messages (chat-group invitations, dungeon help calls, donation
// requests) and the officers' position tags. A tag shows only when the union's member
// list holds the sender in that position: what a message says of its sender is what the
// sender's client asserted.

#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "screens/chat/UIChatComponentBase.h"

namespace game {

class RoomChatMsg;
class UIChatMsgBase;

class UIChatUnionComponent : public UIChatComponentBase {
public:
    // Template indexes of the rows (7 and 8 are never chosen).
    static constexpr int OwnText = 0, MemberText = 1, SystemRow = 2;
    static constexpr int OwnDotation = 9, OwnCardDotation = 11;
    static constexpr int TemplateCount = 13;
    // The lift left to the keyboard beyond the empty part of the viewport.
    static constexpr float KeyboardMargin = 76;

    void OnEnable() override;
    void OnDisable() override;

    // Empties the list and stops the view's routines (the union page resets).
    void Hide();

    void SetKeyboardMoverOffset(float& offset) override;
    int GetItemPrefabIndex(int index) override;
    void OnRequestItem(VirtualListItem& vItem) override;
    bool NeedAddItem(const NewMsgInfo& info) override;
    bool NeedWait4Rebuild() const override;
    void RebuildList() override;

    // The position tag a union message may show: its asserted position when it is Chief,
    // Deputy or Elder and the member list confirms it for the sender; 0 otherwise.
    static int ConfirmedOfficer(const RoomChatMsg& msg);

private:
    void SetCommonComponents(const std::shared_ptr<RoomChatMsg>& msg, UIChatMsgBase& item);
};

// The union chat view as a child "Chat" of `parent`: its scroll list ("Scroll/List"), the
// new-message button, the loading holder and the thirteen row templates in the view's
// index order (7 and 8 empty placeholders). The union page's chat area builds it in.
UIChatUnionComponent& BuildUnionChatView(engine::GameObject& parent, engine::Vector2 size);

}  // namespace game
