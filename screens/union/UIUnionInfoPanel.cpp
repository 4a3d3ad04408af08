/*
 * Shows one union, its own or a foreign one, with its members and the actions the player has
 * there. OnOpen draws the record it was given and, where needed, asks the server for a newer one;
 * OnInfoReply then draws everything again. Drawing runs in a fixed order: the record's texts, the
 * sorted member list, then the buttons, which depend on the union's id and the player's rights.
 * Events on members, settings and positions change the same shared record and redraw parts of it.
 * Rows are filled on request from the virtual list, so the list chosen by Rows has to match the
 * count last given to it.
 */
#include "screens/union/UIUnionInfoPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Collections.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "features/unlock/FucUnlockMgr.h"
#include "interface.pb.h"
#include "screens/union/UnionUIManager.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/AskHelpWinParams.h"
#include "ui/PlayerInfoUI.h"
#include "ui/UIAskForHelp.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// An id of 0 stands for no union. Without that test, a record not yet filled would pass as the own
// union of a player who has none, since both ids would be 0.
bool IsOwn(std::int32_t unionId) { return unionId != 0 && unionId == UnionData::Instance()->UnionId(); }

void SetFlag(engine::Transform& root, int flag) {
    if (engine::Transform* t = root.Find("Flag"))
        if (auto* image = t->gameObject().GetComponent<engine::ui::Image>()) image->set_sprite(Global::GetUnionFlag(flag));
}

// The island that opens the union feature, from its unlock record (0 before the table).
std::int32_t UnlockIsland() {
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    FucUnlockItemPtr data = unlock ? unlock->GetUnlockDataById("family") : nullptr;
    return data ? data->UnlockIsland : 0;
}

}  // namespace

UnionInfoOpenParam UIUnionInfoPanel::OpenParam(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData,
                                               bool needFreshInfo) {
    return UnionInfoOpenParam::For(unionID, std::move(unionData), needFreshInfo);
}

// Opens the window with a record to draw at once, or with null, in which case OnOpen starts from
// an empty record and waits for the server.
void UIUnionInfoPanel::ShowUnionInfo(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UnionInfoPanel, {}, OpenParam(unionID, std::move(unionData), needFreshInfo)));
}

// Works from its arguments alone. The three management buttons need the own union, the union panel
// and the matching right. A member looking at a foreign union from a ranking is still offered the
// apply button, and OnClickApply then answers with a tip; inside the union panel the button is
// hidden. Enter is offered for the own union when its panel is not showing.
UnionInfoButtons UIUnionInfoPanel::ButtonsFor(bool ownUnion, bool unionPanelShowing, bool joined, const UnionMemberData& self) {
    UnionInfoButtons b;
    b.applications = unionPanelShowing && ownUnion && self.IsCanApprove();
    b.quit = unionPanelShowing && ownUnion && self.IsCanQuitUnion();
    b.settings = unionPanelShowing && ownUnion && self.IsCanModify();
    b.apply = !ownUnion && (!joined || !unionPanelShowing);
    b.enter = ownUnion && !unionPanelShowing;
    b.recruit = ownUnion && joined;
    return b;
}

// Sorts a copy, so the order of the list passed in is kept. Index 1 sorts by week, any other by
// day. The entries must not be null, because the comparison reads them.
std::vector<std::shared_ptr<UnionMemberData>> UIUnionInfoPanel::Sorted(
    const std::vector<std::shared_ptr<UnionMemberData>>& members, int index) {
    auto out = members;
    // The helpers return a signed result, and a negative one puts the first member ahead. Members
    // that compare equal keep their earlier order, so rows do not change places between two
    // refreshes.
    std::stable_sort(out.begin(), out.end(), [index](const auto& a, const auto& b) {
        return (index == 1 ? UnionUtils::SortWeek(*a, *b) : UnionUtils::SortDay(*a, *b)) < 0;
    });
    return out;
}

