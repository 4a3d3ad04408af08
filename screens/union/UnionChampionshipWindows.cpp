/*
 * Draws the union championship's ranking and reward windows from the data that
 * UnionChampionshipMgr holds. The ranking panel asks the manager for fresh data, then rebuilds its
 * virtual lists; the lists call back for a prefab index and for the content of a row, and the row
 * components fill their widgets from one shared entry. Request flags decide whether an update goes
 * to the manager's request or reuses its lists, and closing the window sets them again. Routines
 * hold a Ref to the panel and test it after a wait before touching members. The reward panel
 * claims through a routine that runs on the manager.
 */
#include "screens/union/UnionChampionshipWindows.h"

#include <optional>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/UnionData.h"
#include "features/union/UnionText.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/TabGroup.h"
#include "ui/TapShowItem.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using ItemListener = engine::Event<VirtualListItem&>::Listener;
using IndexListener = VirtualList::PrefabIndexChooser::Listener;
using Listener = engine::ui::UIEvent<>::Listener;

using widgets::SetText;
using widgets::Show;

// Drops empty references, so the result can be shorter than the input and later items move up to
// fill the gap.
std::vector<RewardPreviewItem*> Items(const std::vector<engine::Ref<RewardPreviewItem>>& refs) {
    std::vector<RewardPreviewItem*> items;
    for (const auto& ref : refs)
        if (ref) items.push_back(ref.get());
    return items;
}

// Place badges of places 1 to 3.
void ShowBadge(engine::ui::Image* image, const ChampionSprites& sprites, std::int32_t place) {
    if (!image) return;
    // Hidden first, so a reused row whose place is outside 1 to 3 loses the badge of its former
    // entry. Place 3 reads sprite index 2.
    image->gameObject().SetActive(false);
    if (place < 1 || place > 3) return;
    const auto index = static_cast<std::size_t>(place - 1);
    if (index < sprites.size()) image->set_sprite(sprites[index]);
    image->gameObject().SetActive(true);
}

UnionChampionshipMgr* Mgr() { return UnionChampionshipMgr::Instance(); }

}  // namespace

// ---- UnionChampionshipUnionRankItem ----

void UnionChampionshipUnionRankItem::Awake() {
    if (_unionInfoBtn)
        _unionInfoBtn->onClick().AddListener(Listener(this, &UnionChampionshipUnionRankItem::ShowUnionInfo));
}

// Passes the row's references through the clone map, so that a copied row works on its own widgets
// instead of those of its source. A new reference field needs its line here too.
void UnionChampionshipUnionRankItem::RemapReferences(const engine::CloneMap& map) {
    for (auto* ref : {&_rankText, &_unionNameText, &_championStarText}) Remap(map, *ref);
    Remap(map, _rankImg);
    Remap(map, _unionFlatImg);
    Remap(map, _rewardAreaGo);
    Remap(map, _unionInfoBtn);
    Remap(map, _rewardItem);
    Remap(map, _selfUnionBGGo);
    Remap(map, _contentGo);
}

// Serves both the list rows and the pinned own row. Null data turns the whole row off and leaves
// the widgets as they were; real data turns it on again, which matters because rows are filled
// repeatedly.
void UnionChampionshipUnionRankItem::Init(std::shared_ptr<UnionChampionUnionData> data, TapShowAction tapShowItemAction,
                                          bool showUnionInfoPanel) {
    _data = std::move(data);
    _tapShowItemAction = std::move(tapShowItemAction);
    if (!_data) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Undoes the parameterless Init, which hides the content but leaves the row object itself
    // active.
    Show(_contentGo.get(), true);
    _showUnionInfoPanel = showUnionInfoPanel;
    // A union without stars passes place 0 and so gets no badge, though its rank number is still
    // written below.
    ShowBadge(_rankImg.get(), _rankSprite, _data->UnionStar >= 1 ? _data->UnionRank : 0);
    SetText(_rankText.get(), std::to_string(_data->UnionRank));
    SetText(_unionNameText.get(), _data->UnionName);
    if (_unionFlatImg) _unionFlatImg->set_sprite(Global::GetUnionFlag(_data->UnionFlag));
    SetText(_championStarText.get(), std::to_string(_data->UnionStar));
    // An entry with id 0 never counts as the player's own, even if the player's own union id is 0
    // as well.
    if (_selfUnionBGGo) _selfUnionBGGo->SetActive(_data->UnionID != 0 && _data->UnionID == UnionData::Instance()->MyData->UnionId);
    SetReward();
}

