/*
 * Runs three union windows: the details of one member, the confirmation of an action on a member,
 * and the review of join applications. An action button hands its type and the member to the
 * manager's HandleController; the confirm window picks up that controller's InfoBase when it opens
 * and finishes it on OK. The review window requests the applications, shows them through a
 * VirtualList and asks again after each decision, while its rows call back into it to accept or
 * ignore. Widgets are looked up by name under the window's transform, so the strings here must
 * match the prefab's part names.
 */
#include "screens/union/UnionMemberWindows.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Collections.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/union/PositionBase.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "screens/union/UnionLookIsland.h"
#include "screens/union/UnionUIManager.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game {

namespace {

// Does nothing if the part is absent or carries no Text, so a prefab may leave out a label.
void SetTextOf(engine::Transform& root, const char* part, const std::string& text) {
    if (engine::Transform* t = root.Find(part))
        if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(text);
}

void ShowPart(engine::Transform& root, const char* part, bool visible) {
    if (engine::Transform* t = root.Find(part)) t->gameObject().SetActive(visible);
}

// Reads the part's own active flag, not that of its parents; an absent part counts as hidden.
bool PartShown(const engine::Transform& root, const char* part) {
    engine::Transform* t = root.Find(part);
    return t && t->gameObject().activeSelf();
}

// The actions passed in capture a bare `this`. The button is looked up below the same component's
// transform, so both belong to one object tree.
template <class W>
void Wire(W* win, const char* part, std::function<void()> action) {
    if (engine::Transform* t = win->transform().Find(part))
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>()) b->onClick().AddListener(engine::Delegate<void()>(action));
}

// Formats in UTC, not in the device's time zone: the epoch itself gives "1970-01-01 00:00:00".
// With a four-digit year that is 19 characters and a terminator, which fits the buffer.
std::string JoinTimeText(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

}  // namespace

// ---- member info ----

MemberActionButtons UIUnionMemberInfoPanel::ButtonsFor(UnionMemberType viewer, UnionMemberType member) {
    // The viewer's position supplies the rules, and each rule is asked about the member's
    // position. With no position object for the viewer's type, all four flags stay false and no
    // action is offered.
    const auto position = PositionProxy::SetPosition(viewer);
    MemberActionButtons b;
    if (!position) return b;
    b.post = position->Post(member);
    b.demotion = position->Demation(member);
    b.fire = position->Fire(member);
    b.transfer = position->Transfer(member);
    return b;
}

void UIUnionMemberInfoPanel::SetText(const char* part, const std::string& text) { SetTextOf(transform(), part, text); }
void UIUnionMemberInfoPanel::Show(const char* part, bool visible) { ShowPart(transform(), part, visible); }

void UIUnionMemberInfoPanel::OnAwake() {
    Wire(this, "PostBtn", [this] { OnClickAction(static_cast<int>(UnionHandleType::Post)); });
    Wire(this, "DemationBtn", [this] { OnClickAction(static_cast<int>(UnionHandleType::Demation)); });
    Wire(this, "FireBtn", [this] { OnClickAction(static_cast<int>(UnionHandleType::Fire)); });
    Wire(this, "TransferBtn", [this] { OnClickAction(static_cast<int>(UnionHandleType::Transfer)); });
    Wire(this, "UserCardBtn", [this] { OpenPlayerCard(); });
    Wire(this, "ChatBtn", [this] { OpenPrivateChat(); });
    Wire(this, "CloseBtn", [this] { CloseWithoutParam(); });
    // Both events are registered once here, not on each opening, so they can arrive before a
    // member has been set. That is why the handlers and Fill have to cope with an empty
    // _memberData.
    EventCenter::AddListener(EventNames::PositionChangeMember, {this, &UIUnionMemberInfoPanel::OnPositionChangeMember},
                             this);
    EventCenter::AddListener(EventNames::UnionMemberExit,
                             {this, &UIUnionMemberInfoPanel::OnMemberExit}, this);
}

// Keeps the caller's shared object instead of a copy, so a position change written here is seen by
// the other holders. A null member is logged and closes the window before anything is drawn.
void UIUnionMemberInfoPanel::OnOpen(const std::shared_ptr<UnionMemberData>& member) {
    if (!member) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _memberData = member;
    Fill();
}

