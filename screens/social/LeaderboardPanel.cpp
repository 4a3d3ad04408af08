/*
 * Drives the ranking window: three tab strips choose a board, the manager supplies its rows, and
 * virtual lists ask for row content on demand. A tab change clears the lists, requests data when
 * the manager says it is needed, and ends in a list rebuild; the list then calls back with row
 * objects to be filled. An answer for a board that is no longer selected is dropped. The panel
 * shares the selected tab indices, the count of extra friend rows and the slide-in routine, so the
 * last two are set before the strips. Routines hold the panel by reference and test it after each
 * wait.
 */
#include "screens/social/LeaderboardPanel.h"

#include <nlohmann/json.hpp>

#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserId.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/PrivateChatWinParams.h"
#include "screens/reward/RankRewardPreview.h"
#include "features/social/profile/IUnionInfoPanel.h"
#include "features/rank/LeaderboardMgr.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionUtils.h"
#include "features/union/rank/SeasonCountDown.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/CheckIslandInfo.h"
#include "ui/HeadClickUtils.h"
#include "ui/IAccountBinding.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SocialListItem.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;
using ItemListener = engine::Event<VirtualListItem&>::Listener;

// Without arguments the pattern is returned unformatted, so braces in it stay as they are. With
// arguments, a pattern that fails to format is shown raw instead of letting the exception reach
// the UI code.
template <class... A>
std::string Text(const std::string& key, const A&... args) {
    const std::string pattern = Language::GetText(key);
    if constexpr (sizeof...(A) == 0) {
        return pattern;
    } else {
        try {
            return StringUtils::Format(pattern, args...);
        } catch (const std::exception&) {
            return pattern;
        }
    }
}

// Without a language controller the answer is true, so names are then shortened by the alphabetic
// rule.
bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

// An index outside the list gives null, so a row template with fewer than three badges does not
// read past the end.
std::shared_ptr<engine::assets::Sprite> At(const RankSpriteList& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

using widgets::Show;

bool UnionOpen() { return UnionDefine::IsUnionOpen; }
// A missing manager counts as no season, which hides the countdown and the row rewards.
bool SeasonOn() {
    UnionManager* mgr = UnionManager::Instance();
    return mgr && mgr->IsSeasonRankOn;
}

// The type_identity_t keeps the parameter out of template deduction: Params comes from the window
// id alone, and the argument converts to it. This is how a plain int tab can be passed where the
// window takes an optional int.
template <class Params>
void OpenWin(const WindowId<Params>& id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(param)));
}

}  // namespace

int RankFontSize(int rank) { return rank <= 9 ? 45 : rank <= 99 ? 40 : 32; }

// Places 1 to 3 show their badge, the others their number.
void ShowRank(engine::ui::Image* badge, engine::ui::Text* number, const RankSpriteList& badges, int rank) {
    const bool top3 = rank >= 1 && rank <= 3;
    Show(badge, top3);
    Show(number, !top3);
    if (top3 && badge) {
        badge->set_sprite(At(badges, rank - 1));
        badge->SetNativeSize();
    }
    if (!top3 && number) {
        number->set_text(std::to_string(rank));
        number->set_fontSize(RankFontSize(rank));
    }
}

// ---- LeaderboardListItem ----

void LeaderboardListItem::Awake() { Show(_unionNameText.get(), false); }

// Points the references at the clone's own objects. A new reference field has to be added here
// too, or a cloned row keeps the template's reference.
void LeaderboardListItem::RemapReferences(const engine::CloneMap& map) {
    for (auto* ref : {&_rankText, &_nickText, &_valueText, &_unionNameText}) Remap(map, *ref);
    Remap(map, _top3Image);
    Remap(map, _unionFlagImage);
    Remap(map, _headClick);
    Remap(map, _layoutRect);
}

