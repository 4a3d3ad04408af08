#pragma once
// The input bar under a chat view: a text field and an enter button that send the text to
// the open private chat or the union room. The text is first offered to the debug
// console, so its "@" commands can be typed into any chat where the console exists.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "features/chat/ChatRecords.h"

namespace game {

class UIChatFoot : public engine::Component {
public:
    static constexpr const char* EmptyTipKey = "UI.MyFriends.chatInput";
    static constexpr float TipSeconds = 2;

    // Set on the bar's asset.
    ChatRoomType _chatType = ChatRoomType::None;
    engine::Ref<engine::ui::InputField> chatInput;
    engine::Ref<engine::ui::Button> _btnEnter;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;

    void SetChatType(ChatRoomType type) { _chatType = type; }
    void OnEnterClick();
};

// A bar "Foot" of `size` under `parent` that sends to `type`: the field "Input" and the
// button "Enter".
UIChatFoot& BuildChatFoot(engine::GameObject& parent, ChatRoomType type, engine::Vector2 size);

}  // namespace game
