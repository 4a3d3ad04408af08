/*
 * Puts message content into the different row templates and sizes the text rows to fit. A plain
 * row measures its text, sizes text and background, then reports a height to its layout element,
 * which is how the surrounding list learns the row's size. Rows with an extra keep a shared
 * pointer to it from SetExtraInfo, and their button handlers pass that extra to AdditionalChatMgr.
 * The handlers are attached once in OnAwake, since attaching them on every fill would make a
 * reused row react several times to one click.
 */
#include "screens/chat/UIChatRows.h"

#include <algorithm>
#include <cmath>

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatRecords.h"
#include "features/chat/ChatText.h"
#include "features/social/IMyFriendsWindow.h"
#include "screens/chat/ChatUiText.h"
#include "ui/WindowManager.h"

namespace game {

// ---- plain text ----

void UIChatNormalMsg::SetMsg(const std::string& msg) {
    if (!_content) return;
    _content->set_text(msg);
    engine::ui::RectTransform* rect = _content->rectTransform();
    if (!rect) return;
    // The width is settled first, because the preferred height depends on where the text wraps.
    // Both clamps need textMin to be no greater than textMax.
    const float w = std::clamp(_content->preferredWidth() + WidthPadding, textMin.x, textMax.x);
    rect->set_sizeDelta({w, textMin.y});
    const float h = std::clamp(_content->preferredHeight() + HeightPadding, textMin.y, textMax.y);
    rect->set_sizeDelta({w, h});
    // Suppose h is 60, bgSizeOffset.y is 20 and MinBackgroundHeight is 70: the background is 80
    // high. If it sits 10 from its anchor, the row needs 90, and it gets the larger of that and
    // minHeight.
    float bgHeight = h + bgSizeOffset.y;
    if (_contentBgRect) {
        engine::Vector2 bg{w + bgSizeOffset.x, bgHeight};
        if (bg.y < MinBackgroundHeight) bg.y = MinBackgroundHeight;
        _contentBgRect->set_sizeDelta(bg);
        // The background's vertical offset takes up row height too; its absolute value is used
        // because the offset can have either sign.
        bgHeight = bg.y + std::abs(_contentBgRect->anchoredPosition().y);
    }
    if (_layoutElement) _layoutElement->set_preferredHeight(std::max(minHeight, bgHeight));
}

// ---- system line ----

void UIChatSysMsg::SetMsg(const std::string& msg) {
    if (!_txt) return;
    _txt->set_text(msg);
    // Only the width follows the text, and it never falls below MinWidth; the height is fixed.
    if (_bg) _bg->set_sizeDelta({std::max(MinWidth, _txt->preferredWidth() + WidthPadding), Height});
}

// ---- compact line ----

void UIChatSimpleMsg::SetMsg(const RoomChatMsg& msg, UserId captainUId) {
    if (!_txt) return;
    std::string line = StringUtils::Format("{0}:{1}", chatui::Shorten(msg.SenderBaseData.Name, NameLengthLimit), msg.msg);
    // The captain's format wraps the whole line, name and text together.
    if (msg.senderID == captainUId) line = StringUtils::Format(CaptainFormat, line);
    _txt->set_text(line);
    const float height = _txt->preferredHeight();
    if (auto* rect = _txt->rectTransform()) rect->set_sizeDelta({TextWidth, height + 5});
    // Measured again because the size set above can change the wrapping. At a preferred height of
    // 30 the row asks for 45, or MinHeight if that is larger.
    if (_layoutElement) _layoutElement->set_preferredHeight(std::max(MinHeight, _txt->preferredHeight() + 15));
}

// ---- dungeon help ----

void UIChatDungeonMsg::OnAwake() {
    if (_btn) _btn->onClick().AddListener({this, &UIChatDungeonMsg::OnBtnClick});
}

void UIChatDungeonMsg::SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any&) {
    // Sharing ownership keeps the extra alive for a later click, whatever becomes of the message.
    // A row without an extra gets an empty description, so no text from its previous message
    // remains.
    _extraInfo = msg ? msg->extraInfo : nullptr;
    if (_desc) _desc->set_text(_extraInfo ? _extraInfo->Msg : std::string());
    auto* activities = activity::ActivityCenterMgr::Instance();
    const bool shown = activities && activities->IsActivityShow(DungeonActivity);
    // The button is locked while the dungeon activity is not shown, and also when there is no
    // activity manager to ask.
    if (_btn) Utils::SetButtonLocked(_btn.get(), !shown, true);
}

