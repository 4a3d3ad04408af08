/*
 * Asks the server for friends' bosses, lists them in reusable rows and shows one boss's damage
 * rows in a popup. Opening the window starts Init, whose reply goes through HandleData into the
 * sorted _friendsInfo; the row source IType is then built from it and the virtual list is rebuilt.
 * The list asks for its rows through the window, which passes the question on to IType. A row
 * reports a tap on its detail button through a callback carrying its index and a position, and
 * CreateList looks that index up in _friendsInfo, so indices must follow the sorted order.
 */
#include "screens/events/bossraid/UIDungeonFriendList.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "screens/events/bossraid/UIDungeonBattle.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "net/ErrorCodeHelper.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/IInvites.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

using namespace widgets;

// Takes two lookups: the text under key is a format string, and the boss's localized name is put
// into it.
std::string BossNamed(const char* key) {
    return StringUtils::Format(Language::GetText(key), Language::GetText("UI.Dungeon.BossName"));
}

// Without a language controller the text counts as alphabetic. The answer goes to ShortenNick when
// a union name is cut.
bool Alphabetic() {
    const auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

// The loading cover on the event's channel; released however the request ends.
class LoadingCover {
public:
    LoadingCover() { Set(true); }
    ~LoadingCover() { Set(false); }
    LoadingCover(const LoadingCover&) = delete;
    LoadingCover& operator=(const LoadingCover&) = delete;

private:
    // The manager is looked up at both ends, so a missing one makes that half do nothing.
    static void Set(bool value) {
        if (GameStateMgr* states = GameStateMgr::Instance()) states->LoadingActive().SetValue(value, GameStateChannel::Dungeon);
    }
};

}  // namespace

// ---- one row ----

void UIDungeonFriendItem::Awake() {
    // The handlers read the row's data when tapped, not now, so they can be bound once here while
    // SetData refills the row any number of times.
    OnClick(btn.get(), [this] { JoinOthers(); });
    OnClick(detailBtn.get(), [this] { ShowDetail(true); });
}

// Covers the references set by the asset. Runtime data such as _info and _friendData is left out
// because SetData fills it.
void UIDungeonFriendItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _nick);
    engine::Remap(map, msg);
    engine::Remap(map, timeText);
    engine::Remap(map, successGo);
    engine::Remap(map, successText);
    engine::Remap(map, hp);
    engine::Remap(map, btn);
    engine::Remap(map, detailBtn);
    engine::Remap(map, unionAreaGo);
    engine::Remap(map, unionName);
    engine::Remap(map, unionFlag);
}

// Refills the whole row, which may still hold another boss from an earlier call. The plain fields
// are stored first because the status redraw depends on them.
void UIDungeonFriendItem::SetData(int entryIndex, const DungeonFriendsInfo& info, DungeonFriendShowDetail showDetailCallBack) {
    _info = info;
    _showDetailCallBack = std::move(showDetailCallBack);
    index = entryIndex;
    dungeonId = info.id;
    time = info.remainTime;
    totalHp = info.totalHp;
    remainHp = info.remainHp;
    hasInvite = info.hasInvite;
    // Has to come after the assignments above: it reads the damage list in _info and both hit
    // point values. Called earlier, it would draw the bar and the detail button from the previous
    // boss.
    set_status(info.status);
    FriendMgr* friends = FriendMgr::Instance();
    // An owner who isn't found gives a null pointer. The row still works then: the picture address
    // is empty, the nick gets no data and the union area is hidden.
    _friendData = friends ? friends->GetFriendByUid(info.uid) : nullptr;
    fbpic = _friendData ? _friendData->HeadUrl() : std::string();
    if (_nick) _nick->Init(_friendData ? std::optional(PlayerInfoUI::PlayerInfoUIParam(_friendData->BaseData(), 6, false))
                                       : std::nullopt);
    const std::string family = _friendData ? _friendData->familyName() : std::string();
    if (!family.empty()) {
        if (unionName) unionName->set_text(Utils::ShortenNick(family, 6, Alphabetic()));
        if (unionFlag) unionFlag->set_sprite(Global::GetUnionFlag(_friendData->familyIcon()));
    }
    // An owner without a union leaves the old name and flag in place, so the area around them must
    // be hidden.
    Show(unionAreaGo.get(), !family.empty());
    // Turns a duration into a deadline so that the countdown follows the clock and not the number
    // of frames drawn. With 90 seconds left at stamp 1000 the deadline is 1090, and at stamp 1030
    // Update shows 60.
    overStamp = NewDays::LocalTimeStamp() + time;
    if (timeText && mStatus == StatusAlive) timeText->set_text(DungeonSceneManager::SecondsText(time));
}

