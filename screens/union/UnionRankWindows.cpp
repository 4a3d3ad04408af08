/*
 * Shows the union rankings in two windows: one with a contribution and a star page, and one for
 * the season's rewards with a claim button. Each window subscribes to its rank model in OnOpen,
 * then asks for data; the model's event delivers the player's own union and the list, and
 * OnWinDisable unsubscribes. The lists call back for single rows, and UIUnionRankItem draws these
 * as well as the separate row for the own union. Page 0 is contribution and page 1 is stars
 * throughout, and list index i stands for rank i + 1.
 */
#include "screens/union/UnionRankWindows.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "assets/TopTip.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RankRewardPreview.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionUIManager.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"

namespace game {

namespace {

using ItemListener = engine::Event<VirtualListItem&>::Listener;

using Listener = engine::ui::UIEvent<>::Listener;

using widgets::Show;

// Redraws a list over `rows` rows from its top.
void Refill(VirtualList& list, std::size_t rows) {
    list.ClearList();
    list.Rebuild(static_cast<int>(rows));
}

// Gives null past the end of the list, so a sprite list that is empty or too short leaves an image
// without a sprite instead of reading out of bounds.
std::shared_ptr<engine::assets::Sprite> At(const SpriteList& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

// Without a language controller the name is shortened by the alphabetic rule.
bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

bool SeasonOn() {
    UnionManager* mgr = UnionManager::Instance();
    return mgr && mgr->IsSeasonRankOn;
}

void SetSeasonReward(bool on) {
    if (UnionManager* mgr = UnionManager::Instance()) mgr->SetSeasonRankReward(on);
}

}  // namespace

// ---- UIUnionRankItem ----

void UIUnionRankItem::Awake() {
    if (_itemClickBtn) _itemClickBtn->onClick().AddListener(engine::Delegate<void()>(this, &UIUnionRankItem::OnClick));
}

void UIUnionRankItem::RemapReferences(const engine::CloneMap& map) {
    // The references are grouped by type because a braced list of pointers needs one common type.
    // Every reference to a part of the row belongs here, or a copied row would go on drawing into
    // the parts of its template.
    for (auto* ref : {&_rankLabel, &_nameLabel, &_numLabel, &_levelText}) Remap(map, *ref);
    for (auto* ref : {&_bg, &_top3, &_flagImage, &_flagBgImage, &_starImage, &_titleBg}) Remap(map, *ref);
    Remap(map, _itemClickBtn);
    Remap(map, _currentRank);
    Remap(map, _rewardContainer);
}

// 999 gives "999", while 1000 and -1 both give "999+"; 0 is printed as it is.
std::string UIUnionRankItem::RankText(int index) { return index >= 1000 || index < 0 ? "999+" : std::to_string(index); }

// A score equal to MaxScore is still printed plainly; the plus sign starts one above it.
std::string UIUnionRankItem::ScoreText(std::int32_t score) {
    return score > MaxScore ? std::to_string(MaxScore) + "+" : std::to_string(score);
}

// A member count below 1 asks for a fetch whatever the age of the data; otherwise the data is used
// until it is FreshTimeGap seconds old.
bool UIUnionRankItem::NeedFreshInfo(std::int32_t memberCount, double secondsSinceFetch) {
    return memberCount < 1 || secondsSinceFetch >= FreshTimeGap;
}

bool UIUnionRankItem::NeedFreshInfo(const UnionInfoData& data) {
    return NeedFreshInfo(data.CurrentMeberNum, data.LastFreshGap());
}

RewardPreviewItem* UIUnionRankItem::Preview() const { return RankRewardPreview(_rewardContainer.get()); }

// Fills the row for either ranking. For example, index 2 shows the second medal sprite and hides
// the number, while index 4 hides the medal and shows "4". Null data returns before anything is
// redrawn.
void UIUnionRankItem::SetData(std::shared_ptr<UnionInfoData> data, bool isPower, int index, bool isMine, bool showReward) {
    _data = std::move(data);
    if (!_data) return;
    const bool top3 = index >= 1 && index <= 3;
    Show(_top3.get(), top3);
    Show(_rankLabel.get(), !top3);
    if (top3 && _top3) {
        _top3->set_sprite(At(_rankSprites, static_cast<std::size_t>(index - 1)));
        // The medal sprites may differ in size, so the image takes the size of the new sprite each
        // time.
        _top3->SetNativeSize();
    }
    if (_rankLabel) _rankLabel->set_text(RankText(index));
    // Only the own row gets these backgrounds, look 0 for the top three and look 1 for the rest.
    // Other rows keep the template's sprites; nothing sets them back, so one row object shouldn't
    // serve both uses.
    if (isMine) {
        const std::size_t look = top3 ? 0 : 1;
        if (_bg) _bg->set_sprite(At(_bgSprites, look));
        if (_titleBg) _titleBg->set_sprite(At(_titleBgSprites, look));
        if (_flagBgImage) _flagBgImage->set_sprite(At(_headBgSprites, look));
    }
    Show(_currentRank.get(), isMine);
    if (_nameLabel) _nameLabel->set_text(Utils::ShortenNick(_data->Name, 6, IsAlphabetic()));
    if (_numLabel) _numLabel->set_text(ScoreText(isPower ? _data->TotalStars : _data->Contribution));
    if (_levelText) _levelText->set_text(UnionText("union.level.desc", _data->Level));
    if (_starImage) {
        // The icon follows the score: sprite 0 for contribution, sprite 1 for stars. Only the
        // contribution icon is resized to its sprite.
        _starImage->set_sprite(At(_iconSprites, isPower ? 1 : 0));
        if (!isPower) _starImage->SetNativeSize();
    }
    const pb::FamilyRankRewardConfig* reward =
        !isPower && showReward ? UnionConfig::Instance()->GetUnionRankRewardConfigByRankNum(index) : nullptr;
    // Called with null too, for the star ranking or when rewards are off, so a reused row doesn't
    // keep the reward of an earlier one.
    ShowRankReward(_rewardContainer.get(), reward);
    const auto& mine = UnionData::Instance()->MyData;
    // The test for 0 matters: without it, a blank record and a player without a union could both
    // have id 0 and match. For the own union the flag comes from MyData, not from the ranking
    // record.
    const bool own = _data->UnionId != 0 && _data->UnionId == mine->UnionId;
    if (_flagImage) _flagImage->set_sprite(Global::GetUnionFlag(own ? mine->Flag : _data->Flag));
}

// Does nothing when the player has a union and the union panel is open. Otherwise it stores the
// row's data for an island visit and opens the info panel, passing on whether the record is too
// old to show without a fetch.
void UIUnionRankItem::OnClick() {
    UnionManager* mgr = UnionManager::Instance();
    if (!_data || (mgr && mgr->IsJoinUnion() && mgr->IsUnionPanel())) return;
    UnionData::Instance()->RankLookIslandData = _data;
    UIUnionInfoPanel::ShowUnionInfo(_data->UnionId, _data, NeedFreshInfo(*_data));
}

// ---- UIUnionRankPanel ----

void UIUnionRankPanel::OnAwake() {
    if (_selfItemPrefab && _selfItemAreaGo) {
        // The own row is copied from its template once and stays hidden until SetMyRank has filled
        // it.
        engine::GameObject* own = engine::Instantiate(*_selfItemPrefab, &_selfItemAreaGo->transform());
        own->SetActive(false);
        _myRankItem = own;
        _myRank = own->GetComponent<UIUnionRankItem>();
    }
    // The cast is needed because CloseWithoutParam is bound as a member of UIWin, and the
    // listener's object must have that same type.
    if (_closeBtn) _closeBtn->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    if (_helpBtn) _helpBtn->onClick().AddListener(Listener(this, &UIUnionRankPanel::ShowHelp));
    if (_ctbVlist) {
        if (_itemPrefab) _ctbVlist->SetItemPrefabs({_itemPrefab});
        _ctbVlist->OnRequestItem += ItemListener(this, &UIUnionRankPanel::CTBOnRequestItem);
    }
    if (_starVlist) {
        if (_itemPrefab) _starVlist->SetItemPrefabs({_itemPrefab});
        _starVlist->OnRequestItem += ItemListener(this, &UIUnionRankPanel::StarOnRequestItem);
    }
}

void UIUnionRankPanel::OnWinEnable() {
    if (_mainTab) _mainTab->OnTabSelectChanged = [this](int index) { TabChange(index); };
}

void UIUnionRankPanel::OnWinDisable() {
    if (_unionRank) {
        _unionRank->OnStarRankListChangedEvent.Remove(this);
        _unionRank->OnCtbRankListChangedEvent.Remove(this);
    }
    // Ends the countdown with the window, so it doesn't go on writing to the hidden label.
    CoroutineProxy::Stop(_timeCountCor);
    if (_mainTab) {
        // The handler is removed before the selection is reset; the other way round, the reset to
        // -1 could run TabChange in a window that is closing.
        _mainTab->OnTabSelectChanged = nullptr;
        _mainTab->SetDefaultSelectIndex(-1);
    }
}

// Subscribes before it selects a tab, because the selection may request data and the answer comes
// only through these events. Removing first keeps a second opening from adding the same
// subscription twice.
void UIUnionRankPanel::OnOpen(const std::any&) {
    _unionRank = &GetUnionRank();
    _unionRank->OnStarRankListChangedEvent.Remove(this);
    _unionRank->OnCtbRankListChangedEvent.Remove(this);
    _unionRank->OnStarRankListChangedEvent.Add(this, [this](const auto& own, const auto& list) { UpdateStarRank(own, list); });
    _unionRank->OnCtbRankListChangedEvent.Add(this, [this](const auto& own, const auto& list) { UpdateCTBRankData(own, list); });
    if (_mainTab) {
        // A selection left from an earlier opening must change again.
        if (!_mainTab->OnTabSelectChanged) _mainTab->OnTabSelectChanged = [this](int index) { TabChange(index); };
        _mainTab->SetDefaultSelectIndex(0);
    } else {
        // Without a tab bar the contribution page is loaded directly.
        TabChange(0);
    }
    SetMyRank();
    UnionManager* mgr = UnionManager::Instance();
    Show(_selfItemAreaGo.get(), mgr && mgr->IsJoinUnion());
    SetCountArea();
}

// Ignores its argument and reads the tab bar's own selection, so the stored index can't differ
// from what is displayed. A page whose list is already filled is redrawn from it; only an empty
// one asks the model. An index other than 0 or 1 just refreshes the own row.
void UIUnionRankPanel::TabChange(int) {
    _currentTabGroupIndex = _mainTab ? _mainTab->SelectedIndex() : 0;
    SetMyRank();
    if (_currentTabGroupIndex == 1) {
        if (_starVlist) _starVlist->ClearList();
        if (_starUnionList->empty()) {
            if (_unionRank) _unionRank->GetStarRankData();
        } else if (_starVlist) {
            _starVlist->Rebuild(static_cast<int>(_starUnionList->size()));
        }
    } else if (_currentTabGroupIndex == 0) {
        if (_ctbVlist) _ctbVlist->ClearList();
        if (_ctbUnionList->empty()) {
            if (_unionRank) _unionRank->GetCtbRankData();
        } else if (_ctbVlist) {
            _ctbVlist->Rebuild(static_cast<int>(_ctbUnionList->size()));
        }
    }
}

// Data is stored only if its page is the one on display. Suppose stars arrive while contribution
// is shown: the star list is not kept, the contribution list is redrawn from what it had, and the
// star page asks again if its list is empty when selected.
void UIUnionRankPanel::UpdateRank(int page, const std::shared_ptr<UnionInfoData>& own,
                                  const std::shared_ptr<UnionInfoList>& list) {
    const bool star = page == 1;
    VirtualList* pageList = (star ? _starVlist : _ctbVlist).get();
    VirtualList* otherList = (star ? _ctbVlist : _starVlist).get();
    if (_currentTabGroupIndex == page) {
        (star ? _starUnionList : _ctbUnionList) = list;
        (star ? _myUnionStarRank : _myUnionCtbRank) = own;
        if (pageList) Refill(*pageList, list->size());
    } else if (_currentTabGroupIndex == 1 - page && otherList) {
        Refill(*otherList, (star ? _ctbUnionList : _starUnionList)->size());
    }
    SetMyRank();
}

void UIUnionRankPanel::UpdateCTBRankData(const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list) {
    UpdateRank(0, own, list);
    // Last season's rank is read again once contribution data has arrived, as the value found on
    // opening may have changed.
    SetCountArea();
}

void UIUnionRankPanel::UpdateStarRank(const std::shared_ptr<UnionInfoData>& own, const std::shared_ptr<UnionInfoList>& list) {
    UpdateRank(1, own, list);
}

// Shared by both lists; the current page decides between stars and contribution. Index 0 is drawn
// as rank 1. Rewards are shown only while the season ranking is on.
void UIUnionRankPanel::Fill(VirtualListItem& item, const std::shared_ptr<UnionInfoList>& list) {
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(list->size())) return;
    if (auto* row = item.gameObject->GetComponent<UIUnionRankItem>())
        row->SetData((*list)[static_cast<std::size_t>(item.Index)], _currentTabGroupIndex == 1, item.Index + 1, false, SeasonOn());
}

void UIUnionRankPanel::CTBOnRequestItem(VirtualListItem& item) { Fill(item, _ctbUnionList); }
void UIUnionRankPanel::StarOnRequestItem(VirtualListItem& item) { Fill(item, _starUnionList); }

void UIUnionRankPanel::SetMyRank() {
    if (!_myRank) return;
    const bool stars = _currentTabGroupIndex == 1;
    auto own = stars ? _myUnionStarRank : _myUnionCtbRank;
    // Before the first reply, or when there is no own record, a blank one is drawn instead of
    // leaving the old row in place.
    if (!own) own = std::make_shared<UnionInfoData>();
    _myRank->SetData(own, stars, own->Rank, true, SeasonOn());
    Show(_myRankItem.get(), true);
}

void UIUnionRankPanel::SetCountArea() {
    const bool on = SeasonOn();
    if (_coutAreaTrans) _coutAreaTrans->gameObject().SetActive(on);
    const std::int32_t last = _unionRank ? _unionRank->LastSeasonRank : 0;
    Show(_lastRankTxt.get(), last > 0);
    if (_lastRankTxt && last > 0) _lastRankTxt->set_text(UnionText("ui.UnionRankPanel.lastSeason", last));
    // SetCountArea runs on opening and again with new data, so the running countdown is stopped
    // first; otherwise two routines would write to the same label.
    CoroutineProxy::Stop(_timeCountCor);
    if (on) _timeCountCor = StartRoutine(SeasonCountDown::Run(_expireTimeTxt));
}

void UIUnionRankPanel::ShowHelp() {
    const auto contents = UISimpleRuleWin::GetDoubleContsByLggKey("ui.UnionRankHelp");
    if (!contents) return;
    // A copy, because the time is written into the text and both parts are then moved into the
    // rule window.
    auto [titles, lines] = *contents;
    if (!lines.empty() && !lines[0].empty()) {
        UnionManager* mgr = UnionManager::Instance();
        // The first line of the first section is a format string that takes the time left in the
        // season; without a manager the time is 0.
        lines[0][0] = StringUtils::Format(lines[0][0], Utils::GetTimeStringDHM(mgr ? mgr->SeasonExpireTime() : 0));
    }
    CoroutineProxy::Start(UISimpleRuleWin::Show(std::move(titles), std::move(lines), true));
}

void UIUnionRankPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _closeBtn);
    Remap(map, _helpBtn);
    Remap(map, _mainTab);
    Remap(map, _ctbVlist);
    Remap(map, _starVlist);
    Remap(map, _selfItemAreaGo);
    Remap(map, _selfItemPrefab);
    Remap(map, _itemPrefab);
    Remap(map, _coutAreaTrans);
    Remap(map, _lastRankTxt);
    Remap(map, _expireTimeTxt);
    Remap(map, _myRank);
    // The own row made in OnAwake is remapped along with the prefab's parts.
    Remap(map, _myRankItem);
}