// _isTab tells whether the sorted copy is ready. Until then the members are taken in the order
// they arrived.
const std::vector<std::shared_ptr<UnionMemberData>>& UIUnionInfoPanel::Rows() const {
    return _isTab ? _unionMemberTempList : _unionMemberList;
}

void UIUnionInfoPanel::Show(const char* part, bool visible) {
    if (engine::Transform* t = transform().Find(part)) t->gameObject().SetActive(visible);
}

void UIUnionInfoPanel::SetText(const char* part, const std::string& text) {
    if (engine::Transform* t = transform().Find(part))
        if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(text);
}

void UIUnionInfoPanel::OnAwake() {
    auto wire = [this](const char* part, void (UIUnionInfoPanel::*action)()) {
        if (engine::Transform* t = transform().Find(part))
            if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
                button->onClick().AddListener(engine::Delegate<void()>(this, action));
    };
    wire("CloseBtn", &UIUnionInfoPanel::OnClickClose);
    wire("ApplyBtn", &UIUnionInfoPanel::OnClickApply);
    wire("QuitBtn", &UIUnionInfoPanel::OnClickQuit);
    wire("EnterBtn", &UIUnionInfoPanel::OnClickEnter);
    wire("RecruitBtn", &UIUnionInfoPanel::OnClickRecruit);
    wire("MessageBtn", &UIUnionInfoPanel::OnClickMessage);
    wire("SettingBtn", &UIUnionInfoPanel::OnClickSetting);
    wire("SelectBtn", &UIUnionInfoPanel::OnClickSelect);
    wire("SelectImageBtn", &UIUnionInfoPanel::OnClickSelect);
    wire("SelectItem/DayBtn", &UIUnionInfoPanel::OnClickSelectDay);
    wire("SelectItem/WeekBtn", &UIUnionInfoPanel::OnClickSelectWeek);
    // These stay hidden until SetButton knows the union and the player's rights; SelectItem is the
    // small menu for the sort order, closed at first.
    for (const char* part : {"MessageBtn", "QuitBtn", "SettingBtn", "ApplyBtn", "EnterBtn", "SelectItem"}) Show(part, false);
    EventCenter::AddListener(EventNames::UnionMemberExit, {this, &UIUnionInfoPanel::OnMemberExit},
                             this);
    EventCenter::AddListener(EventNames::UnionModify, {this, &UIUnionInfoPanel::OnModify}, this);
    EventCenter::AddListener(EventNames::UnionAgreeJoin, {this, &UIUnionInfoPanel::OnAgreeJoin},
                             this);
    EventCenter::AddListener(EventNames::UnionRed, {this, &UIUnionInfoPanel::OnRed}, this);
    EventCenter::AddListener(EventNames::PositionChangeSelf, {this, &UIUnionInfoPanel::OnPositionChangeSelf}, this);
    // Fetches the mark's present state once; later changes arrive through OnRed.
    if (UnionManager* mgr = UnionManager::Instance(); mgr && mgr->RedController)
        Show("MessageBtn/Red", mgr->RedController->GetUnionRedByType(UnionRedType::ApplyMessage));
    // Stand in until SetData has a record to show.
    SetText("Rank", UnionText("UI.union.member.rank", std::string("10000+")));
    SetFlag(transform(), 1);
    if (engine::Transform* t = transform().Find("MemberList")) _vlist = t->gameObject().GetComponent<VirtualList>();
    if (_vlist) {
        // The list needs its row template before BindRows asks it for rows.
        if (engine::Transform* row = transform().Find("Templates/MemberItem")) _vlist->SetItemPrefabs({&row->gameObject()});
        _vlist->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIUnionInfoPanel::OnRequestItem);
    }
}

// Removes the rows of the previous showing and goes back to the unsorted list, until SelectSort
// builds a new sorted one.
void UIUnionInfoPanel::OnWinEnable() {
    if (_vlist) _vlist->ClearList();
    _isTab = false;
}

