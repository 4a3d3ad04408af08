/*
 * Keeps a scrolling chat list in step with chat events, while virtual calls decide what belongs in
 * it and how each row looks. SetChatTypeAndRebuildContent empties the list and starts
 * RebuildRoutine, which waits until the derived view is ready, builds the rows and scrolls to the
 * end. From then on OnNewMsg appends rows and either glides down or raises the unread count on the
 * button. The button's active state links OnNewMsg with LateUpdate, which runs on only while the
 * button is showing. Scroll position 0 is the newest end throughout.
 */
#include "screens/chat/UIChatComponentBase.h"

#include "assets/GlobalAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KeyboardMover.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatText.h"
#include "screens/chat/UIChatRows.h"
#include "state/Global.h"
#include "ui/VirtualList.h"

namespace game {

void UIChatComponentBase::Awake() {
    if (_loading) {
        if (engine::GameObject* prefab = Global::Assets().LoadingPrefab()) engine::Instantiate(*prefab, &_loading->transform());
    }
    if (_newMsgBtn) {
        _newMsgBtnText = _newMsgBtn->GetComponentInChildren<engine::ui::Text>(true);
        if (auto* button = _newMsgBtn->GetComponent<engine::ui::Button>())
            button->onClick().AddListener({this, &UIChatComponentBase::OnNewMsgBtnClick});
        _newMsgBtn->SetActive(false);
    }
    if (_vlist) {
        _vlist->set_RequestInterval(0);
        _vlist->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener([this](int index) { return GetItemPrefabIndex(index); });
        _vlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) { OnRequestItem(item); });
        _vlist->set_AllowReverseRequest(true);
        _vlist->ClearList();
    }
    if (_scrollRect) {
        // Without a separate viewport the scroll view's own rectangle serves as the visible area.
        // If that is no RectTransform either, the cast gives null and HiddenBelow reports 0, so
        // new messages glide.
        _scrollViewRect = _scrollRect->viewport() ? _scrollRect->viewport()
                                                  : dynamic_cast<engine::ui::RectTransform*>(&_scrollRect->transform());
        _scrollContentRect = _scrollRect->content();
    }
    if (_keyboardMover) _keyboardMover->Init([this](float& offset) { SetKeyboardMoverOffset(offset); });
}

void UIChatComponentBase::OnEnable() {
    EventCenter::AddListener(EventNames::ChatNewMsg, {this, &UIChatComponentBase::OnNewMsg}, WhileEnabled());
    EventCenter::AddListener(EventNames::ChatJoinRoomSucc, {this, &UIChatComponentBase::OnJoinRoomSucc},
                             WhileEnabled());
}

// The type is stored even when the view is inactive, but then no rebuild starts and the list stays
// empty until a later call.
void UIChatComponentBase::SetChatTypeAndRebuildContent(ChatRoomType type) {
    if (_vlist) _vlist->ClearList();
    _chatType = type;
    if (!gameObject().activeInHierarchy()) return;
    // Ends an earlier rebuild that may still be waiting, so that two of them never fill the same
    // list. A running glide is stopped as well.
    StopAllRoutines();
    StartRoutine(RebuildRoutine());
}

void UIChatComponentBase::SetNormalMsgDetailMsg(const ChatMsg& msg, UIChatNormalMsg& item) {
    if (msg.extraInfo && msg.extraInfo->IsNotSupportShow())
        item.SetMsg(msg.extraInfo->NotSupportTip());
    else
        item.SetMsg(msg.msg);
}

std::string UIChatComponentBase::NewMsgLabel(int count) {
    return (count > MaxShownCount ? std::string("99+") : std::to_string(count)) + ChatText("UI.MyFriends.newMsg");
}

// For example, content 2000 high, scrolled by 700 in a viewport of 800, leaves 500 below, which is
// over ScrolledUpDistance and counts as scrolled up. Scrolled by 900 it leaves 300, and the view
// glides.
float UIChatComponentBase::HiddenBelow() const {
    if (!_scrollContentRect || !_scrollViewRect) return 0;
    return _scrollContentRect->rect().height - _scrollContentRect->anchoredPosition().y - _scrollViewRect->rect().height;
}