// ---- UIUnionRankRewardPanel ----

void UIUnionRankRewardPanel::OnAwake() {
    if (_rankItemPrefab && _selfRankArea) {
        engine::GameObject* own = engine::Instantiate(*_rankItemPrefab, _selfRankArea.get());
        own->SetActive(false);
        _myRankItem = own;
        _myRankItemComp = own->GetComponent<UIUnionRankItem>();
    }
    // Both buttons run the same handler, so closing the window also claims the reward.
    for (auto* button : {_rewardBtn.get(), _closeBtn.get()})
        if (button) button->onClick().AddListener(Listener(this, &UIUnionRankRewardPanel::OnRewardBtnClick));
    if (_rankVlist) {
        if (_itemPrefab) _rankVlist->SetItemPrefabs({_itemPrefab});
        _rankVlist->OnRequestItem += ItemListener(this, &UIUnionRankRewardPanel::OnRequestItem);
    }
}

void UIUnionRankRewardPanel::OnOpen(const std::any&) {
    _unionRewardRank = &GetUnionRewardRank();
    _unionRewardRank->OnRankRewardListChangedEvent.Remove(this);
    _unionRewardRank->OnRankRewardListChangedEvent.Add(this, [this](const auto& own, const auto& list) { UpdateRewardRank(own, list); });
    // Gives the own row something to draw until the reply arrives; a record from an earlier
    // opening is kept.
    if (!_myRewardRank) _myRewardRank = std::make_shared<UnionInfoData>();
    SetMyRank();
    CoroutineProxy::Start(_unionRewardRank->RequestRewardRankData());
}