// Splits the row's parts into two sets: a living boss has the join button, bar and timer, an ended
// one has the message and the result. Texts for the result are written for the defeated and failed
// values.
void UIDungeonFriendItem::set_status(int value) {
    mStatus = value;
    const bool alive = value == StatusAlive;
    Show(msg ? &msg->gameObject() : nullptr, !alive);
    Show(successGo.get(), !alive);
    Show(btn.get(), alive);
    // The bar's parent is switched, not the bar itself, so whatever surrounds the bar under that
    // parent goes with it.
    if (engine::Transform* bar = hp ? hp->transform().parent() : nullptr) bar->gameObject().SetActive(alive);
    Show(timeText ? &timeText->gameObject() : nullptr, alive);
    // _info is empty until the first SetData. An empty damage list hides the button as well, since
    // the popup would have no rows to show.
    Show(detailBtn.get(), value == StatusDefeated && _info && !_info->damageList.empty());
    // Tests the bar's own flag, which the switch of its parent above does not change.
    if (hp && hp->gameObject().activeSelf()) {
        hp->totalHp = static_cast<float>(totalHp);
        hp->remainHp = remainHp;
        hp->UpdateLength();
    }
    if (value == StatusFailed) {
        if (successText) successText->set_text(Language::GetText("Common.Failed"));
        if (msg) msg->set_text(BossNamed("UI.Dungeon.FriendList.Fail"));
    } else if (value == StatusDefeated) {
        if (successText) successText->set_text(Language::GetText("Common.Successfully"));
        if (msg) msg->set_text(BossNamed("UI.Dungeon.FriendList.Complete"));
    }
}

void UIDungeonFriendItem::Update() {
    // Runs on each 60th frame, about once a second at 60 frames per second. A slower frame rate
    // makes the text change less often but not wrongly, because the time left is worked out anew
    // from the deadline.
    if (engine::Time::frameCount() % TimerFrames != 0 || mStatus != StatusAlive) return;
    const std::int64_t left = overStamp - NewDays::LocalTimeStamp();
    // Past the deadline the label keeps its last text. The status is not changed here; that takes
    // a new SetData or set_status call.
    if (left > 0 && timeText) timeText->set_text(DungeonSceneManager::SecondsText(left));
}

// An unfilled row or a missing manager returns before the window is closed, so the list stays
// open. Otherwise the friend's uid and the boss id together name the battle to join.
void UIDungeonFriendItem::JoinOthers() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr || !_info) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIDungeonFriendList);
    GameStateUtils::DisableInputUntil(mgr->JoinBattle(_info->uid, dungeonId));
}

void UIDungeonFriendItem::ShowDetail(bool show) {
    if (!_showDetailCallBack) return;
    // Places the popup 0.2 units above the detail button, or above the row itself if there is no
    // button: a button at height 1.0 gives 1.2. The index goes along so that the window can find
    // the boss.
    const engine::Vector3 pos = (detailBtn ? detailBtn->transform().position() : transform().position()) +
                                engine::Vector3::up() * 0.2f;
    _showDetailCallBack(show, DungeonFriendDetail{index, pos});
}

// ---- the window ----

void UIDungeonFriendList::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, closeBtn);
    engine::Remap(map, tip);
    engine::Remap(map, detail);
    engine::Remap(map, detailList);
    engine::Remap(map, damageItem);
    engine::Remap(map, damageListLoading);
    engine::Remap(map, listIsEmpty);
    engine::Remap(map, listContainer);
    engine::Remap(map, list);
    engine::Remap(map, inviteBtn);
    engine::Remap(map, hideDetailBtn);
    // Unlike the others this one is a cache filled at run time. It is remapped too, so that a copy
    // of the window doesn't go on using the layout element of the original's popup.
    engine::Remap(map, mDetailLayoutElement);
}