// The data and tab are stored first because the setters below read them from the fields. Null data
// leaves the row's visuals as they were.
void LeaderboardListItem::SetContent(std::shared_ptr<LeaderboardItemData> data, int tabIndex) {
    _data = std::move(data);
    _tabIndex = tabIndex;
    if (!_data) return;
    SetRank();
    SetPlayerInfoUI();
    // Star counts of 1000 and more get the smaller font: 999 is drawn at 29, 1000 at 24. A row
    // without base data also gets 24.
    if (_valueText) _valueText->set_fontSize(_data->BaseData && _data->BaseData->StarNum < 1000 ? 29 : 24);
    SetHeadClickInfo();
    const bool hasUnion = !_data->familyName.empty();
    if (hasUnion) {
        if (_unionNameText) _unionNameText->set_text(_data->familyName);
        if (_unionFlagImage) _unionFlagImage->set_sprite(Global::GetUnionFlag(_data->familyIcon));
    }
    // Set in both cases, since a reused row may still show the union of the player it held before.
    Show(_unionNameText.get(), hasUnion);
    // Comes last, when the texts and the visibility of the union name are settled; measured
    // earlier, the layout would use the old contents.
    if (_layoutRect) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_layoutRect);
}

// Missing data gives rank 0, which is outside the badge range and so is drawn as the number 0.
void LeaderboardListItem::SetRank() {
    ShowRank(_top3Image.get(), _rankText.get(), _rankSpriteList, _data ? _data->rank : 0);
}

void LeaderboardListItem::SetPlayerInfoUI() {
    if (!_nickText || !_data) return;
    if (auto* info = _nickText->gameObject().GetComponent<PlayerInfoUI>())
        info->Init(PlayerInfoUI::PlayerInfoUIParam(_data->BaseData, NameLengthLimit, false));
}

UserCardScene LeaderboardListItem::SceneFor(int tabIndex) {
    return tabIndex == 0 ? UserCardScene::WorldRank : tabIndex == 1 ? UserCardScene::CountryRank : UserCardScene::Rank;
}

UserCardScene LeaderboardListItem::GetAddFriendScene() const { return SceneFor(_tabIndex); }

// Builds the actions behind the player's head: visiting the island closes this window, and coming
// back reopens it on the same star tab. The callbacks copy the tab and user id instead of
// capturing the row, because the row may be showing another player, or be gone, when they run.
void LeaderboardListItem::SetHeadClickInfo() {
    if (!_headClick || !_data) return;
    const int tab = _tabIndex;
    auto enter = [] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::LeaderboardPanel);
    };
    auto leave = [tab] { LeaderboardPanel::CheckIslandBack(tab); };
    auto island = std::make_shared<CheckIslandInfo>(enter, leave);
    island->BaseData = _data->BaseData;
    // Without base data the chat option carries user id 0.
    const UserId uid = _data->BaseData ? _data->BaseData->Uid : 0;
    HeadClickInfo chat("UI.HeadOption.chat", [uid] { OpenWin(WindowIds::PrivateChat, PrivateChatWinParams{uid}); });
    _headClick->Init(UserHeadInfo(_data->BaseData), island, chat, GetAddFriendScene(), "");
}

// ---- LeaderboardUnionItem ----

void LeaderboardUnionItem::Awake() {
    if (_unionInfoBtn) _unionInfoBtn->onClick().AddListener(Listener(this, &LeaderboardUnionItem::OnViewUnionInfo));
}

void LeaderboardUnionItem::RemapReferences(const engine::CloneMap& map) {
    for (auto* ref : {&_starIcon, &_unionIcon, &_flag, &_top3}) Remap(map, *ref);
    for (auto* ref : {&_rank, &_valueText, &_unionName, &_levelText}) Remap(map, *ref);
    Remap(map, _unionInfoBtn);
    Remap(map, _rewardContainer);
}

RewardPreviewItem* LeaderboardUnionItem::Preview() const { return RankRewardPreview(_rewardContainer.get()); }

// The cap itself is still printed exactly: 99999999 stays as it is, while 100000000 becomes
// "99999999+".
std::string LeaderboardUnionItem::GetValueText(std::int32_t num) {
    return num <= MaxValue ? std::to_string(num) : std::to_string(MaxValue) + "+";
}

// Both conditions must hold to reuse the data. With 12 members, 299 s is still fresh and 300 s is
// not; with 0 members even data fetched 1 s ago is fetched again.
bool LeaderboardUnionItem::NeedFreshInfo(std::int32_t memberCount, double secondsSinceFetch) {
    return !(memberCount >= 1 && secondsSinceFetch < FreshTimeGap);
}