void UnionChampionshipUnionRankItem::Init() { Show(_contentGo.get(), false); }

// The reward area needs both a reward to show and at least one star. A union with rewards but 0
// stars has the area hidden, and the items are left untouched.
void UnionChampionshipUnionRankItem::SetReward() {
    if (!_data) return;
    const std::shared_ptr<RewardData> reward = _data->RewardData();
    const bool shown = reward->RewardCount() > 0 && _data->UnionStar > 0;
    Show(_rewardAreaGo.get(), shown);
    if (!shown) return;
    reward->ShowForRewardPreviewItem(Items(_rewardItem));
    for (const auto& ref : _rewardItem) {
        RewardPreviewItem* item = ref.get();
        if (!item || !item->Data()) continue;
        // Both keys must match before an item becomes tappable: the property key and the sub key
        // 5.
        if (item->Data()->PropertyKey() != "guardCardBox" || item->Data()->SubKey() != DragonBoxSubKey) continue;
        // SetReward runs again with every refill of the row. Skipping items that already have a
        // button keeps one tap from calling several listeners.
        if (item->gameObject().GetComponent<engine::ui::Button>()) continue;
        auto* button = item->gameObject().AddComponent<engine::ui::Button>();
        // The listener outlives this call, so it holds Refs and tests both at the tap instead of
        // relying on raw pointers.
        engine::Ref<UnionChampionshipUnionRankItem> self(this);
        engine::Ref<RewardPreviewItem> target(item);
        button->onClick().AddListener(engine::Delegate<void()>(std::function<void()>([self, target] {
            if (self && target) self->ShowTipsDesc(target.get());
        })));
    }
}

// Works out where the bubble goes and hands that to the panel's action. The item's local position
// is read as a point in the reward area, which holds while the items are its direct children: an
// item at x 100 gives x 125 there, then converted to world space. A row set up with an empty
// action, like the pinned one, shows no bubble.
void UnionChampionshipUnionRankItem::ShowTipsDesc(RewardPreviewItem* rewardItem) {
    if (!rewardItem || !_tapShowItemAction || !_rewardAreaGo) return;
    const engine::Vector3 local = rewardItem->transform().localPosition() + engine::Vector3{25, 0, 0};
    const std::int32_t subKey = rewardItem->Data() ? rewardItem->Data()->SubKey() : 0;
    _tapShowItemAction(_rewardAreaGo->transform().TransformPoint(local), subKey);
}

void UnionChampionshipUnionRankItem::ShowUnionInfo() {
    if (_showUnionInfoPanel && _data) UIUnionInfoPanel::ShowUnionInfo(_data->UnionID, nullptr, false);
}

// ---- UnionChampionshipMemberRankItem ----

void UnionChampionshipMemberRankItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _rankImg);
    Remap(map, _nickUtils);
    for (auto* ref : {&_rankText, &_championStarText, &_onlineStatusText, &_unionPositionText}) Remap(map, *ref);
    Remap(map, _unionPositionGo);
}

// Null data hides the row, as in the union row. Otherwise the common fields are filled first and
// the place last, since members who do not take part leave early with a dash for their rank.
void UnionChampionshipMemberRankItem::Init(std::shared_ptr<UnionChampionUnionMemberData> data) {
    _data = std::move(data);
    if (!_data) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (_nickUtils)
        _nickUtils->Init(PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(_data->BaseData), 4, false));
    SetText(_championStarText.get(), std::to_string(_data->ChampionStar));
    SetText(_unionPositionText.get(), _data->PositionName());
    // Ordinary members show no position label; the other member types do.
    Show(_unionPositionGo.get(), _data->GetMemberType() != UnionMemberType::Member);
    SetText(_onlineStatusText.get(), _data->GetOnlineStatusStr());
    // Must precede the early return and the plain number below, neither of which touches the
    // badge: a row reused after a third place would otherwise keep it.
    if (_rankImg) _rankImg->gameObject().SetActive(false);
    if (!_data->IsJoinChampion) {
        SetText(_rankText.get(), NotJoinedText);
        return;
    }
    if (_data->Rank >= 1 && _data->Rank <= 3)
        ShowBadge(_rankImg.get(), _rankSprite, _data->Rank);
    else
        SetText(_rankText.get(), std::to_string(_data->Rank));
}