void UIDungeonFriendList::OnAwake() {
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (inviteBtn) inviteBtn->onClick().AddListener([this] { InviteFriends(); });
    if (hideDetailBtn) hideDetailBtn->onClick().AddListener([this] { ClickHideEvnt(); });
    if (list) {
        // Both list events are bound to the window and not to the row source.
        // RequestCallback_FriendList can therefore replace the source on each reply without
        // binding anything again.
        list->OnRequestItem += engine::Delegate<void(VirtualListItem&)>(this, &UIDungeonFriendList::OnRequestItem);
        list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(this, &UIDungeonFriendList::GetTemplateIndex);
    }
    if (tip) tip->set_text(BossNamed("UI.Dungeon.FriendList.Tip"));
    if (listIsEmpty) {
        listIsEmpty->SetActive(false);
        // The notice was switched off just above, so the search is told to include inactive
        // children.
        if (auto* label = listIsEmpty->GetComponentInChildren<engine::ui::Text>(true))
            label->set_text(BossNamed("UI.Dungeon.FriendList.Nomsg"));
    }
    Show(damageListLoading.get(), false);
    Show(detail.get(), false);
}

// Hides the list and the empty notice together: until a reply comes it isn't known which of the
// two applies.
void UIDungeonFriendList::HideList() {
    Show(list ? &list->gameObject() : nullptr, false);
    Show(listIsEmpty.get(), false);
}

void UIDungeonFriendList::OnWinEnable() { HideList(); }

void UIDungeonFriendList::OnOpen(const std::any&) { CoroutineProxy::Start(Init()); }

void UIDungeonFriendList::OnClose() {
    HideList();
    if (list) list->ClearList();
    UIWin::OnClose();
}

// Without the manager it ends before the cover is made, so no loading state is left behind.
// Otherwise the cover is a local of the routine and lasts until the awaited request is over.
engine::Routine UIDungeonFriendList::Init() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) co_return;
    engine::Ref<UIDungeonFriendList> self(this);
    LoadingCover cover;
    // Captures a checked reference instead of the bare pointer, because the window may be
    // destroyed before the reply arrives.
    DungeonMgr::JsonCallback answer = [self](const Json& json) {
        if (self) self->RequestCallback_FriendList(json);
    };
    co_await mgr->Request("dungeon/friends", std::move(answer));
}

// An error code is reported but doesn't end the method: the list is still shown and rebuilt, with
// no rows if the reply has no data array, and the empty notice appears.
void UIDungeonFriendList::RequestCallback_FriendList(const Json& json) {
    if (const std::int32_t ret = JsonUtils::GetRequestRet(json); ret != 0) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
    Show(list ? &list->gameObject() : nullptr, true);
    const DungeonMgr* mgr = DungeonMgr::Instance();
    const FriendMgr* friends = FriendMgr::Instance();
    // Dropped first so that a reply without usable friends can't leave rows of the previous
    // opening behind; the rebuild below then gets a count of 0.
    IType.reset();
    // With no friend of the types that can be asked for help, the reply's data isn't read and the
    // empty notice is shown at once.
    if (mgr && friends && !friends->GetFriendListByType(mgr->Data.askHelpFriendTypes).empty()) {
        HandleData(json);
        engine::Ref<UIDungeonFriendList> self(this);
        // Built after HandleData has sorted the entries. From an unsorted list, the index a row
        // reports could name a different boss in _friendsInfo.
        IType = std::make_shared<UIDungeonFriendListNormal>(
            _friendsInfo, [self](bool show, const std::optional<DungeonFriendDetail>& at) {
                if (self) self->ShowDetail(show, at);
            });
        Show(listIsEmpty.get(), _friendsInfo.empty());
    } else {
        Show(listIsEmpty.get(), true);
    }
    // Comes last because the list asks for templates and rows through IType, which must be the new
    // one by then.
    if (list) list->Rebuild(IType ? IType->GetRebuildCount() : 0);
}

// Anything but an array under "data" gives an empty list, which covers replies with an error.
void UIDungeonFriendList::HandleData(const Json& json) {
    _friendsInfo.clear();
    const Json& data = JsonUtils::GetJson(json, "data");
    if (data.is_array()) {
        for (const Json& element : data) {
            // A null element ends the reading instead of being skipped: from a, b, null, c just a
            // and b are taken.
            if (element.is_null()) break;
            // The size before the insertion is the entry's place in the reply, so the third
            // element is given 2. This number is set before sorting and isn't the row index.
            _friendsInfo.emplace_back(element, static_cast<std::int32_t>(_friendsInfo.size()));
        }
    }
    // Entries that compare equal keep the order of the reply, so the list doesn't shuffle them
    // between openings.
    std::stable_sort(_friendsInfo.begin(), _friendsInfo.end());
}

