/*
 * Fills the sender part of a chat row from whichever record the caller holds. The friend and room
 * overloads of SetUserInfo, and SetSelfInfo, all end in the PlayerBaseData overload, which hands a
 * private copy to the nameplate. Rows are reused for other messages, so the tag and location
 * setters switch their objects on as well as off. The engine callbacks are final here and pass on
 * to the OnAwake, OnItemEnable and OnItemDisable hooks.
 */
#include "screens/chat/UIChatMsgBase.h"

#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/chat/ChatRecords.h"
#include "features/social/FriendData.h"
#include "screens/chat/ChatUiText.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"

namespace game {

void UIChatMsgBase::Awake() {
    if (_tag) {
        _tagBg = _tag->GetComponent<engine::ui::Image>();
        _tagText = _tag->GetComponentInChildren<engine::ui::Text>(true);
    }
    if (_locationGo) _locationText = _locationGo->GetComponentInChildren<engine::ui::Text>(true);
    // Comes last so that a derived row's hook can already use the tag and location labels.
    OnAwake();
}

void UIChatMsgBase::OnEnable() { OnItemEnable(); }
void UIChatMsgBase::OnDisable() { OnItemDisable(); }

void UIChatMsgBase::SetUserInfo(const FriendData& info) {
    if (auto base = info.BaseData()) SetUserInfo(PlayerBaseData(*base));
}

void UIChatMsgBase::SetUserInfo(const PlayerBaseData& info) {
    // The remark nickname replaces the name in this copy only, so the caller's record keeps the
    // player's own name.
    auto shown = std::make_shared<PlayerBaseData>(info);
    if (!shown->RemardNick.empty()) shown->RefreshName(shown->RemardNick);
    if (_senderInfoUI) _senderInfoUI->Init(PlayerInfoUI::PlayerInfoUIParam(shown, NameLengthLimit, false));
}

void UIChatMsgBase::SetUserInfo(const std::shared_ptr<RoomChatMsg>& info) {
    if (!info) return;
    // The player's own messages take the nameplate from the local user data instead of the data
    // carried by the message.
    if (Global::userData && info->senderID == Global::userData->uid) {
        SetSelfInfo();
        return;
    }
    SetUserInfo(info->SenderBaseData);
    SetUserLocation(*info);
    _chatMsg = info;
}

void UIChatMsgBase::SetSelfInfo() {
    if (!Global::userData) return;
    if (auto base = Global::userData->BaseData()) SetUserInfo(*base);
}

void UIChatMsgBase::SetUserLocation(const ChatMsg& info) {
    if (!_locationGo || (Global::userData && info.senderID == Global::userData->uid)) return;
    if (info.location.empty()) {
        _locationGo->SetActive(false);
        return;
    }
    // A reused row may have been hidden by an earlier message without a location, so it is shown
    // again.
    _locationGo->SetActive(true);
    if (_locationText) _locationText->set_text(chatui::Shorten(info.location, LocationLengthLimit));
}

void UIChatMsgBase::HideTag() {
    if (_tag) _tag->SetActive(false);
}

void UIChatMsgBase::SetTag(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& str) {
    if (!_tag) return;
    if (_tagBg) _tagBg->set_sprite(std::move(sprite));
    if (_tagText) _tagText->set_text(str);
    _tag->SetActive(true);
}

// Derived rows call this before mapping their own fields. The parts of the tag and the location
// label are looked up in Awake.
void UIChatMsgBase::RemapReferences(const engine::CloneMap& map) {
    _tag = map.Map(_tag.get());
    _senderInfoUI = map.Map(_senderInfoUI.get());
    // The nameplate's head is the row's own copy, which the nameplate cannot know.
    if (_senderInfoUI) _senderInfoUI->headImage = map.Map(_senderInfoUI->headImage.get());
    _locationGo = map.Map(_locationGo.get());
}

}  // namespace game