// ---- UnionChampionshipRankPanel ----

void UnionChampionshipRankPanel::OnAwake() {
    UIWin::OnAwake();
    if (_closeBtn) _closeBtn->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    if (_tabGroup) {
        engine::Ref<UnionChampionshipRankPanel> self(this);
        _tabGroup->onChanged = [self](int index) {
            if (self) self->OnTabChange(index);
        };
    }
    if (_unionVList) {
        // The order sets the numbers that GetUnionItemPrefabIndex returns: 0 for a union row, 1
        // for the empty row.
        _unionVList->SetItemPrefabs({_unionItemPrefab, _emptyItemPrefab});
        _unionVList->GetItemPrefabIndex += IndexListener(this, &UnionChampionshipRankPanel::GetUnionItemPrefabIndex);
        _unionVList->OnRequestItem += ItemListener(this, &UnionChampionshipRankPanel::RequestUnionItem);
        // Takes the list's own scroll rect if it has one, else the one on the list's object. The
        // scroll listener and the viewport lookup below depend on it.
        _unionScrollRect = _unionVList->scrollRect ? _unionVList->scrollRect.get()
                                                   : _unionVList->gameObject().GetComponent<engine::ui::ScrollRect>();
    }
    if (_unionMemberVList) {
        // Same contract as above with GetUnionMemberPrefabIndex: 0 for a member, 1 for the
        // separator.
        _unionMemberVList->SetItemPrefabs({_memberItemPrefab, _separatorPrefab});
        _unionMemberVList->OnRequestItem += ItemListener(this, &UnionChampionshipRankPanel::RequestUnionMemberItem);
        _unionMemberVList->GetItemPrefabIndex += IndexListener(this, &UnionChampionshipRankPanel::GetUnionMemberPrefabIndex);
    }
    if (_unionScrollRect) {
        _unionScrollRect->onValueChanged().AddListener(
            engine::ui::UIEvent<engine::Vector2>::Listener(this, &UnionChampionshipRankPanel::OnUnionScroll));
        if (engine::Transform* view = _unionScrollRect->transform().Find("Viewport")) _unionListViewTrans = view;
    }
    if (_selfUnionRankItem) _selfUnionRankItem->gameObject().SetActive(false);
}

void UnionChampionshipRankPanel::OnWinEnable() {
    UIWin::OnWinEnable();
    // Stopping the former handle first keeps two countdowns from running side by side when the
    // window is enabled again.
    _countdown.Stop();
    _countdown = StartRoutine(StartChampionCountdown());
}

void UnionChampionshipRankPanel::OnWinDisable() {
    UIWin::OnWinDisable();
    _countdown.Stop();
    // A request cut short with the window never reaches the line that clears this flag. Left set,
    // it would make the next UpdateUnionList wait for a reply that no longer comes.
    _unionRequesting = false;
}

void UnionChampionshipRankPanel::OnOpen(const std::optional<bool>& showUnionInfoPanel) {
    // Opening without a value keeps the setting of the earlier opening, or true at first.
    if (showUnionInfoPanel) _showUnionInfoPanel = *showUnionInfoPanel;
    StartRoutine(Init());
    if (_tapShowItem) _tapShowItem->HideImmediately();
}

void UnionChampionshipRankPanel::OnClose() {
    UIWin::OnClose();
    // Within one opening, tab changes reuse the loaded lists; setting both flags here makes the
    // next opening ask again.
    _isRequestUnionData = true;
    _isRequestUnionMemberData = true;
}

void UnionChampionshipRankPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _closeBtn);
    Remap(map, _timeText);
    Remap(map, _tabGroup);
    Remap(map, _unionVList);
    Remap(map, _unionMemberVList);
    Remap(map, _unionPanelGo);
    Remap(map, _unionMemberPanelGo);
    Remap(map, _selfUnionRankItem);
    Remap(map, _timeAreaGo);
    Remap(map, _tapShowItem);
    Remap(map, _descTipsText);
    Remap(map, _unionItemPrefab);
    Remap(map, _emptyItemPrefab);
    Remap(map, _memberItemPrefab);
    Remap(map, _separatorPrefab);
}

void UnionChampionshipRankPanel::OnTabChange(int tabIndex) {
    Show(_unionPanelGo.get(), tabIndex == 0);
    Show(_unionMemberPanelGo.get(), tabIndex == 1);
    if (tabIndex == 0) StartRoutine(UpdateUnionList());
    if (tabIndex == 1) StartRoutine(UpdateUnionMemberList());
}

// Indices past the last union get the empty row. With 20 unions and 21 rows, index 20 returns 1.
// Without a manager the count is 0, so every row is empty.
int UnionChampionshipRankPanel::GetUnionItemPrefabIndex(int index) {
    UnionChampionshipMgr* mgr = Mgr();
    const int count = mgr ? static_cast<int>(mgr->unionDataList.size()) : 0;
    return index >= count ? 1 : 0;
}

void UnionChampionshipRankPanel::RequestUnionItem(VirtualListItem& item) {
    if (!item.gameObject) return;
    auto* row = item.gameObject->GetComponent<UnionChampionshipUnionRankItem>();
    UnionChampionshipMgr* mgr = Mgr();
    if (!row || !mgr || item.PrefabIndex == 1) return;
    const auto index = static_cast<std::size_t>(item.Index);
    // An index outside the list gives null data, on which the row hides itself.
    auto data = item.Index >= 0 && index < mgr->unionDataList.size() ? mgr->unionDataList[index] : nullptr;
    engine::Ref<UnionChampionshipRankPanel> self(this);
    row->Init(std::move(data),
              [self](engine::Vector3 position, std::int32_t subKey) {
                  if (self) self->TapShowItemAction(position, subKey);
              },
              _showUnionInfoPanel);
}

// The separator stands right after the members who take part, so its index equals their number.
// This counts on the manager's list having them first.
int UnionChampionshipRankPanel::GetUnionMemberPrefabIndex(int index) {
    UnionChampionshipMgr* mgr = Mgr();
    return mgr && index == mgr->unionMemberJoinCompCount ? 1 : 0;
}

void UnionChampionshipRankPanel::RequestUnionMemberItem(VirtualListItem& item) {
    if (!item.gameObject || item.PrefabIndex == 1) return;
    auto* row = item.gameObject->GetComponent<UnionChampionshipMemberRankItem>();
    UnionChampionshipMgr* mgr = Mgr();
    if (!row || !mgr) return;
    int index = item.Index;
    // Rows after the separator stand one place later than their member.
    if (mgr->unionMemberJoinCompCount != static_cast<int>(mgr->unionMemberDataList.size()) &&
        index > mgr->unionMemberJoinCompCount)
        --index;
    const auto at = static_cast<std::size_t>(index);
    row->Init(index >= 0 && at < mgr->unionMemberDataList.size() ? mgr->unionMemberDataList[at] : nullptr);
}

void UnionChampionshipRankPanel::TapShowItemAction(engine::Vector3 position, std::int32_t subKey) {
    if (!_tapShowItem) return;
    _tapShowItem->transform().set_position(position);
    // The text has to be set before its preferred height is read, because the bubble is sized from
    // it: a text 120 high gives a bubble of 310 by 170.
    SetText(_descTipsText.get(), PropertyUtils::GetShopProductDescription("guardCardBox", subKey));
    const float height = _descTipsText ? _descTipsText->preferredHeight() : 0;
    if (auto* rect = _tapShowItem->gameObject().GetComponent<engine::ui::RectTransform>()) rect->set_sizeDelta({310, height + 50});
    _tapShowItem->Show();
}

void UnionChampionshipRankPanel::OnUnionScroll(engine::Vector2) { ShowHideSelfUnionRankItem(); }

