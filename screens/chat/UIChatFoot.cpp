/*
 * Turns what the player types into a console command, a union room message or a private message.
 * OnEnterClick reads the field once and tries those uses in order, with _chatType choosing the
 * channel. For a private chat the receiver is UIChatPrivate::ChatingUid at the moment of the
 * click, so the bar keeps no receiver of its own.
 */
#include "screens/chat/UIChatFoot.h"

#include <string>

#include "assets/TopTip.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "features/chat/ChatText.h"
#include "features/chat/MyChatMgr.h"
#include "features/settings/GameDebuger.h"
#include "features/social/UserCardMgr.h"
#include "screens/chat/UIChatPrivate.h"

namespace game {

namespace {

// Empty text also counts as blank, because the search finds nothing. Only ASCII white space is
// listed: " \n" is blank, " a " is not.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

void UIChatFoot::Awake() {
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->InitSelfData();
    if (_btnEnter) _btnEnter->onClick().AddListener({this, &UIChatFoot::OnEnterClick});
}

// An unsent draft is dropped each time the bar is enabled.
void UIChatFoot::OnEnable() {
    if (chatInput) chatInput->set_text("");
}

void UIChatFoot::OnEnterClick() {
    if (!chatInput) return;
    const std::string text = chatInput->text();
    // A console command typed into the chat runs there and is not sent.
    if (!GameDebuger::ExcuteCommand(text)) {
        if (IsBlank(text)) {
            TopTip::ShowTopTip(ChatText(EmptyTipKey), TipSeconds);
            // Leaves before the field is cleared; a command or a text that is not blank goes on to
            // the clearing below.
            return;
        }
        MyChatMgr* chat = MyChatMgr::Instance();
        if (chat && _chatType == ChatRoomType::Union) {
            if (chat->IsJoinRoomSucc(ChatRoomType::Union)) chat->SendMessageRoom(ChatRoomType::Union, text, nullptr, "");
        } else if (chat && _chatType == ChatRoomType::Private) {
            if (MyChatMgr::IsChatLoginSucc) chat->SendMessagePersonal(text, UIChatPrivate::ChatingUid(), nullptr, "");
        }
    }
    chatInput->set_text("");
}

void UIChatFoot::RemapReferences(const engine::CloneMap& map) {
    chatInput = map.Map(chatInput.get());
    _btnEnter = map.Map(_btnEnter.get());
}

}  // namespace game
