/*
 * Runs the message centre window from opening to closing. OnOpen selects the message tab, blanks
 * both pages and starts ShowContent, which waits for the manager's data and for the panel to slide
 * in before it fills the lists. Later data events refresh a page in place without moving its
 * scroll position. The pages hold no entries of their own: they read MessageCenterMgr's lists by
 * index whenever a row is requested. Routines that can outlast the window hold a Ref to it and
 * test that after waiting.
 */
#include "screens/chat/UIMessageCenter.h"

#include <cmath>

#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/NetUtils.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "screens/chat/MailItem.h"
#include "screens/chat/MessageItem.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/Widgets.h"

namespace game {

namespace {

MessageCenterMgr* Mgr() { return MessageCenterMgr::Instance(); }

// Without a manager both counts are 0, so the pages show as empty instead of reading a missing
// list.
int MessageCount() { return Mgr() ? static_cast<int>(Mgr()->messageDataList.size()) : 0; }
int MailCount() { return Mgr() ? static_cast<int>(Mgr()->mailDataList.size()) : 0; }

void ScrollToTop(VirtualList* list) {
    if (!list) return;
    // A list not yet started starts at once, then is rebuilt, so that its first entry is
    // asked for at the top rather than where an unmeasured view put it.
    if (!list->initialized() && list->ItemCount() > 0) {
        list->UpdatePass();
        list->Rebuild(list->ItemCount());
    }
    // The rebuilt length first, so that the top is a place the view can go to.
    list->ForceRebuildLayout();
    // A normalized position of 1 is the top of the content, 0 the bottom.
    if (auto* scroll = list->gameObject().GetComponent<engine::ui::ScrollRect>()) scroll->set_verticalNormalizedPosition(1);
}

}  // namespace

// ---- pages ----

MessageCenterContent::MessageCenterContent(engine::GameObject& page) : _page(&page) {
    _emptyGO = widgets::FindGo(page.transform(), "Empty");
    if (_emptyGO) _emptyGO->SetActive(false);
    _virtualList = engine::ComponentAt<VirtualList>(page.transform(), "Content");
    if (!_virtualList) return;
    _virtualList->set_RequestInterval(0.1f);
    // Both listeners go through virtual methods, so the base constructor can register them for
    // either page. They capture this, so the page object must stay at its address and outlive the
    // list's requests; the window keeps it in a shared_ptr.
    _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) { OnRequestItem(item); });
    _virtualList->GetItemPrefabIndex +=
        VirtualList::PrefabIndexChooser::Listener([this](int index) { return GetItemPrefabIndex(index); });
}

// Hides the hint along with the list, because until the data is back it is not known whether the
// page is empty.
void MessageCenterContent::InitStatus() {
    if (_virtualList) {
        _virtualList->ClearList();
        _virtualList->gameObject().SetActive(false);
    }
    if (_emptyGO) _emptyGO->SetActive(false);
}

void MessageCenterContent_Message::OnRequestItem(VirtualListItem& item) {
    // The index is checked against the manager's present list, which can have become shorter since
    // the row count was handed to the list.
    if (!Mgr() || item.Index < 0 || item.Index >= MessageCount() || !item.itemObject) return;
    if (auto* entry = item.itemObject->GetComponent<MessageItem>()) entry->SetItem(Mgr()->messageDataList[item.Index]);
    // Row names count from 1, so index 0 is named "1".
    item.itemObject->set_name(std::to_string(item.Index + 1));
}

// ShowContent passes true so that a fresh opening starts at the top; the data event passes false
// so that a refresh does not throw the reader back there.
void MessageCenterContent_Message::SetupStatus(bool resetPosition) {
    const int count = MessageCount();
    if (_emptyGO) _emptyGO->SetActive(count == 0);
    if (!_virtualList) return;
    // The list is switched on before it is rebuilt, and the empty hint shows exactly when the list
    // is hidden.
    _virtualList->gameObject().SetActive(count > 0);
    _virtualList->Rebuild(count);
    if (resetPosition) ScrollToTop(_virtualList.get());
}