// There are three ways through. No parameter is an error and closes the window. A record that need
// not be refreshed is drawn and that is all. Otherwise the request goes out, with the record
// already on screen if there was one, and the loading mark stays until the reply is drawn.
void UIUnionInfoPanel::OnOpen(const std::optional<UnionInfoOpenParam>& param) {
    if (!param) {
        KTDebug::LogError(LogTag(), "[UIUnionInfoPanel]Open param is error!");
        CloseWithoutParam();
        return;
    }
    Show("Loading", true);
    if (param->infoData) {
        _unionInfoData = param->infoData;
        // Drawn as the initial state, which keeps SetData from announcing an update that has not
        // come from the server.
        SetData(_unionInfoData, true);
        _unionMemberList = _unionInfoData->GetMemberData();
        SelectSort(0);
        SetButton();
        if (!param->needRequestNew) {
            Show("Loading", false);
            return;
        }
    } else {
        // A new record, so that the reply does not overwrite the one shown at the last opening,
        // which others may still hold.
        _unionInfoData = std::make_shared<UnionInfoData>();
    }
    UnionRequest::GetUnionInfoRequest(
        param->unionID, [self = engine::Ref<UIUnionInfoPanel>(this)](const std::shared_ptr<const pb::FamilyInfoRsp>& reply) {
            if (self) self->OnInfoReply(reply);
        },
        false);
}

void UIUnionInfoPanel::OnInfoReply(const std::shared_ptr<const pb::FamilyInfoRsp>& reply) {
    if (!reply) return;
    // The reply is written into the record already held, so everyone sharing it sees the new
    // values.
    auto shown = _unionInfoData ? _unionInfoData : std::make_shared<UnionInfoData>();
    shown->InitDataInfo(*reply);
    // The test has to follow InitDataInfo: in a record that started empty, the id is still 0
    // before it. For the own union the data in UnionData is renewed as well, ahead of SetButton,
    // which reads the player's rights from there.
    if (IsOwn(shown->UnionId)) {
        auto data = UnionData::Instance();
        data->MyData->InitDataInfo(*reply);
        data->SetMemberData(*reply);
    }
    SetData(shown, false);
    _unionMemberList = shown->GetMemberData();
    SelectSort(0);
    SetButton();
    Show("Loading", false);
}

// Fills the header texts from the record. With isInit false it also adopts the record and, while
// the union's main window is showing, tells the listeners that the data changed.
void UIUnionInfoPanel::SetData(std::shared_ptr<UnionInfoData> data, bool isInit) {
    if (!data) return;
    if (!isInit) _unionInfoData = data;
    SetText("UnionName", data->Name);
    SetText("Approve", UnionUtils::GetUnionApproveTypeDesc(data->ApproveType));
    SetText("NeedStar", std::to_string(data->NeedStar));
    // A level without a row in the table shows a maximum of 0, for example 12/0.
    const auto* row = UnionConfig::Instance()->GetUnionLevelConfigByLevel(data->Level);
    SetText("MemberNum", std::to_string(data->CurrentMeberNum) + "/" + std::to_string(row ? row->maxmember() : 0));
    SetText("Notice", data->Notice);
    Show("Notice", !data->Notice.empty());
    SetText("Level", UnionText("union.level.desc", data->Level));
    // A rank of -1 means outside the counted places and is shown as 10000+.
    SetText("Rank", data->Rank == -1 ? UnionText("UI.union.member.rank", std::string("10000+"))
                                     : UnionText("UI.union.member.rank", data->Rank));
    SetFlag(transform(), data->Flag);
    UIManager* ui = UIManager::Instance();
    if (!isInit && ui && ui->IsWinShowing(WinID::UnionMainPanel)) EventCenter::Invoke(EventNames::UnionInfoUpdate);
}