bool LeaderboardUnionItem::NeedFreshInfo(const UnionInfoData& data) {
    return NeedFreshInfo(data.CurrentMeberNum, data.LastFreshGap());
}

void LeaderboardUnionItem::SetRank(int rankValue) { ShowRank(_top3.get(), _rank.get(), _rankSprites, rankValue); }

// Fills one row for either union board: isStar selects total stars and the star icon, otherwise
// contribution and the union icon. With null data the old visuals stay, but a tap does nothing
// because OnViewUnionInfo finds no data.
void LeaderboardUnionItem::SetData(std::shared_ptr<UnionInfoData> data, bool isStar, int rankValue) {
    _data = std::move(data);
    if (!_data) return;
    SetRank(rankValue);
    if (_unionName) _unionName->set_text(Utils::ShortenNick(_data->Name, 6, IsAlphabetic()));
    if (_starIcon) _starIcon->set_enabled(isStar);
    if (_unionIcon) _unionIcon->set_enabled(!isStar);
    if (_valueText) _valueText->set_text(GetValueText(isStar ? _data->TotalStars : _data->Contribution));
    if (_levelText) _levelText->set_text(Text("union.level.desc", _data->Level));
    const auto& mine = UnionData::Instance()->MyData;
    // Id 0 is excluded so that a row without a valid id is not taken for the player's own union
    // when the player's id is 0 as well. The own row takes its flag from the player's union data
    // instead of the ranking entry.
    const bool own = _data->UnionId != 0 && _data->UnionId == mine->UnionId;
    if (_flag) _flag->set_sprite(Global::GetUnionFlag(own ? mine->Flag : _data->Flag));
    // Rewards belong to the contribution board during a season; in the other cases the reward
    // stays null. It is looked up by the place in the list, not by a value in the union's data.
    const pb::FamilyRankRewardConfig* reward =
        isStar || !SeasonOn() ? nullptr : UnionConfig::Instance()->GetUnionRankRewardConfigByRankNum(rankValue);
    ShowRankReward(_rewardContainer.get(), reward);
}

// The union is stored in the shared union data before the window opens. The last argument tells
// the window whether the ranking entry is too old or too empty to be shown without a new fetch.
void LeaderboardUnionItem::OnViewUnionInfo() {
    if (!_data) return;
    UnionData::Instance()->RankLookIslandData = _data;
    OpenWin(WindowIds::UnionInfoPanel, UnionInfoOpenParam::For(_data->UnionId, _data, NeedFreshInfo(*_data)));
}

// ---- LeaderboardPanel ----

void LeaderboardPanel::OnAwake() {
    // Hidden until UpdateLoadingActive finds a request running for the selected board.
    if (_loading) _loading->SetActive(false);
    // These handlers capture the raw panel pointer, so OnWinDestroy has to clear them.
    if (_tabGroup) _tabGroup->onChanged = [this](int i) { OnTabChanged(i); };
    if (_starTabGroup) _starTabGroup->onChanged = [this](int i) { OnStarTabChanged(i); };
    if (_unionTabGroup) _unionTabGroup->onChanged = [this](int i) { OnUnionTabChanged(i); };
    // The order must match _starLists: world, country, friends. A row request carries no board
    // index, so each list is bound to a handler that adds it.
    const std::array<void (LeaderboardPanel::*)(VirtualListItem&), 3> starRows = {
        &LeaderboardPanel::RequestWorld, &LeaderboardPanel::RequestCountry, &LeaderboardPanel::RequestFriends};
    for (std::size_t i = 0; i < _starLists.size(); ++i) {
        VirtualList* list = _starLists[i].get();
        if (!list) continue;
        // The friends list mixes two kinds of row. GetFriendItemPrefabIndex picks slot 0 for a
        // player and slot 2 for the social row, so the slot order here and the values returned
        // there must change together.
        if (i == 2)
            list->SetItemPrefabs({_starItemPrefab, _starItemPrefab, _socialItemPrefab});
        else
            list->SetItemPrefabs({_starItemPrefab});
        list->OnRequestItem += ItemListener(this, starRows[i]);
        if (i == 2) list->GetItemPrefabIndex += engine::Delegate<int(int)>(this, &LeaderboardPanel::GetFriendItemPrefabIndex);
    }
    const std::array<void (LeaderboardPanel::*)(VirtualListItem&), 2> unionRows = {&LeaderboardPanel::RequestCtb,
                                                                                  &LeaderboardPanel::RequestUnionStars};
    for (std::size_t i = 0; i < _unionLists.size(); ++i) {
        if (VirtualList* list = _unionLists[i].get()) {
            list->SetItemPrefabs({_unionItemPrefab});
            list->OnRequestItem += ItemListener(this, unionRows[i]);
        }
    }
    if (_closeButton) _closeButton->onClick().AddListener(Listener(this, &LeaderboardPanel::ClosePanel));
    if (_unionLockBtn) {
        _unionLockBtn->onClick().AddListener(Listener(this, &LeaderboardPanel::OnLockUnion));
        // The lock's visibility is decided once, here, from the state of the union feature when
        // the panel awakes.
        _unionLockBtn->gameObject().SetActive(!UnionOpen());
    }
}

