#pragma once
// The base of every chat row that names its sender: the nameplate (head, name, gender,
// stars), the sender's location and an optional tag beside the name (a union position).
// What a row shows of another player is what that player's client asserted.

#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class ChatMsg;
class FriendData;
class PlayerBaseData;
class PlayerInfoUI;
class RoomChatMsg;

class UIChatMsgBase : public GameComponent {
public:
    static constexpr int NameLengthLimit = 6;
    static constexpr int LocationLengthLimit = 4;

    // Set on the row's asset.
    engine::Ref<engine::GameObject> _tag;
    engine::Ref<PlayerInfoUI> _senderInfoUI;
    engine::Ref<engine::GameObject> _locationGo;

    void Awake() final;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() final;
    void OnDisable() final;

    // A copy of the friend's base data; the friend's record is left as it is.
    void SetUserInfo(const FriendData& info);
    void SetUserInfo(const PlayerBaseData& info);
    void SetUserInfo(const std::shared_ptr<RoomChatMsg>& info);
    void SetSelfInfo();
    void SetUserLocation(const ChatMsg& info);
    void HideTag();
    void SetTag(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& str);

    engine::ui::Text* locationText() const { return _locationText.get(); }
    engine::ui::Text* tagText() const { return _tagText.get(); }
    const std::shared_ptr<RoomChatMsg>& chatMsg() const { return _chatMsg; }

protected:
    virtual void OnAwake() {}
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}

private:
    engine::Ref<engine::ui::Image> _tagBg;
    engine::Ref<engine::ui::Text> _tagText;
    engine::Ref<engine::ui::Text> _locationText;
    std::shared_ptr<RoomChatMsg> _chatMsg;
};

}  // namespace game