// Needs the record to be filled first, because the choice depends on whether its id is the
// player's own union.
void UIUnionInfoPanel::SetButton() {
    UnionManager* mgr = UnionManager::Instance();
    const bool panel = mgr && mgr->IsUnionPanel();
    const bool joined = mgr && mgr->IsJoinUnion();
    _buttons = ButtonsFor(IsOwn(GetUnionId()), panel, joined, *UnionData::Instance()->SelfData);
    Show("MessageBtn", _buttons.applications);
    Show("QuitBtn", _buttons.quit);
    Show("SettingBtn", _buttons.settings);
    Show("ApplyBtn", _buttons.apply);
    Show("EnterBtn", _buttons.enter);
    Show("RecruitBtn", _buttons.recruit);
}

// Index 1 sorts by the week's contribution, any other by the day's. Choosing an order also closes
// the menu, and the index is kept so that later refreshes can use it again.
void UIUnionInfoPanel::SelectSort(int index) {
    SetText("SelectDesc", UnionText(index == 1 ? "UI.union.contributeWeek" : "UI.union.contributeDay"));
    Show("SelectItem", false);
    _currentIndex = index;
    UpdateList(index);
}

void UIUnionInfoPanel::UpdateList(int index) {
    // The members come from the record when there is one, so a change made there shows up here;
    // _unionMemberList serves when there is none.
    _unionMemberTempList = Sorted(_unionInfoData ? _unionInfoData->GetMemberData() : _unionMemberList, index);
    // Must be set before BindRows, which counts the list that Rows picks by this flag.
    _isTab = true;
    BindRows();
}

// Hands the list just a number of rows; their content is filled in OnRequestItem when the list
// asks for it.
void UIUnionInfoPanel::BindRows() {
    if (!_vlist) return;
    _vlist->ClearList();
    _vlist->Rebuild(static_cast<int>(Rows().size()));
}

void UIUnionInfoPanel::OnRequestItem(VirtualListItem& item) {
    const auto& rows = Rows();
    // The bounds test covers a request for a position beyond the current list, for example after a
    // member has left.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(rows.size())) return;
    // Positions start at 0 and places at 1, so the first row shows 1.
    if (auto* row = item.gameObject->GetComponent<UIUnionInfoItem>())
        row->InitData(rows[static_cast<std::size_t>(item.Index)], item.Index + 1, GetUnionId(), true, _currentIndex);
}

// ---- a member row ----

void UIUnionInfoItem::Awake() {
    // Registered once per row object, while InitData may give that object another member many
    // times. The handlers therefore compare the event with the member held at that moment.
    EventCenter::AddListener(EventNames::PositionChangeMember, {this, &UIUnionInfoItem::OnPositionChangeMember}, this);
    EventCenter::AddListener(EventNames::PositionChangeSelf, {this, &UIUnionInfoItem::OnPositionChangeSelf}, this);
    if (engine::Transform* t = transform().Find("Head"))
        if (auto* b = t->gameObject().GetComponent<engine::ui::Button>())
            b->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionInfoItem::OnClickHead));
}

void UIUnionInfoItem::InitData(std::shared_ptr<UnionMemberData> data, int index, std::int32_t unionId, bool isCanClick,
                               int selectIndex) {
    // Stored before the null test, so a row left without a member also ignores position events and
    // taps.
    _data = std::move(data);
    _currentUnionId = unionId;
    _isCanClickSelf = isCanClick;
    if (!_data) return;
    auto text = [this](const char* part, const std::string& value) {
        if (engine::Transform* t = transform().Find(part))
            if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(value);
    };
    text("Rank", std::to_string(index));
    if (engine::Transform* t = transform().Find("Name")) {
        // The name view gets its own copy of the player's base data; a row without that view shows
        // the plain name.
        if (auto* nick = t->gameObject().GetComponent<PlayerInfoUI>())
            nick->Init(PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(_data->BaseData), NameLengthLimit, false));
        else text("Name", _data->BaseData.Name);
    }
    text("Contri", std::to_string(selectIndex == 1 ? _data->ContributeWeeky : _data->ContributeDay));
    text("Online", _data->GetOnlineStatusStr());
    // The top mark belongs to places 1 to 3 of the order chosen, so it moves to other members when
    // the sorting changes.
    if (engine::Transform* t = transform().Find("Top")) t->gameObject().SetActive(index >= 1 && index <= 3);
    DrawPosition();
}

