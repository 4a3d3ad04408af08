/*
 * Shows the friends a player can trade with and leads from each row into the gift or exchange
 * panel. On opening, the window sorts its list by trade count and hands it to the list wrapper,
 * or, when it is empty, shows a notice and possibly the invite button. Rows and window share no
 * state of their own; both go through TradeSystemMgr, whose current trade source also shapes the
 * rows.
 */
#include "screens/social/UITradeFriendList.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "state/Global.h"
#include "ui/IInvites.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using widgets::Show;

}  // namespace

// ---- TradeFriendItem ----

void TradeFriendItem::Awake() {
    // The trade source is read once, here. For guard cards the row loses its exchange button,
    // whose listener is then not added, and the name limit rises from 3 to 9. GetNickData uses
    // that limit, so it gives the longer one only after this has run.
    if (_sendBtn) _sendBtn->onClick().AddListener({this, &TradeFriendItem::OnSend});
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (hub && hub->tradeSource == TradeSource::GuardCard) {
        Show(_tradeBtn.get(), false);
        _nameLenght = GuardCardNameLimit;
        return;
    }
    _nameLenght = NameLimit;
    if (_tradeBtn) _tradeBtn->onClick().AddListener({this, &TradeFriendItem::OnTrade});
}

void TradeFriendItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, nick);
    Remap(map, _unionGroup);
    Remap(map, _unionNameText);
    Remap(map, _unionFlagImage);
    Remap(map, _sendBtn);
    Remap(map, _tradeBtn);
}

// Null when the row has no entry or its entry is not a FriendData; OnSend and OnTrade then do
// nothing.
std::shared_ptr<FriendData> TradeFriendItem::friendData() const { return std::dynamic_pointer_cast<FriendData>(_data); }

PlayerInfoUI::PlayerInfoUIParam TradeFriendItem::GetNickData() {
    auto base = _data ? _data->BaseData() : nullptr;
    // Without base data there is nothing to apply the limit to, so the base class decides what to
    // show.
    if (!base) return FriendsListItem::GetNickData();
    return PlayerInfoUI::PlayerInfoUIParam(std::move(base), _nameLenght, false);
}

void TradeFriendItem::SetData(FriendEntryPtr value) {
    FriendsListItem::SetData(std::move(value));
    SetUnion(_unionGroup.get(), _unionNameText.get(), _unionFlagImage.get());
}

void TradeFriendItem::OnSend() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub || !friendData()) return;
    hub->ShowDonatePanel(TradeInfo(0, friendData(), FriendTradeType::SendFriend, 0, TradeSource::None, 0));
}

void TradeFriendItem::OnTrade() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub || !friendData()) return;
    hub->ShowTradePanel(TradeInfo(0, friendData(), FriendTradeType::TradeStart, 0, TradeSource::None, 0));
}

// ---- UITradeFriendList ----

void UITradeFriendList::OnAwake() {
    if (_noFriendGo) _noFriendGo->SetActive(false);
    if (_closeBtn) _closeBtn->onClick().AddListener({this, &UITradeFriendList::CloseWithoutParam});
    if (_shareBtn) _shareBtn->onClick().AddListener({this, &UITradeFriendList::OnShare});
    if (_inviteBtn) _inviteBtn->onClick().AddListener({this, &UITradeFriendList::OnInvite});
    if (_joinGroupBtn) {
        _joinGroupBtn->onClick().AddListener({this, &UITradeFriendList::OnJoinGroup});
        Show(_joinGroupBtn.get(), true);
    }
}

void UITradeFriendList::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _closeBtn);
    Remap(map, _shareBtn);
    Remap(map, _joinGroupBtn);
    Remap(map, _inviteBtn);
    Remap(map, _noFriendGo);
    Remap(map, _noFriendText);
    Remap(map, _friendsListWrapper);
}

// A missing parameter closes the window before any state changes, so _openParam and _friendList
// keep their earlier values.
void UITradeFriendList::OnOpen(const std::optional<TradeFriendsInfo>& info) {
    if (!info) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _openParam = *info;
    _friendList = info->GetTradeFriendList();
    TradeSystemMgr::SortTradeFriendList(_friendList, info->GetTradeCountDict());
    const bool puzzle = info->Source == TradeSource::Puzzle;
    Show(_shareBtn.get(), puzzle);
    // Only the puzzle changes the padding, to -120; the other sources rely on OnWinDisable having
    // put it back to -60.
    if (puzzle && _friendsListWrapper) _friendsListWrapper->SetSerachHorizontalPadding(0, PuzzleSearchPadding);
    if (!_friendList.empty()) {
        if (_noFriendGo) _noFriendGo->SetActive(false);
        Show(_friendsListWrapper.get(), true);
        if (_friendsListWrapper) _friendsListWrapper->SetData(_friendList, false);
        return;
    }
    Show(_friendsListWrapper.get(), false);
    // Undoes the puzzle's share button from above: with no friends, only the invite entrance is
    // offered, and only if the invite service allows it for this type.
    Show(_shareBtn.get(), false);
    if (_noFriendGo) _noFriendGo->SetActive(true);
    Show(_inviteBtn.get(), Services::Get<IInvites>().CanShowInviteEntrance(info->InviteType));
    // Guard cards have a text of their own; the other sources share one that takes the name of the
    // traded property.
    if (_noFriendText)
        _noFriendText->set_text(info->Source == TradeSource::GuardCard
                                    ? Language::GetText("GuardCard.Tips.SendNoFriends")
                                    : Language::GetText("UI.TradeFriendList.NoFriendTip",
                                                        TradeSystemMgr::GetTradePropertyName(info->Source)));
}

void UITradeFriendList::OnWinDisable() {
    // Without this, the puzzle's padding would carry over to the next opening for another source,
    // as OnOpen does not reset it.
    if (_openParam && _openParam->Source == TradeSource::Puzzle && _friendsListWrapper)
        _friendsListWrapper->SetSerachHorizontalPadding(0, SearchPadding);
}

void UITradeFriendList::OnShare() {
    if (Global::IsHideShareEntry) return;
    // The puzzle's data rides along once the puzzle feature hands it over.
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance())
        social->Share(ShareParam(ShareType::PuzzleOnline, ShareOpenType::Initiative, ShareWay::Either,
                                 ShareActive::Invite));
}

void UITradeFriendList::OnInvite() {
    // The type is read before closing, so the invite panel does not depend on the window's state
    // afterwards. FriendInvite stands in when the window never got a parameter.
    const ShareType type = _openParam ? _openParam->InviteType : ShareType::FriendInvite;
    CloseWithoutParam();
    Services::Get<IInvites>().OpenInvitePanel(type, {});
}

void UITradeFriendList::OnJoinGroup() {
    // CoroutineProxy runs the opening, so the routine is not tied to this window.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIJoinFbGroup));
}

}  // namespace game