// Redraws everything from _memberData and can be repeated at will; the position event uses it to
// refresh an open window.
void UIUnionMemberInfoPanel::Fill() {
    if (!_memberData) return;
    SetText("Name", _memberData->BaseData.Name);
    SetText("Position/Label", _memberData->PositionName());
    // Ordinary members show no position badge; the label inside has been written anyway and is
    // simply hidden with it.
    Show("Position", _memberData->GetMemberType() != UnionMemberType::Member);
    SetText("JoinTime", UnionText("UI.union.memberinfo.join", JoinTimeText(_memberData->JoinTime)));
    SetText("Contri", UnionText("UI.union.memberinfo.contri", _memberData->ContributeWeeky));
    SetText("Rank", UnionText("UI.union.memberinfo.rank", _memberData->Rank));
    // Worked out anew on each fill, because either side's position may have changed since the last
    // one. SelfData is read without a check and must be set by the time a member is shown.
    _buttons = ButtonsFor(UnionData::Instance()->SelfData->GetMemberType(), _memberData->GetMemberType());
    Show("PostBtn", _buttons.post);
    Show("DemationBtn", _buttons.demotion);
    Show("FireBtn", _buttons.fire);
    Show("TransferBtn", _buttons.transfer);
    // Without loaded user data the own card can't be recognised, and the chat button is then
    // shown.
    Show("ChatBtn", !Global::userData || _memberData->BaseData.Uid != Global::userData->uid);
}

void UIUnionMemberInfoPanel::OpenPrivateChat() {
    if (!_memberData) return;
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{_memberData->BaseData.Uid}));
}

// Builds the card from a copy of the member's base data, so the card doesn't share that record
// with the union's list. A null member yields a card over default data.
UserInfoShow UIUnionMemberInfoPanel::PlayerCardOf(const std::shared_ptr<UnionMemberData>& member) {
    auto base = std::make_shared<PlayerBaseData>(member ? member->BaseData : PlayerBaseData());
    UserHeadInfo head(base);
    std::shared_ptr<CheckIslandInfo> visit = UnionLookIsland::VisitFor(LookIslandType::UnionMemberInfo, member);
    visit->ParseBase(head);
    // The chat callback captures only the id, so it needs neither this window nor the member
    // object when the card's button is pressed later.
    const UserId uid = base->Uid;
    HeadClickInfo chat("UI.union.member.info", [uid] {
        if (UIManager* windows = UIManager::Instance())
            CoroutineProxy::Start(windows->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{uid}));
    });
    return UserInfoShow(head, *visit, std::move(chat), UserCardScene::UnionScene, "");
}

void UIUnionMemberInfoPanel::OpenPlayerCard() {
    if (!_memberData) return;
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UIUserInfoShow, {}, PlayerCard()));
}

// Nothing is changed or sent from here directly: the controller receives the action. It gets a
// plain pointer, so ownership of the member stays with the shared pointer.
void UIUnionMemberInfoPanel::OnClickAction(int handleType) {
    UnionManager* mgr = UnionManager::Instance();
    if (mgr && _memberData) mgr->HandleController->AddSelf(static_cast<UnionHandleType>(handleType), _memberData.get());
}

void UIUnionMemberInfoPanel::LookIsland() {
    UnionUIManager::Model().LookIsland.SetLookislandHide(LookIslandType::UnionMemberInfo, _memberData);
}

// Only a change to the shown member is written into its data, but the refill happens for any
// member. If the viewer's own position changed, the member is the same while the allowed buttons
// may differ.
void UIUnionMemberInfoPanel::OnPositionChangeMember(const UnionPositionChange& change) {
    if (_memberData && change.uid == _memberData->BaseData.Uid)
        _memberData->SetMemberType(static_cast<UnionMemberType>(change.position));
    Fill();
}

// The id is ignored: the exit of any member closes an open window, not just that of the one shown.
void UIUnionMemberInfoPanel::OnMemberExit(const std::int64_t&) {
    if (IsOpened()) CloseWithoutParam();
}

// ---- the confirm window ----

void UIUnionMemberHandlePanel::OnAwake() {
    Wire(this, "CloseBtn", [this] { CloseWithoutParam(); });
    Wire(this, "OkBtn", [this] { OnClickOk(); });
    Wire(this, "CancelBtn", [this] { CloseWithoutParam(); });
    // Hidden until OnOpen decides, through SetRow, whether the action has a time to show.
    ShowPart(transform(), "TimeRow", false);
}

// An empty text hides the row and leaves its old label untouched. Row and label may be the same
// part, as with "Desc".
void UIUnionMemberHandlePanel::SetRow(const char* row, const char* label, const std::string& text) {
    ShowPart(transform(), row, !text.empty());
    if (!text.empty()) SetTextOf(transform(), label, text);
}