// The spinner is created as a child of _loading, so switching _loading on and off shows and hides
// it.
void LeaderboardPanel::OnStart() {
    if (!_loading) return;
    if (engine::GameObject* prefab = Global::Assets().LoadingPrefab()) engine::Instantiate(*prefab, &_loading->transform());
}

// Stops the countdown, which writes to this window's text, and removes the handlers that point at
// this panel.
void LeaderboardPanel::OnWinDestroy() {
    _timeCountCor.Stop();
    if (_tabGroup) _tabGroup->onChanged = nullptr;
    if (_starTabGroup) _starTabGroup->onChanged = nullptr;
    if (_unionTabGroup) _unionTabGroup->onChanged = nullptr;
}

// The optional value is the star tab to start on, as passed by CheckIslandBack; without it the
// world board is shown.
void LeaderboardPanel::OnOpen(const std::optional<int>& starTab) {
    // Guests get one extra row at the end of the friends list. It is set before the tabs because
    // UpdateStarList adds it to the row count.
    _socialItemCount = Global::IsGuest() ? 1 : 0;
    if (LeaderboardMgr* mgr = LeaderboardMgr::Instance) mgr->UpdateSelfStars();
    // The handle is kept so that AnnounceListShown can wait for the slide-in; started after the
    // tab selection, an announcement could find no slide running and go out too early.
    if (_sliderPanel) _sliding = CoroutineProxy::Start(_sliderPanel->Show());
    if (_tabGroup) _tabGroup->set_SelectedIndex(0);
    if (_starTabGroup) _starTabGroup->set_SelectedIndex(starTab.value_or(0));
    // No union board is selected at first. OnTabChanged selects the first one when the main strip
    // moves to the unions.
    if (_unionTabGroup) _unionTabGroup->set_SelectedIndex(-1);
}

// Ignores its argument and reads the index from the strip. Index 0 shows the star boards and 1 the
// union boards; a negative index slides the panel out. The sub-strip gets a default selection
// before its list is drawn, because the update functions ignore index -1.
void LeaderboardPanel::OnTabChanged(int) {
    const int main = _tabGroup ? _tabGroup->SelectedIndex() : -1;
    if (main == 0) {
        Show(_starRank.get(), true);
        Show(_starTabGroup.get(), true);
        Show(_unionRank.get(), false);
        Show(_unionTabGroup.get(), false);
        if (_starTabGroup && _starTabGroup->SelectedIndex() < 0) _starTabGroup->set_SelectedIndex(0);
        UpdateStarList(_starTabGroup ? _starTabGroup->SelectedIndex() : -1);
    } else if (main == 1) {
        Show(_unionRank.get(), true);
        Show(_unionTabGroup.get(), true);
        Show(_starRank.get(), false);
        Show(_starTabGroup.get(), false);
        if (_unionTabGroup && _unionTabGroup->SelectedIndex() < 0) _unionTabGroup->set_SelectedIndex(0);
        UpdateUnionList(_unionTabGroup ? _unionTabGroup->SelectedIndex() : -1);
    }
    if (_sliderPanel) {
        // The visibility tests avoid starting a second slide when the panel is already in the
        // wanted state.
        if (main >= 0 && !_sliderPanel->visible()) CoroutineProxy::Start(_sliderPanel->Show());
        if (main < 0 && _sliderPanel->visible()) CoroutineProxy::Start(_sliderPanel->Hide());
    }
    if (main >= 0) UpdateRankTip();
    UpdateLoadingActive();
}