// The private chat and the friends window are put away before the jump, so they do not stay open
// over its destination.
void UIChatDungeonMsg::OnBtnClick() {
    if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::PrivateChat);
    Services::Get<IMyFriendsWindow>().Hide(true);
    AdditionalChatMgr::Instance().ExtraClickToSkip(_extraInfo.get());
}

// ---- union recruit post ----

void UIChatUnionRecruitMsg::OnAwake() {
    if (_btn) _btn->onClick().AddListener({this, &UIChatUnionRecruitMsg::OnBtnClick});
}

void UIChatUnionRecruitMsg::SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any&) {
    // The cast gives null for any other kind of extra, and the row is then not filled: the level,
    // union name and approval type exist only on the recruit kind.
    _extraInfo = msg ? std::dynamic_pointer_cast<UnionRecruitExtra>(msg->extraInfo) : nullptr;
    if (!_extraInfo) return;
    if (_desc) _desc->set_text(_extraInfo->Msg);
    if (_unionLevel) _unionLevel->set_text(ChatText("union.recruit.chat.level", _extraInfo->Level));
    if (_name) _name->set_text(_extraInfo->UnionName);
    // ApproveType 2: anyone may join.
    if (_btnText) _btnText->set_text(ChatText(_extraInfo->ApproveType == 2 ? "UI.union.join" : "UI.union.apply"));
}

void UIChatUnionRecruitMsg::OnBtnClick() { AdditionalChatMgr::Instance().ExtraClickToSkip(_extraInfo.get()); }

// ---- union chat-group invitation ----

void UIChatUnionSkipMsg::OnAwake() {
    if (_btnSkip) _btnSkip->onClick().AddListener({this, &UIChatUnionSkipMsg::OnBtnClick});
}

// The text goes through the plain row's SetMsg, so the invitation gets the same measuring and
// background; only the button is extra.
void UIChatUnionSkipMsg::SetExtraInfo(const std::shared_ptr<ChatMsg>& msg, const std::any&) {
    _extraInfo = msg ? msg->extraInfo : nullptr;
    SetMsg(_extraInfo ? _extraInfo->Msg : std::string());
}

void UIChatUnionSkipMsg::OnBtnClick() {
    if (_extraInfo) AdditionalChatMgr::Instance().ExtraClickToSkip(_extraInfo.get());
}

// ---- copies of the templates ----

void UIChatNormalMsg::RemapReferences(const engine::CloneMap& map) {
    // The base maps the nameplate, tag and location. Skipping it would leave a copied row pointing
    // at the template's own parts.
    UIChatMsgBase::RemapReferences(map);
    _contentBgRect = map.Map(_contentBgRect.get());
    _layoutElement = map.Map(_layoutElement.get());
    _content = map.Map(_content.get());
}

void UIChatSysMsg::RemapReferences(const engine::CloneMap& map) {
    _bg = map.Map(_bg.get());
    _txt = map.Map(_txt.get());
}

void UIChatSimpleMsg::RemapReferences(const engine::CloneMap& map) {
    _layoutElement = map.Map(_layoutElement.get());
    _txt = map.Map(_txt.get());
}

void UIChatDungeonMsg::RemapReferences(const engine::CloneMap& map) {
    UIChatMsgBase::RemapReferences(map);
    _btn = map.Map(_btn.get());
    _desc = map.Map(_desc.get());
}

void UIChatUnionRecruitMsg::RemapReferences(const engine::CloneMap& map) {
    UIChatMsgBase::RemapReferences(map);
    _btn = map.Map(_btn.get());
    // Goes through the addresses of the fields so that each reference is replaced in place.
    for (auto* text : {&_desc, &_name, &_unionLevel, &_btnText}) *text = map.Map(text->get());
}

void UIChatUnionSkipMsg::RemapReferences(const engine::CloneMap& map) {
    // Calls the plain row's version, which in turn calls the base, so all three levels are mapped.
    UIChatNormalMsg::RemapReferences(map);
    _btnSkip = map.Map(_btnSkip.get());
}

}  // namespace game