void MessageCenterContent_Message::OnTabChanged(bool isSelect) {
    if (_page) _page->SetActive(isSelect);
    // Only the page being shown is rebuilt; the hidden one catches up when its tab is chosen.
    if (isSelect && _virtualList) _virtualList->Rebuild(MessageCount());
}

MessageCenterContent_Mail::MessageCenterContent_Mail(engine::GameObject& page) : MessageCenterContent(page) {
    _getAllButtonGO = widgets::FindGo(page.transform(), "GetAll");
    _getAllButton = engine::ComponentAt<engine::ui::Button>(page.transform(), "GetAll");
    if (_getAllButton)
        _getAllButton->onClick().AddListener([] {
            if (MessageCenterMgr* mgr = MessageCenterMgr::Instance()) mgr->GetAllMailReward();
        });
}

// Every subtype other than Normal uses the questionnaire template. An index outside the list gets
// the mail template, so the list still has a valid one to work with.
int MessageCenterContent_Mail::GetItemPrefabIndex(int index) {
    if (!Mgr() || index < 0 || index >= MailCount()) return MailItemTemplate;
    return Mgr()->mailDataList[index]->mailSubType == MailSubType::Normal ? MailItemTemplate : QuestionNaireTemplate;
}

void MessageCenterContent_Mail::OnRequestItem(VirtualListItem& item) {
    if (!Mgr() || item.Index < 0 || item.Index >= MailCount() || !item.itemObject) return;
    if (auto* entry = item.itemObject->GetComponent<MailItem>()) entry->SetItem(Mgr()->mailDataList[item.Index]);
    item.itemObject->set_name(std::to_string(item.Index + 1));
}

void MessageCenterContent_Mail::SetupStatus(bool resetPosition) {
    const int count = MailCount();
    if (_emptyGO) _emptyGO->SetActive(count == 0);
    if (_virtualList) _virtualList->gameObject().SetActive(count > 0);
    if (_getAllButtonGO) _getAllButtonGO->SetActive(count > 0);
    // The button is visible whenever there are mails but locked when none can be handled: five
    // mails with a canHandleMailCount of 0 give a visible, locked button.
    if (_getAllButton) Utils::SetButtonLocked(_getAllButton.get(), !Mgr() || Mgr()->canHandleMailCount < 1, true);
    if (resetPosition) ScrollToTop(_virtualList.get());
}

void MessageCenterContent_Mail::OnTabChanged(bool isSelect) {
    if (_page) _page->SetActive(isSelect);
    if (!isSelect) return;
    if (_emptyGO) _emptyGO->SetActive(MailCount() == 0);
    if (_virtualList) _virtualList->Rebuild(MailCount());
}

// ---- the window ----

void UIMessageCenter::OnAwake() {
    engine::Transform& root = transform();
    const char* content = "Container/SliderPanel/Panel/Content";
    _loadingParentGO = widgets::FindGo(root, std::string(content) + "/Loading");
    _assets = engine::ComponentAt<ObjectCache>(root, "Container/Assets");
    _tabGroup = engine::ComponentAt<TabGroup>(root, "Container/Title/Head/TabGroup");
    _redPointGO_Message = widgets::FindGo(root, "Container/Title/Head/TabGroup/MessageTabButton/RedPoint");
    _redPointGO_Mail = widgets::FindGo(root, "Container/Title/Head/TabGroup/MailTabButton/RedPoint");
    sliderPanel = engine::ComponentAt<SliderPanel>(root, "Container/SliderPanel");
    if (engine::GameObject* mail = widgets::FindGo(root, std::string(content) + "/Mail"))
        _mailContent = std::make_shared<MessageCenterContent_Mail>(*mail);
    if (engine::GameObject* message = widgets::FindGo(root, std::string(content) + "/Message"))
        _messageContent = std::make_shared<MessageCenterContent_Message>(*message);
    // The entry templates: one for the messages, the mail and the questionnaire entry.
    if (_messageContent && _messageContent->List())
        _messageContent->List()->SetItemPrefabs({widgets::FindGo(root, "Templates/Message")});
    // The order must match MailItemTemplate (0) and QuestionNaireTemplate (1), since
    // GetItemPrefabIndex returns positions in this list.
    if (_mailContent && _mailContent->List())
        _mailContent->List()->SetItemPrefabs({widgets::FindGo(root, "Templates/Mail"), widgets::FindGo(root, "Templates/QuestionNaire")});
    if (auto* close = engine::ComponentAt<engine::ui::Button>(root, "Container/SliderPanel/Panel/Close"))
        close->onClick().AddListener([this] { ClosePanel(); });
    // Hooked up after the pages have been created, as OnTabChanged passes the selection on to
    // them.
    if (_tabGroup) _tabGroup->onChanged = [this](int index) { OnTabChanged(index); };
}