void UIUnionRankRewardPanel::OnWinDisable() {
    if (_unionRewardRank) _unionRewardRank->OnRankRewardListChangedEvent.Remove(this);
}

// `own` may be null and is then replaced in SetMyRank, but `list` is read at once and must exist,
// even if empty.
void UIUnionRankRewardPanel::UpdateRewardRank(const std::shared_ptr<UnionInfoData>& own,
                                              const std::shared_ptr<UnionInfoList>& list) {
    _myRewardRank = own;
    _rewardRankList = list;
    if (_rankVlist) {
        _rankVlist->ClearList();
        _rankVlist->Rebuild(static_cast<int>(list->size()));
    }
    SetMyRank();
}

void UIUnionRankRewardPanel::OnRequestItem(VirtualListItem& item) {
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_rewardRankList->size())) return;
    // Rewards are always shown here, unlike in the ranking window, where they depend on the
    // season.
    if (auto* row = item.gameObject->GetComponent<UIUnionRankItem>())
        row->SetData((*_rewardRankList)[static_cast<std::size_t>(item.Index)], false, item.Index + 1, false, true);
}

void UIUnionRankRewardPanel::SetMyRank() {
    if (!_myRankItem || !_myRankItemComp) return;
    if (!_myRewardRank) _myRewardRank = std::make_shared<UnionInfoData>();
    _myRankItemComp->SetData(_myRewardRank, false, _myRewardRank->Rank, true, true);
    _myRankItem->SetActive(true);
}