void UIDungeonFriendList::OnRequestItem(VirtualListItem& item) {
    if (IType) IType->OnRequestItem(item);
}

int UIDungeonFriendList::GetTemplateIndex(int index) {
    // The list may ask before a reply has created the source; the friend row is the fallback
    // template.
    return IType ? IType->GetTemplateIndex(index) : UIDungeonFriendListNormal::FriendRow;
}

// Looks the element up on first use and keeps it. The result is null if there is neither a popup
// nor a cached element, so callers test it.
engine::ui::LayoutElement* UIDungeonFriendList::DetailLayoutElement() {
    if (!mDetailLayoutElement && detail) {
        mDetailLayoutElement = detail->GetComponent<engine::ui::LayoutElement>();
        if (!mDetailLayoutElement) mDetailLayoutElement = detail->AddComponent<engine::ui::LayoutElement>();
    }
    return mDetailLayoutElement.get();
}

void UIDungeonFriendList::ShowDetail(bool show, const std::optional<DungeonFriendDetail>& at) {
    // A request for the state the popup is already in does nothing. While it is open, another
    // row's button can't refill it; it has to be hidden first.
    if (!detail || detail->activeSelf() == show) return;
    // Switched on before it is filled, because CreateList may switch it off again when there are
    // no rows.
    detail->SetActive(show);
    if (!show || !at) return;
    detail->transform().set_position(at->pos);
    DetailItemShow(at->index);
}

void UIDungeonFriendList::DetailItemShow(int index) {
    // Undoes the fixed height a longer ranking may have set last time. CreateList turns it on
    // again if needed.
    if (engine::ui::LayoutElement* layout = DetailLayoutElement()) layout->set_enabled(false);
    if (detailList) {
        // The children are collected before the first is destroyed, so the index loop stays
        // correct even if Destroy changes the child list at once.
        std::vector<engine::GameObject*> rows;
        for (int i = 0; i < detailList->transform().childCount(); ++i)
            rows.push_back(&detailList->transform().GetChild(i)->gameObject());
        for (engine::GameObject* row : rows) engine::Destroy(row);
    }
    CreateList(index);
}

void UIDungeonFriendList::CreateList(int index) {
    // The index comes from a row, so it is checked against the current entries; one out of range
    // leaves the popup empty.
    if (!damageItem || !detailList || index < 0 || index >= static_cast<int>(_friendsInfo.size())) return;
    const auto& damages = _friendsInfo[static_cast<std::size_t>(index)].damageList;
    for (const DungeonDamageInfo& damage : damages) {
        engine::GameObject* row = engine::Instantiate(*damageItem, &detailList->transform());
        row->SetActive(true);
        // The pointer leads into _friendsInfo, which the next HandleData clears, so it is good
        // until then at most.
        if (auto* item = row->GetComponent<UIDungeonFriendDamageItem>()) item->Init(&damage, true);
    }
    // Up to four rows the popup takes its natural height; from the fifth on the height is fixed at
    // DetailMaxHeight.
    if (damages.size() > static_cast<std::size_t>(DetailFreeRows)) {
        if (engine::ui::LayoutElement* layout = DetailLayoutElement()) {
            layout->set_enabled(true);
            layout->set_preferredHeight(DetailMaxHeight);
        }
    } else if (damages.empty()) {
        // Rows hide their detail button when the damage list is empty, so a call that still finds
        // none is treated as a network problem and the popup is closed.
        detail->SetActive(false);
        NetUtils::BadNetwork();
    }
}

// No position is needed for hiding, since ShowDetail reads it just when showing.
void UIDungeonFriendList::ClickHideEvnt() { ShowDetail(false, std::nullopt); }

// The service call comes last and uses nothing of the window, which has been closed by then.
void UIDungeonFriendList::InviteFriends() {
    if (list) list->ClearList();
    CloseWithoutParam();
    Services::Get<IInvites>().OpenInvitePanel(ShareType::FriendInvite, {});
}

void UIDungeonFriendList::OnJoinBattle() { CloseWithoutParam(); }

}  // namespace game::dungeon