void UIMessageCenter::OnStart() {
    if (!_loadingParentGO) return;
    if (engine::GameObject* prefab = Global::Assets().LoadingPrefab())
        engine::Instantiate(*prefab, &_loadingParentGO->transform());
}

void UIMessageCenter::OnWinEnable() {
    // Each listener is registered with WhileEnabled(), which ties it to the window's enabled time;
    // that is why no matching removal stands here.
    EventCenter::AddListener(EventNames::UpdateMessageSize, {this, &UIMessageCenter::OnUpdateMessageSize},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::UpdateMailSize, {this, &UIMessageCenter::OnUpdateMailSize}, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshMessageCenterRedPoint, {this, &UIMessageCenter::OnRefreshRedPoint},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OnHandleMessageData, {this, &UIMessageCenter::OnHandleMessageData},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OnHandleMailData, {this, &UIMessageCenter::OnHandleMailData}, WhileEnabled());
}

void UIMessageCenter::OnOpen(const std::any&) {
    if (_tabGroup) _tabGroup->set_SelectedIndex(static_cast<int>(TabType::Message));
    // Called directly too, so the pages switch whether or not the tab group reports a change for
    // this index.
    OnTabChanged(static_cast<int>(TabType::Message));
    if (MessageCenterMgr* mgr = Mgr()) mgr->hasEverShow = true;
    // Must follow OnTabChanged, which has just rebuilt the message list: this clears it again, and
    // it stays hidden until ShowContent sets it up.
    if (_messageContent) _messageContent->InitStatus();
    if (_mailContent) _mailContent->InitStatus();
    // Started on the proxy, not as one of the window's own routines, so ShowContent has to find
    // out for itself whether the window still exists.
    CoroutineProxy::Start(ShowContent());
    if (sliderPanel) _sliding = StartRoutine(sliderPanel->Show());
}