// Switches to the chosen star list and empties all three, so no rows of an earlier visit remain
// while data is on its way.
void LeaderboardPanel::OnStarTabChanged(int tabIndex) {
    if (tabIndex < 0) return;
    for (std::size_t i = 0; i < _starLists.size(); ++i) {
        VirtualList* list = _starLists[i].get();
        if (!list) continue;
        list->gameObject().SetActive(static_cast<int>(i) == tabIndex);
        list->ClearList();
    }
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    if (mgr && mgr->NeedReqeustData(0, tabIndex)) {
        // The answer may arrive after the window is gone, so the callback tests the reference
        // first. It passes on the index it was given, and UpdateStarList drops it if the player
        // has moved to another tab.
        engine::Ref<LeaderboardPanel> self(this);
        mgr->RequestStarData(tabIndex, [self](int i) {
            if (self) self->UpdateStarList(i);
        });
    } else {
        UpdateStarList(tabIndex);
    }
    UpdateRankTip();
    // Runs right after the request has started, so the loading sign can appear; UpdateStarList
    // calls it again when the answer arrives.
    UpdateLoadingActive();
}

void LeaderboardPanel::OnUnionTabChanged(int tabIndex) {
    if (tabIndex < 0 || !UnionOpen()) return;
    CoroutineProxy::Start(UnionTabChangedIEnumerator(tabIndex));
}

// Walks through both union lists in turn, waiting for each request before going on. As the panel
// can be destroyed during a wait, self is tested at the start of each pass and after the loop,
// before any member is touched.
engine::Routine LeaderboardPanel::UnionTabChangedIEnumerator(int tabIndex) {
    engine::Ref<LeaderboardPanel> self(this);
    for (int i = 0; i < static_cast<int>(_unionLists.size()); ++i) {
        if (!self) co_return;
        if (VirtualList* list = _unionLists[static_cast<std::size_t>(i)].get()) {
            // Reads the strip's current selection rather than tabIndex, because the player may
            // have changed tabs while an earlier pass was waiting.
            list->gameObject().SetActive(_unionTabGroup && i == _unionTabGroup->SelectedIndex());
            list->ClearList();
        }
        LeaderboardMgr* mgr = LeaderboardMgr::Instance;
        if (mgr && mgr->NeedReqeustData(1, tabIndex)) {
            auto update = [self](int index) {
                if (self) self->UpdateUnionList(index);
            };
            co_await mgr->RequestUnionData(i, update);
        } else {
            UpdateUnionList(i);
        }
    }
    if (!self) co_return;
    UpdateRankTip();
    UpdateLoadingActive();
}

// Rebuilds the list only if its board is still the selected one; the loading sign and the tip are
// refreshed either way. Row contents are not passed here: the list asks for them through
// OnRequestStarItem.
void LeaderboardPanel::UpdateStarList(int tabIndex) {
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    if (mgr && tabIndex >= 0 && _starTabGroup && tabIndex == _starTabGroup->SelectedIndex()) {
        int count = static_cast<int>(mgr->GetStarItemDataList(tabIndex).size());
        // The social row is counted on top of the data: a guest with 7 friends gets 8 rows, a
        // signed-in player 7.
        if (tabIndex == 2) count += _socialItemCount;
        VirtualList* list = _starLists[static_cast<std::size_t>(tabIndex)].get();
        if (list) list->Rebuild(count);
        static const char* const names[] = {"world", "country", "friends"};
        AnnounceListShown(names[LeaderboardMgr::ClampStar(tabIndex)], list, count);
    }
    UpdateLoadingActive();
    UpdateRankTip();
}

// Works like UpdateStarList, but without extra rows and without touching the tip.
// UnionTabChangedIEnumerator calls it for both boards, and the test against the selection lets
// just the visible one through.
void LeaderboardPanel::UpdateUnionList(int tabIndex) {
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    if (mgr && tabIndex >= 0 && _unionTabGroup && tabIndex == _unionTabGroup->SelectedIndex()) {
        VirtualList* list = _unionLists[static_cast<std::size_t>(LeaderboardMgr::ClampUnion(tabIndex))].get();
        const int count = static_cast<int>(mgr->GetUnionItemDataList(tabIndex).size());
        if (list) list->Rebuild(count);
        AnnounceListShown(LeaderboardMgr::ClampUnion(tabIndex) == 0 ? "season" : "unionStars", list, count);
    }
    UpdateLoadingActive();
}