void UIUnionMemberHandlePanel::OnOpen(const std::any&) {
    // The last sibling is drawn on top, which puts the confirmation over the window it was opened
    // from.
    transform().SetAsLastSibling();
    UnionManager* mgr = UnionManager::Instance();
    // The handle is taken once per opening and held here, so OK acts on the one whose text is
    // displayed even if the controller's InfoBase is replaced meanwhile.
    _base = mgr ? mgr->HandleController->InfoBase : nullptr;
    if (!_base) {
        CloseWithoutParam();
        return;
    }
    // Cancel is offered only for an action the player started; a system notice can just be
    // acknowledged.
    ShowPart(transform(), "CancelBtn", _base->SourceType() == HandleSourceType::Self);
    const std::string title = _base->GetTittle();
    SetTextOf(transform(), "Title", title.empty() ? UnionText("UI.quietMessage.tittle") : title);
    SetRow("Desc", "Desc", _base->GetDesc());
    SetRow("TipsRow", "TipsRow/Tips", _base->GetTips());
    SetRow("TimeRow", "TimeRow/Time", _base->GetTime());
}

bool UIUnionMemberHandlePanel::CancelShown() const { return PartShown(transform(), "CancelBtn"); }

void UIUnionMemberHandlePanel::OnClickOk() {
    if (!_base) return;
    // A system notice has no result to wait for, so it finishes without a callback and the window
    // closes at once.
    if (_base->SourceType() == HandleSourceType::System) {
        _base->FinishHandle(nullptr);
        CloseWithoutParam();
        return;
    }
    // Weak: the action holds this callback, and a refused one never calls it.
    std::weak_ptr<HandleInfoBase> weak = _base;
    // The window is captured as a Ref and tested, since it may be gone when the reply arrives. The
    // tip doesn't depend on it and is shown as long as the handle still exists.
    _base->FinishHandle([self = engine::Ref<UIUnionMemberHandlePanel>(this), weak] {
        if (auto base = weak.lock()) base->ShowTopTips();
        if (self) self->CloseWithoutParam();
    });
}

// ---- the application review ----

void UIUnionMessagePanel::OnAwake() {
    Wire(this, "CloseBtn", [this] { CloseWithoutParam(); });
    ShowPart(transform(), "Empty", false);
    if (engine::Transform* t = transform().Find("ApplyList")) _vlist = t->gameObject().GetComponent<VirtualList>();
    if (_vlist) {
        // The list needs its row prefab before the first Rebuild; rows are then filled through
        // OnRequestItem as the list asks for them.
        if (engine::Transform* row = transform().Find("Templates/ApplyItem")) _vlist->SetItemPrefabs({&row->gameObject()});
        _vlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIUnionMessagePanel::OnRequestItem);
    }
}

void UIUnionMessagePanel::OnOpen(const std::any&) { Reload(); }

// Emptying the data first makes BindRows rebuild with zero rows, so no row of the old list remains
// for the next opening.
void UIUnionMessagePanel::OnWinDisable() {
    _unionList.clear();
    BindRows();
}

bool UIUnionMessagePanel::EmptyShown() const { return PartShown(transform(), "Empty"); }

// The red dot goes off when the list is requested, without waiting for the reply. Accept and
// Ignore come back here too, so the rows follow the server's answer and aren't edited locally.
void UIUnionMessagePanel::Reload() {
    if (UnionManager* mgr = UnionManager::Instance(); mgr && mgr->RedController)
        mgr->RedController->AddRed(UnionRedType::ApplyMessage, false);
    UnionRequest::UnionMessageRequest(UnionData::Instance()->UnionId(),
                                      [self = engine::Ref<UIUnionMessagePanel>(this)](const std::shared_ptr<Json>& reply) {
                                          if (self) self->OnList(reply);
                                      });
}

// No reply is treated as an empty list: the rows vanish and the "Empty" part appears.
void UIUnionMessagePanel::OnList(const std::shared_ptr<Json>& reply) {
    _unionList = reply ? UnionData::Instance()->GetUnionMessage(*reply, false) : std::vector<std::shared_ptr<UnionMemberData>>{};
    BindRows();
    ShowPart(transform(), "Empty", _unionList.empty());
}

void UIUnionMessagePanel::BindRows() {
    if (!_vlist) return;
    _vlist->ClearList();
    _vlist->Rebuild(static_cast<int>(_unionList.size()));
}