void UIChatComponentBase::OnNewMsg(const std::shared_ptr<NewMsgInfo>& info) {
    if (!info || !NeedAddItem(*info)) return;
    if (_vlist) _vlist->AddItems(1);
    // Stopped before either branch: an old glide would pull down a reader who has scrolled up, or
    // compete with the new glide for the scroll position.
    if (_cNewMsg.IsRunning()) StopRoutine(_cNewMsg);
    if (HiddenBelow() > ScrolledUpDistance) {
        if (_newMsgBtn) _newMsgBtn->SetActive(true);
        // LateUpdate put this component to sleep while the button was hidden. Unless it is woken
        // here, scrolling to the end by hand would not hide the button or reset the count.
        engine::Wake(*this);
        ++_newMsgCount;
        if (_newMsgBtnText) _newMsgBtnText->set_text(NewMsgLabel(_newMsgCount));
        return;
    }
    _cNewMsg = StartRoutine(GlideToNewest());
}

void UIChatComponentBase::OnJoinRoomSucc(const ChatRoomType& type) {
    if (type == _chatType && _vlist) _vlist->ClearList();
}

engine::Routine UIChatComponentBase::GlideToNewest() {
    // Lets the frame's layout take in the added row before the starting position is read.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (!_scrollRect) co_return;
    const float start = _scrollRect->verticalNormalizedPosition();
    float left = GlideSeconds;
    while (left > 0) {
        // Linear in the time left: from 0.5, with 0.15 of the 0.2 seconds left, the position is
        // 0.375. The last step can overshoot the time, so the exact 0 is set after the loop.
        _scrollRect->set_verticalNormalizedPosition(start * left / GlideSeconds);
        co_await engine::NextFrame{};
        left -= engine::Time::deltaTime();
    }
    _scrollRect->set_verticalNormalizedPosition(0);
}

engine::Routine UIChatComponentBase::RebuildRoutine() {
    if (_loading) _loading->SetActive(true);
    while (NeedWait4Rebuild()) co_await engine::NextFrame{};
    if (_loading) _loading->SetActive(false);
    RebuildList();
    if (_vlist) _vlist->ForceRebuildLayout();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // A list lays its rows out on its first pass: a move to the newest before it would
    // find no content and leave the list to start at the top. Once there, the list keeps
    // its end in view while it measures the rows it brings in.
    while (_vlist && !_vlist->initialized() && !_vlist->hasError() && _vlist->ItemCount() > 0)
        co_await engine::NextFrame{};
    if (_vlist) _vlist->ForceRebuildLayout();
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(0);
}

void UIChatComponentBase::LateUpdate() {
    if (!_newMsgBtn || !_newMsgBtn->activeSelf()) {
        engine::SleepUntilWoken(*this);  // until a message below the view shows the button
        return;
    }
    if (!_scrollRect) return;
    if (_scrollRect->verticalNormalizedPosition() > 0) return;
    _newMsgCount = 0;
    _newMsgBtn->SetActive(false);
}

void UIChatComponentBase::OnNewMsgBtnClick() {
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(0);
    _newMsgCount = 0;
    if (_newMsgBtn) _newMsgBtn->SetActive(false);
    StartRoutine(ResetAtEndOfFrame());
}

// Repeats the jump once the frame is done, in case the position changed after the click was
// handled.
engine::Routine UIChatComponentBase::ResetAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(0);
}

// The viewport, content and button label references are not mapped here, since Awake derives them
// from these fields.
void UIChatComponentBase::RemapReferences(const engine::CloneMap& map) {
    _newMsgBtn = map.Map(_newMsgBtn.get());
    _loading = map.Map(_loading.get());
    _scrollRect = map.Map(_scrollRect.get());
    _vlist = map.Map(_vlist.get());
    _keyboardMover = map.Map(_keyboardMover.get());
}

}  // namespace game