// Gives the index within the strip that belongs to the current main tab, or -1 when nothing is
// selected. Callers need the pair of main and second index to address a board in the manager.
int LeaderboardPanel::GetSecondTabIndex() const {
    const int main = _tabGroup ? _tabGroup->SelectedIndex() : -1;
    if (main == 0) return _starTabGroup ? _starTabGroup->SelectedIndex() : -1;
    if (main == 1) return _unionTabGroup ? _unionTabGroup->SelectedIndex() : -1;
    return -1;
}

// Derives the sign from the manager's state on each call instead of counting requests, so calling
// it too often does no harm. Call it after anything that changes the tabs or a request.
void LeaderboardPanel::UpdateLoadingActive() {
    if (!_loading) return;
    const int main = _tabGroup ? _tabGroup->SelectedIndex() : -1;
    const int second = GetSecondTabIndex();
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    _loading->SetActive(main >= 0 && second >= 0 && mgr && mgr->IsRequesting(main, second));
}

// The own rank is shown on the star boards, and on the union boards only if the feature is open
// and the player has a union; otherwise the tip tells how to unlock unions. Without a manager the
// rank falls back to MaxRank.
void LeaderboardPanel::UpdateRankTip() {
    const int main = _tabGroup ? _tabGroup->SelectedIndex() : -1;
    UnionManager* unions = UnionManager::Instance();
    if (main != 1 || (unions && unions->IsHaveUnion() && UnionOpen())) {
        LeaderboardMgr* mgr = LeaderboardMgr::Instance;
        const std::int32_t rank = mgr ? mgr->GetSelfRank(main, GetSecondTabIndex()) : LeaderboardMgr::MaxRank;
        if (_rankTip) _rankTip->set_text(Text("LeaderboardPanel.Rank.tip", LeaderboardMgr::SelfRankText(rank)));
        SetCountDownText();
    } else if (_rankTip) {
        _rankTip->set_text(Text("UI.Profile.UnlockUnion.tip"));
    }
}

// The old routine is stopped first because this runs on each tip refresh, and several countdowns
// would otherwise write to the same text. The text is visible only on the season contribution
// board during a season.
void LeaderboardPanel::SetCountDownText() {
    _timeCountCor.Stop();
    const bool shown = SeasonOn() && _tabGroup && _tabGroup->SelectedIndex() == 1 && _unionTabGroup &&
                       _unionTabGroup->SelectedIndex() == 0;
    Show(_countDownTxt.get(), shown);
    _timeCountCor = StartRoutine(SeasonCountDown::Run(_countDownTxt));
}

void LeaderboardPanel::OnLockUnion() {
    // Tested again because the button's visibility was set when the panel awoke and the feature
    // may have opened since.
    if (UnionOpen()) return;
    TopTip::ShowTopTip(Text("UI.union.notopen", UnionUtils::GetStartTimeDay()), 2);
}

// The social row comes after the players. With 7 friends and one social row the count is 8:
// indices 0 to 6 give slot 0, and index 7 gives slot 2. For players who are not guests nothing is
// subtracted, so each row is a player row.
int LeaderboardPanel::GetFriendItemPrefabIndex(int index) {
    const int count = _starLists[2] ? _starLists[2]->ItemCount() : 0;
    return index < count - _socialItemCount ? 0 : 2;
}