// Compares the own place with the visible stretch of the list, from y to y + h. With 125 per row,
// place 6 gives p = 750: in a view 600 high the pinned row shows at y = 0, as 750 > 600, and hides
// once y reaches 150. Scrolled beyond y = 750 it shows again. Places counted from 1 make p the
// lower edge of the row.
void UnionChampionshipRankPanel::ShowHideSelfUnionRankItem() {
    UnionChampionshipMgr* mgr = Mgr();
    if (!_selfUnionRankItem || !mgr || !mgr->selfUnionData) return;
    auto* view = _unionListViewTrans ? _unionListViewTrans->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* content = _unionScrollRect ? _unionScrollRect->content() : nullptr;
    const float h = view ? view->rect().height : 0;
    const float y = content ? content->localPosition().y : 0;
    const float p = static_cast<float>(mgr->UnionChampionshipRank()) * ItemHeight;
    _selfUnionRankItem->gameObject().SetActive(p < y || p > y + h);
}

// Selects the first tab and loads the union list before looking for a reward. ExtraOpen is started
// rather than awaited, so a caller waiting for Init is not held up by the reward window.
engine::Routine UnionChampionshipRankPanel::Init() {
    engine::Ref<UnionChampionshipRankPanel> self(this);
    if (_tabGroup) _tabGroup->set_SelectedIndex(0);
    co_await UpdateUnionList();
    if (!self) co_return;
    StartRoutine(ExtraOpen());
}

// Opens the reward window half a second later if a reward is waiting. It uses no member after the
// wait, so it needs no Ref to the panel.
engine::Routine UnionChampionshipRankPanel::ExtraOpen() {
    UnionChampionshipMgr* mgr = Mgr();
    if (!mgr || !mgr->UnionChampionshipHasReward()) co_return;
    co_await engine::Seconds{0.5};
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UnionChampionshipRewardPanel);
}

// Loads the ranking if it is marked stale, then redraws the pinned row and the list. Only the
// first of several overlapping calls sends the request; the others wait until _unionRequesting
// falls, then draw from the same data.
engine::Routine UnionChampionshipRankPanel::UpdateUnionList() {
    engine::Ref<UnionChampionshipRankPanel> self(this);
    if (_isRequestUnionData) {
        if (_unionRequesting) {
            // Named first: a capturing lambda made inside co_await is destroyed twice (GCC 12).
            engine::Until answered([self] { return !self || !self->_unionRequesting; });
            co_await answered;
        } else if (UnionChampionshipMgr* mgr = Mgr()) {
            _unionRequesting = true;
            co_await mgr->RequestUnionChampionshipRank();
            if (!self) co_return;
            _unionRequesting = false;
        }
        if (!self) co_return;
        _isRequestUnionData = false;
    }
    UnionChampionshipMgr* mgr = Mgr();
    if (!mgr) co_return;
    // Init comes first because it switches the row on whenever own data exists; the position test
    // after it then decides whether the row stays visible.
    if (_selfUnionRankItem) _selfUnionRankItem->Init(mgr->selfUnionData, {}, true);
    ShowHideSelfUnionRankItem();
    if (_unionVList) {
        const int n = static_cast<int>(mgr->unionDataList.size());
        const int r = mgr->UnionChampionshipRank();
        // Adds the empty last row unless the own union is among the last five places. With 20
        // unions, place 15 gives 21 rows and place 16 gives 20, since 16 > 15.
        _unionVList->Rebuild(r > n - ItemCountPreView ? n : n + 1);
        // 1 is the top of the list. Set after the rebuild, so that it applies to the new rows.
        if (_unionScrollRect) _unionScrollRect->set_verticalNormalizedPosition(1);
    }
}

engine::Routine UnionChampionshipRankPanel::UpdateUnionMemberList() {
    engine::Ref<UnionChampionshipRankPanel> self(this);
    if (_isRequestUnionMemberData) {
        if (UnionChampionshipMgr* mgr = Mgr()) co_await mgr->RequestUnionChampionshipUnionMember();
        if (!self) co_return;
        // Cleared only after the reply, so a request cut short is sent again the next time the tab
        // is shown.
        _isRequestUnionMemberData = false;
    }
    UnionChampionshipMgr* mgr = Mgr();
    if (mgr && _unionMemberVList) _unionMemberVList->Rebuild(mgr->UnionMemberRebuildCount());
}