// Ordinary members have no position badge. The label is set even while the badge is hidden, so it
// is right when a promotion shows it.
void UIUnionInfoItem::DrawPosition() {
    if (!_data) return;
    const UnionMemberType type = _data->GetMemberType();
    if (engine::Transform* t = transform().Find("Position")) t->gameObject().SetActive(type != UnionMemberType::Member);
    if (engine::Transform* t = transform().Find("Position/Label"))
        if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->set_text(UnionUtils::GetUnionMemberTypeDesc(type));
}

void UIUnionInfoItem::OnPositionChangeMember(const UnionPositionChange& change) {
    if (!_data || change.uid != _data->BaseData.Uid) return;
    // The member object is shared with the panel's lists, so the new position is kept when the row
    // is later filled again.
    _data->SetMemberType(static_cast<UnionMemberType>(change.position));
    DrawPosition();
}

// This event carries no user id; the row finds out by comparing its member with the logged-in
// player.
void UIUnionInfoItem::OnPositionChangeSelf(const UnionMemberType& type) {
    if (!_data || !Global::userData || _data->BaseData.Uid != Global::userData->uid) return;
    _data->SetMemberType(type);
    DrawPosition();
}

// A member's window opens from the player's own union, while the main window is showing, and just
// if the row was made clickable. Without a window manager, the union manager's own flag answers
// whether the panel is open.
bool UIUnionInfoItem::CanOpenMember() const {
    UnionManager* mgr = UnionManager::Instance();
    UIManager* ui = UIManager::Instance();
    const bool panel = ui ? ui->IsWinShowing(WinID::UnionMainPanel) : mgr && mgr->IsUnionPanel();
    return mgr && mgr->IsJoinUnion() && _currentUnionId == UnionData::Instance()->UnionId() && panel && _isCanClickSelf;
}

void UIUnionInfoItem::OnClickHead() {
    if (!CanOpenMember() || !_data) return;
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WindowIds::UnionMemberInfoPanel, {}, _data));
}

// The order decides when several windows are open: with both the union ranking and the leaderboard
// showing, the ranking wins. With neither, a clickable row belongs to the info window and any
// other to the task ranking.
LookIslandType UIUnionInfoItem::LookTypeFor(bool unionRankOpen, bool leaderboardOpen, bool isCanClick) {
    if (unionRankOpen) return LookIslandType::UnionRank;
    if (leaderboardOpen) return LookIslandType::Leaderboard;
    return isCanClick ? LookIslandType::UnionInfo : LookIslandType::UnionTaskRank;
}

void UIUnionInfoItem::LookIsland() {
    UIManager* ui = UIManager::Instance();
    const LookIslandType type = LookTypeFor(ui && ui->IsWinShowing(WinID::UnionRankPanel),
                                            ui && ui->IsWinShowing(WinID::LeaderboardPanel), _isCanClickSelf);
    UnionUIManager::Model().LookIsland.SetLookislandHide(type, _data);
}

void UIUnionInfoPanel::OnClickMessage() {
    // Opening the applications counts as having seen them, so their red mark is switched off.
    if (UnionManager* mgr = UnionManager::Instance(); mgr && mgr->RedController)
        mgr->RedController->AddRed(UnionRedType::ApplyMessage, false);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UnionMessagePanel));
}

// Passing the record puts the create window into modify mode. It is the same object, so a
// successful change reaches this window's data too.
void UIUnionInfoPanel::OnClickSetting() {
    if (!_unionInfoData) return;
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUnionCreatePanel, {}, _unionInfoData));
}

void UIUnionInfoPanel::OnClickClose() {
    if (_vlist) _vlist->ClearList();
    CloseWithoutParam();
}

void UIUnionInfoPanel::OnClickSelect() {
    if (engine::Transform* t = transform().Find("SelectItem")) t->gameObject().SetActive(!t->gameObject().activeSelf());
}