// Goes through its stages in order: wait for the request, wait for the panel, check the outcome,
// fill the pages, then announce the content. It may stop at any wait if the window has gone.
engine::Routine UIMessageCenter::ShowContent() {
    // Checked after the waits before a member is touched, since the window can be destroyed while
    // the routine is suspended.
    engine::Ref<UIMessageCenter> self(this);
    while (self && Mgr() && Mgr()->IsRequestingData) {
        if (self->_loadingParentGO) self->_loadingParentGO->SetActive(true);
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    if (_loadingParentGO) _loadingParentGO->SetActive(false);
    // The lists measure their view: it has its place once the panel has slid in (at most
    // a second; a panel stopped on its way does not hold the lists back for good).
    const double giveUp = engine::Time::timeAsDouble() + 1.0;
    // Within half a unit of the show position counts as arrived: with a target y of 0, a panel at
    // 0.4 ends the wait and one at 3 does not.
    while (self && self->sliderPanel && engine::Time::timeAsDouble() < giveUp &&
           std::abs(self->sliderPanel->transform().localPosition().y - self->sliderPanel->showPosition.y) > 0.5f)
        co_await engine::NextFrame{};
    if (!self) co_return;
    // The window may have been closed but not destroyed during the waits; its lists are then left
    // alone.
    if (!gameObject().activeInHierarchy()) co_return;
    SetRedPoint();
    // The request can end without data. The player is then told of the bad network, the pages stay
    // blank and ContentShownEvent is not raised.
    if (!Mgr() || !Mgr()->IsDataBack) {
        NetUtils::BadNetwork();
        co_return;
    }
    if (_messageContent) _messageContent->SetupStatus(true);
    if (_mailContent) _mailContent->SetupStatus(true);
    // Scripts and observers learn when the first entry can be tapped.
    VirtualList* list = _messageContent ? _messageContent->List() : nullptr;
    while (self && list && MessageCount() > 0 && list->items().empty()) co_await engine::NextFrame{};
    // With no messages there is no entry to wait for, so the event follows at once.
    if (self) EventCenter::Invoke(ContentShownEvent);
}

// The dots follow what can still be acted on, not the list lengths: ten mails with none to handle
// show no dot. Without a manager both are off.
void UIMessageCenter::SetRedPoint() {
    MessageCenterMgr* mgr = Mgr();
    if (_redPointGO_Message) _redPointGO_Message->SetActive(mgr && mgr->systemRewardCount > 0);
    if (_redPointGO_Mail) _redPointGO_Mail->SetActive(mgr && mgr->canHandleMailCount > 0);
}

void UIMessageCenter::OnHandleMessageData() {
    if (_messageContent) _messageContent->SetupStatus(false);
    // The counts behind the dots can change together with the data, so they are read again after
    // the page.
    SetRedPoint();
}

void UIMessageCenter::OnHandleMailData() {
    if (_mailContent) _mailContent->SetupStatus(false);
    SetRedPoint();
}

// The indexes are the values of TabType. Both pages are told on every change, so one hides as the
// other shows; any other index hides both.
void UIMessageCenter::OnTabChanged(int index) {
    if (_messageContent) _messageContent->OnTabChanged(index == 0);
    if (_mailContent) _mailContent->OnTabChanged(index == 1);
}

std::shared_ptr<engine::assets::Sprite> UIMessageCenter::GetSprite(const std::string& key) const {
    return _assets ? _assets->GetSprite(key) : nullptr;
}

// An entry whose height changes reports itself through the event, and the list is told so that it
// can account for the new size.
void UIMessageCenter::OnUpdateMessageSize(engine::GameObject* const& item) {
    if (item && _messageContent && _messageContent->List()) _messageContent->List()->NotifyItemSizeChanged(*item);
}

void UIMessageCenter::OnUpdateMailSize(engine::GameObject* const& item) {
    if (item && _mailContent && _mailContent->List()) _mailContent->List()->NotifyItemSizeChanged(*item);
}

void UIMessageCenter::ClosePanel() { StartRoutine(HideAndClose()); }

// Closes the window only after the panel has slid out. Input stays disabled for that time, so a
// second tap cannot start another close.
engine::Routine UIMessageCenter::HideAndClose() {
    engine::Ref<UIMessageCenter> self(this);
    if (sliderPanel) {
        engine::RoutineHandle hiding = GameStateUtils::DisableInputUntil(sliderPanel->Hide());
        co_await hiding;
    }
    // The window may have been closed by other means during the slide, in which case there is
    // nothing left to close.
    if (self) CloseWithoutParam();
}

void UIMessageCenter::OnClose() {
    UIWin::OnClose();
    if (MessageCenterMgr* mgr = Mgr()) mgr->OnWinClose();
    // After ClosePanel the panel has already slid out and this is skipped. It serves a close that
    // came another way, and runs on the proxy because the window's own routines may end with it.
    if (sliderPanel && sliderPanel->visible()) CoroutineProxy::Start(sliderPanel->Hide());
}

}  // namespace game