// Ticks once a second until the end time has passed, and then finishes; enabling the window starts
// a new one. A time of 0 still shows as time left, and a missing manager counts as ended through
// -1.
engine::Routine UnionChampionshipRankPanel::StartChampionCountdown() {
    engine::Ref<UnionChampionshipRankPanel> self(this);
    Show(_timeAreaGo.get(), true);
    std::optional<std::int64_t> last;
    for (;;) {
        UnionChampionshipMgr* mgr = Mgr();
        const std::int64_t t = mgr ? mgr->UnionChampionshipEndTime() : -1;
        // A late frame may step over the minute mark: crossing it counts as reaching it.
        const bool minuteMark = t == OneMinute || (last && *last > OneMinute && t < OneMinute);
        last = t;
        if (t < 0) {
            SetText(_timeText.get(), UnionText("UnionChampion.RankPanel.ChampionEnd"));
            co_await MinuteInit();
            co_return;
        }
        if (minuteMark) {
            // Marked stale before MinuteInit starts, as its Init would otherwise redraw the old
            // ranking. Starting it separately lets the clock go on ticking while the replies are
            // pending.
            _isRequestUnionData = true;
            StartRoutine(MinuteInit());
        }
        SetText(_timeText.get(), UnionText("UnionChampionship.RankPanel.LeftTime", Utils::SecondToHMS(t)));
        co_await engine::Seconds{1};
        if (!self) co_return;
    }
}

// Fetches the general championship data before Init, whose reward check runs on the manager's
// state. Init also takes the player back to the first tab.
engine::Routine UnionChampionshipRankPanel::MinuteInit() {
    engine::Ref<UnionChampionshipRankPanel> self(this);
    if (UnionChampionshipMgr* mgr = Mgr()) co_await mgr->RequestUnionChampionshipData();
    if (!self) co_return;
    co_await Init();
}

// ---- UnionChampionshipRewardPanel ----

void UnionChampionshipRewardPanel::OnAwake() {
    UIWin::OnAwake();
    if (_closeBtn) _closeBtn->onClick().AddListener(Listener(this, &UnionChampionshipRewardPanel::OnClickClose));
    if (_rewardBtn) _rewardBtn->onClick().AddListener(Listener(this, &UnionChampionshipRewardPanel::GetReward));
}

void UnionChampionshipRewardPanel::OnOpen(const std::any&) {
    UnionChampionshipMgr* mgr = Mgr();
    if (!mgr) return;
    if (mgr->unionChampionshipReward) mgr->unionChampionshipReward->ShowForRewardPreviewItem(Items(_rewardItem));
    SetText(_rankText.get(), UnionText("UnionChampionship.Rank", mgr->UnionChampionshipRank()));
}

void UnionChampionshipRewardPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _closeBtn);
    Remap(map, _rewardBtn);
    Remap(map, _rewardItem);
    Remap(map, _rankText);
}

// The attempt is noted before anything can fail, so after an unsuccessful claim the close button
// still closes the window.
void UnionChampionshipRewardPanel::GetReward() {
    _hasTryGetReward = true;
    UnionChampionshipMgr* mgr = Mgr();
    if (!mgr) return;
    engine::Ref<UnionChampionshipRewardPanel> self(this);
    // Started on the manager: closing the window must not cut the claim short.
    mgr->StartRoutine(mgr->GetUnionChampionshipReward([self](bool ok) {
        // Only a successful claim closes the window, and only if it still exists when the reply
        // arrives.
        if (ok && self) self->CloseWithoutParam();
    }));
}

// The first press claims the reward instead of closing. If that claim fails the window stays open,
// and the next press closes it.
void UnionChampionshipRewardPanel::OnClickClose() {
    if (_hasTryGetReward)
        CloseWithoutParam();
    else
        GetReward();
}

// ---- UnionChampionshipComponentVisible ----

void UnionChampionshipComponentVisible::OnEnable() {
    UnionChampionshipMgr* mgr = Mgr();
    gameObject().SetActive(mgr && _type == mgr->Type);
}

}  // namespace game