bool UIUnionInfoPanel::SelectShown() const {
    engine::Transform* t = transform().Find("SelectItem");
    return t && t->gameObject().activeSelf();
}

// A chief may leave just as the last member: with five members the tip appears, with one the exit
// goes ahead. Other members are not held back by the count.
void UIUnionInfoPanel::OnClickQuit() {
    auto data = UnionData::Instance();
    if (data->IsMemberType(UnionMemberType::Chief) && _unionMemberList.size() != 1) {
        TopTip::ShowTopTip(UnionText("UI.union.error.tips1"), 2);
        return;
    }
    if (UnionManager* mgr = UnionManager::Instance()) mgr->HandleController->AddSelf(UnionHandleType::Exit, nullptr);
}

// The ranking windows this one may have been opened from are closed first, then the window itself,
// so none of them stays over the union page opened last.
void UIUnionInfoPanel::OnClickEnter() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseWin(WinID::UnionRankPanel);
        ui->CloseWin(WinID::UnionChampionshipRankPanel);
        ui->CloseWin(WinID::LeaderboardPanel);
    }
    CloseWithoutParam();
    UnionUIManager::GetInstance()->OpenUnionFormRankPanel();
}

void UIUnionInfoPanel::OnClickRecruit() {
    // Tests the player's own union, which is the one that invites.
    if (UnionData::Instance()->MyData->IsMemberMax()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.fullMember"), 2);
        return;
    }
    CoroutineProxy::Start(UIAskForHelp::Show(RecruitPicker()));
}

// Offers the friends who belong to no union, which is told by a family id of 0; the list of union
// friends is left out from the start.
AskHelpWinParams UIUnionInfoPanel::RecruitPicker() {
    std::vector<AskHelpWinParams::FriendPtr> friends;
    if (FriendMgr* mgr = FriendMgr::Instance()) {
        static constexpr FriendType kUnionFriends[] = {FriendType::Union};
        for (const auto& f : mgr->GetFriendListExceptType(kUnionFriends))
            if (f && f->familyId() == 0) friends.push_back(f);
    }
    // Captures nothing of this window, so the picker can keep it and use it after the window has
    // closed. Entries without base data are skipped.
    auto send = [](const std::vector<AskHelpWinParams::FriendPtr>& picked) {
        std::vector<UserId> uids;
        for (const auto& f : picked)
            if (f && f->BaseData()) uids.push_back(f->BaseData()->Uid);
        UnionUIManager::Model().Recruit.SendRecruitMsg2Friend(uids);
    };
    AskHelpWinParams params(std::move(friends), send, [send](const AskHelpWinParams::FriendPtr& one) { send({one}); });
    params.SetStyle(UnionText("union.recruit.title"), UnionText("union.recruit.insertInvite"), BtnColor::Green);
    return params;
}

// The tests run from the general to the particular: the feature is unlocked, the player has no
// union, the stars suffice. Each failure shows its own tip and sends nothing.
void UIUnionInfoPanel::OnClickApply() {
    UnionManager* mgr = UnionManager::Instance();
    if (!mgr || !_unionInfoData) return;
    if (!mgr->IsUnLock()) {
        TopTip::ShowTopTip(UnionText("UI.union.memberinfo.islandLock", UnlockIsland()), 2);
        return;
    }
    if (mgr->IsJoinUnion()) {
        TopTip::ShowTopTip(UnionText("UI.union.memberinfo.unJoin"), 2);
        return;
    }
    const std::int64_t stars = Global::userData ? Global::userData->Star()->RealValue() : 0;
    // Reaching the requirement is enough: with 500 needed, 499 stars are refused and 500 pass.
    // Without user data the stars count as 0, so just a union that asks for none can be applied
    // to.
    if (stars < _unionInfoData->NeedStar) {
        TopTip::ShowTopTip(UnionText("ui.union.nonunion.noMorestar"), 2);
        return;
    }
    // Stored before the request goes out, so the join rule is in place whatever arrives first.
    mgr->ApplyUnionApproveType = _unionInfoData->ApproveType;
    UnionRequest::RequestApplyJoinUnion(_unionInfoData->UnionId, [self = engine::Ref<UIUnionInfoPanel>(this)](const std::shared_ptr<Json>& reply) {
        if (self) self->OnApplyReply(reply);
    });
}