// The index is checked against the current data because the list view and _unionList are updated
// in separate steps. A request outside the range leaves the row as it is.
void UIUnionMessagePanel::OnRequestItem(VirtualListItem& item) {
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_unionList.size())) return;
    if (auto* row = item.gameObject->GetComponent<UIUnionMessageItem>()) row->SetData(_unionList[static_cast<std::size_t>(item.Index)], this);
}

// ---- an application row ----

void UIUnionMessageItem::Awake() {
    Wire(this, "AgreeBtn", [this] { OnClickAgree(); });
    Wire(this, "CancelBtn", [this] { OnClickCancel(); });
    Wire(this, "Head", [this] { OnClickHead(); });
}

// The list can hand the same row object to another application, so each part is switched both on
// and off here and nothing may be left from the previous one. Null data returns early and keeps
// the old look.
void UIUnionMessageItem::SetData(std::shared_ptr<UnionMemberData> data, UIUnionMessagePanel* parent) {
    _data = std::move(data);
    _mparent = parent;
    if (!_data) return;
    // Open applications leave room for the two buttons: a shorter name.
    const int nameLimit = _data->IsNeedApprove ? 3 : 6;
    // PlayerInfoUI is preferred and applies the name limit; a plain Text is the fallback and gets
    // the full name.
    if (engine::Transform* t = transform().Find("Name")) {
        if (auto* nick = t->gameObject().GetComponent<PlayerInfoUI>())
            nick->Init(PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(_data->BaseData), nameLimit, false));
        else if (auto* label = t->gameObject().GetComponent<engine::ui::Text>())
            label->set_text(_data->BaseData.Name);
    }
    // At most the outcome row matching the application's type is shown.
    ShowPart(transform(), "NoRow", _data->IsApplyType(UnionApplyType::No));
    ShowPart(transform(), "AgreeRow", _data->IsApplyType(UnionApplyType::Agree));
    ShowPart(transform(), "CancelRow", _data->IsApplyType(UnionApplyType::Cancel));
    ShowPart(transform(), "AgreeBtn", _data->IsNeedApprove);
    ShowPart(transform(), "CancelBtn", _data->IsNeedApprove);
    if (engine::Transform* t = transform().Find("NoRow")) Utils::SetGreyStatusRecursively(&t->gameObject(), false);
}

void UIUnionMessageItem::OnClickAgree() {
    if (_data && _mparent) _mparent->Accept(*_data);
}

void UIUnionMessageItem::OnClickCancel() {
    if (_data && _mparent) _mparent->Ignore(*_data);
}

UserInfoShow UIUnionMessageItem::PlayerCard() const {
    auto base = std::make_shared<PlayerBaseData>(_data ? _data->BaseData : PlayerBaseData());
    UserHeadInfo head(base);
    CheckIslandInfo visit(std::function<void()>{}, std::function<void()>{});
    visit.ParseBase(head);
    return UserInfoShow(head, visit, HeadClickInfo(), UserCardScene::UnionMessage, "");
}

void UIUnionMessageItem::OnClickHead() {
    if (!_data) return;
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UIUserInfoShow, {}, PlayerCard()));
}

// `row` belongs to a list that the next reload replaces, so a copy is kept and the reply callback
// captures only the window, never the reference.
void UIUnionMessagePanel::Accept(const UnionMemberData& row) {
    _currentClickMember = std::make_shared<UnionMemberData>(row);
    UnionRequest::UnionAgreeJoinRequest(
        UnionData::Instance()->UnionId(), row.BaseData.Uid,
        [self = engine::Ref<UIUnionMessagePanel>(this)](const std::shared_ptr<Json>& reply) {
            std::vector<std::int32_t> allowed;
            if (reply)
                for (const Json& id : JsonUtils::GetArray(JsonUtils::GetJson(*reply, "data"), "allowed"))
                    allowed.push_back(JsonUtils::ToInt(id));
            // The event carries the ids the server let in, which can be none. It is sent even if
            // the window has gone by then, since its listeners need not depend on this window;
            // only the reload does.
            if (!allowed.empty()) EventCenter::Invoke(EventNames::UnionAgreeJoin, std::move(allowed));
            if (self) self->Reload();
        });
}

// The reply's content isn't looked at: success or not, the reload shows what the server now holds.
void UIUnionMessagePanel::Ignore(const UnionMemberData& row) {
    _currentClickMember = std::make_shared<UnionMemberData>(row);
    UnionRequest::UnionCancelJoinRequest(UnionData::Instance()->UnionId(), row.BaseData.Uid,
                                         [self = engine::Ref<UIUnionMessagePanel>(this)](const std::shared_ptr<Json>&) {
                                             if (self) self->Reload();
                                         });
}

}  // namespace game