void LeaderboardPanel::OnRequestStarItem(int tabIndex, VirtualListItem& item) {
    if (!item.gameObject) return;
    // The social row has no entry in the friends data, so it is set up and left here, before the
    // index is looked up.
    if (tabIndex == 2 && item.PrefabIndex != 0) {
        if (auto* social = item.gameObject->GetComponent<SocialListItem>()) {
            social->SetSourceType(SocialListItem::SourceType::LeaderBorad);
            social->SetWidth(SocialRowWidth);
            social->OnButtonClick = [] { CoroutineProxy::Start(Services::Get<IAccountBinding>().ShowGuestAccountBinding()); };
        }
        return;
    }
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    if (!mgr) return;
    const auto& rows = mgr->GetStarItemDataList(tabIndex);
    // The index comes from the list's last rebuild, while the data is read now; an index beyond
    // the current rows leaves the item unfilled.
    if (item.Index < 0 || item.Index >= static_cast<int>(rows.size())) return;
    if (auto* row = item.gameObject->GetComponent<LeaderboardListItem>())
        row->SetContent(rows[static_cast<std::size_t>(item.Index)], tabIndex);
}

void LeaderboardPanel::OnRequestUnionItem(int tabIndex, VirtualListItem& item) {
    LeaderboardMgr* mgr = LeaderboardMgr::Instance;
    if (!mgr || !item.gameObject) return;
    const auto& rows = mgr->GetUnionItemDataList(tabIndex);
    if (item.Index < 0 || item.Index >= static_cast<int>(rows.size())) return;
    // The place is the position in the list plus one, so index 0 is place 1. Player rows differ:
    // they show the rank stored in their data.
    if (auto* row = item.gameObject->GetComponent<LeaderboardUnionItem>())
        row->SetData(rows[static_cast<std::size_t>(item.Index)], tabIndex == 1, item.Index + 1);
}

// After the slide-in and once the list holds its first row (at most a second: a list
// that cannot measure its view does not hold the announcement back for good).
void LeaderboardPanel::AnnounceListShown(std::string board, VirtualList* list, int count) {
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would be lost with the closure when this function
    // returns.
    auto announce = [](engine::Ref<LeaderboardPanel> self, engine::Ref<VirtualList> rows, bool wantRows,
                       std::string name) -> engine::Routine {
        while (self && self->_sliding.IsRunning()) co_await engine::NextFrame{};
        // The second starts after the slide-in, so a slow slide does not use it up. An empty board
        // has wantRows false and is announced without this wait.
        const double giveUp = engine::Time::timeAsDouble() + 1.0;
        while (self && wantRows && rows && rows->items().empty() && engine::Time::timeAsDouble() < giveUp)
            co_await engine::NextFrame{};
        if (self) EventCenter::Invoke(ListShownEvent, std::move(name));
    };
    CoroutineProxy::Start(announce(engine::Ref<LeaderboardPanel>(this), list, count > 0, std::move(board)));
}

// The closing routine is passed on so that input stays disabled until the panel has slid out and
// closed.
void LeaderboardPanel::ClosePanel() { GameStateUtils::DisableInputUntil(CloseSliderPanel()); }

// The window closes only after the slide-out has finished. It may be destroyed by other means
// during that wait, hence the test of self.
engine::Routine LeaderboardPanel::CloseSliderPanel() {
    engine::Ref<LeaderboardPanel> self(this);
    if (_sliderPanel) co_await _sliderPanel->Hide();
    if (self) self->CloseWithoutParam();
}

// The base class remaps its own references first. The row templates are in the list as well, so a
// cloned panel builds its rows from its own copies where the map has them.
void LeaderboardPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    for (auto& list : _starLists) Remap(map, list);
    for (auto& list : _unionLists) Remap(map, list);
    for (auto* ref : {&_starRank, &_unionRank, &_loading, &_starItemPrefab, &_socialItemPrefab, &_unionItemPrefab})
        Remap(map, *ref);
    Remap(map, _sliderPanel);
    for (auto* ref : {&_tabGroup, &_starTabGroup, &_unionTabGroup}) Remap(map, *ref);
    Remap(map, _rankTip);
    Remap(map, _countDownTxt);
    Remap(map, _unionLockBtn);
    Remap(map, _closeButton);
}

// Static, because the panel that started the island visit was closed on entering. The camera
// returns to the main view first, then a new window opens, and the tab reaches OnOpen as its
// starting star tab. Without a camera the window opens at once.
void LeaderboardPanel::CheckIslandBack(int tabIndex) {
    auto back = [](int tab) -> engine::Routine {
        if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
        OpenWin(WindowIds::LeaderboardPanel, tab);
    };
    CoroutineProxy::Start(back(tabIndex));
}

}  // namespace game