// Whatever the outcome, an event goes out, so listeners waiting for the application learn that it
// has ended.
void UIUnionInfoPanel::OnApplyReply(const std::shared_ptr<Json>& reply) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->CloseWin(WinID::UnionRankPanel);
    if (!reply) {
        // Without a reply there is no id to read, so the one shown in the window is sent.
        EventCenter::Invoke(EventNames::UnionApplyBack, GetUnionId());
        return;
    }
    const Json& msg = JsonUtils::GetJson(*reply, "msg");
    const std::int32_t familyId = JsonUtils::GetInt(msg, "familyId");
    const std::int32_t status = JsonUtils::GetInt(msg, "status");
    // Status 0 means the application waits for approval, 1 that the player has joined at once. Any
    // other value ends the application without a tip.
    if (status == 0) {
        TopTip::ShowTopTip(UnionText("UI.union.nonunion.applyWait"), 2);
        EventCenter::Invoke(EventNames::UnionApplyBack, familyId);
    } else if (status == 1) {
        TopTip::ShowTopTip(UnionText("UI.union.join.succ"), 2);
        // The joining is announced first and the union page asked for last, after this window has
        // closed.
        EventCenter::Invoke(EventNames::UnionJoin, familyId);
        if (ui) ui->CloseWin(WinID::LeaderboardPanel);
        CloseWithoutParam();
        EventCenter::Invoke(EventNames::OpenUnion, familyId);
    } else {
        EventCenter::Invoke(EventNames::UnionApplyBack, familyId);
    }
}

// The member is taken out of both lists and out of the record. The record's turn has to come
// before UpdateList, which sorts the record's members again and would otherwise bring the row
// back.
void UIUnionInfoPanel::OnMemberExit(const UserId& uid) {
    if (!_unionInfoData) return;
    auto drop = [uid](std::vector<std::shared_ptr<UnionMemberData>>& list) {
        std::erase_if(list, [uid](const auto& m) { return m && m->BaseData.Uid == uid; });
    };
    drop(_unionMemberList);
    drop(_unionMemberTempList);
    _unionInfoData->RemvoeMemberItemById(uid);
    SetData(_unionInfoData, false);
    UpdateList(_currentIndex);
}

// Draws the held record again without a request; the settings window opened by OnClickSetting
// writes its changes into that same object.
void UIUnionInfoPanel::OnModify() { SetData(_unionInfoData, false); }

// The admitted ids are not used: the whole record is fetched again. Until the reply comes, the
// sorted copy is empty, and _isTab is cleared so that a row request reads the unsorted list
// instead.
void UIUnionInfoPanel::OnAgreeJoin(const std::vector<std::int32_t>& /*admitted*/) {
    if (_vlist) _vlist->ClearList();
    _unionMemberTempList.clear();
    _isTab = false;
    UnionRequest::GetUnionInfoRequest(
        GetUnionId(), [self = engine::Ref<UIUnionInfoPanel>(this)](const std::shared_ptr<const pb::FamilyInfoRsp>& reply) {
            if (self) self->OnInfoReply(reply);
        },
        true);
}

void UIUnionInfoPanel::OnRed(const UnionRedPair& red) {
    if (red.first == UnionRedType::ApplyMessage) Show("MessageBtn/Red", red.second);
}

// The position is stored first, because SetButton takes the player's rights from UnionData.
void UIUnionInfoPanel::OnPositionChangeSelf(const UnionMemberType& type) {
    UnionData::Instance()->SetMemberType(type);
    SetButton();
}

}  // namespace game