// Claims the season reward on the first press. A rank without a reward row gets a tip, clears the
// pending reward and closes without a request.
void UIUnionRankRewardPanel::OnRewardBtnClick() {
    const std::int32_t rank = _myRewardRank ? _myRewardRank->Rank : UnionInfoData::NotRanked;
    const pb::FamilyRankRewardConfig* row = UnionConfig::Instance()->GetUnionRankRewardConfigByRankNum(rank);
    if (!row) {
        TopTip::ShowTopTip(UnionText("ui.unionRewardPanel.noRankTip"), 2);
        SetSeasonReward(false);
        CloseWithoutParam();
        return;
    }
    // A second press never sends another claim; it only closes the window, whether the first is
    // still under way or has failed.
    if (_hasTryReward) {
        CloseWithoutParam();
        return;
    }
    _hasTryReward = true;
    engine::Ref<UIUnionRankRewardPanel> self(this);
    auto done = [self](bool ok) {
        // On failure the window stays open and the reward stays marked as pending.
        if (!ok) return;
        // Cleared before the window is tested, so a successful claim counts even if the window has
        // gone in the meantime.
        SetSeasonReward(false);
        if (self) self->CloseWithoutParam();
    };
    CoroutineProxy::Start(UnionRequest::UnionSeasonRankReward(done));
}

void UIUnionRankRewardPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _selfRankArea);
    Remap(map, _rankItemPrefab);
    Remap(map, _itemPrefab);
    Remap(map, _rankVlist);
    Remap(map, _rewardBtn);
    Remap(map, _closeBtn);
    Remap(map, _myRankItem);
    Remap(map, _myRankItemComp);
}

}  // namespace game
