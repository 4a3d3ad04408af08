/*
 * Fills the store tab with goods cards and carries an exchange from the tap to the updated card.
 * Show subscribes to the store, asks for fresh data and meanwhile lists what the store already
 * holds; ShowList hands the goods to the cards one by one. A card checks its good and opens the
 * exchange window, whose count goes to the store, and the store's finish event brings the new
 * numbers back to the matching card. The first visit after a level-up is a shared condition: it
 * changes the greeting and the cards' locks, and Hide ends it.
 */
#include "screens/union/UnionStorePanel.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserPrefs.h"
#include "core/Utils.Money.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/UnionData.h"
#include "features/union/UnionText.h"
#include "screens/union/UnionContribution.h"
#include "ui/UISmallWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {


constexpr const char* kLevelUpPref = "UnionLvUpEnterStoreFirst";

using widgets::OnClick;
using widgets::SetText;

int UnionLevel() { return UnionData::Instance()->MyData->Level; }

}  // namespace

// ---- the speech bubble ----

void UIUnionDialogue::Awake() {
    // Only empty references are filled, so ones already set win. The words are searched below
    // _trans, which therefore has to be settled first.
    if (!_trans) _trans = &transform();
    if (!_wordsText)
        if (engine::Transform* words = _trans->Find("words")) _wordsText = words->gameObject().GetComponent<engine::ui::Text>();
}

// Moves the references over to the matching parts of a clone. A reference field added to the class
// needs its own line here, or the clone would keep the template's part.
void UIUnionDialogue::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _trans);
    Remap(map, _wordsText);
}

std::string UIUnionDialogue::Words() const { return _wordsText ? _wordsText->text() : std::string(); }

void UIUnionDialogue::ShowDialog(const std::string& words) {
    // Full scale is restored because a PlayDialogueAni cut off midway can leave the bubble shrunk.
    if (_trans) _trans->set_localScale({1, 1, 1});
    SetText(_wordsText.get(), words);
}

// With both flags this takes about 0.3 + 0.2 + 0.3 = 0.8 s, and the words change while the bubble
// is shrunk to nothing. With hideTween alone the bubble stays shrunk at the end, which OnClickOmar
// uses after the last line.
engine::Routine UIUnionDialogue::PlayDialogueAni(std::string words, bool hideTween, bool showTween) {
    // An older tween would go on scaling the same transform against the new one.
    _tween.Kill();
    if (hideTween && _trans) {
        _tween = engine::anim::TweenScale(*_trans, 0.0f, HideSeconds).SetEase(engine::anim::Ease::OutExpo);
        const engine::Until hidden{[this] { return !_tween.IsActive(); }};
        co_await hidden;
    }
    SetText(_wordsText.get(), words);
    co_await engine::Seconds{PauseSeconds};
    if (showTween && _trans) {
        _tween = engine::anim::TweenScale(*_trans, 1.0f, ShowSeconds).SetEase(engine::anim::Ease::OutBack);
        const engine::Until shown{[this] { return !_tween.IsActive(); }};
        co_await shown;
    }
}

// ---- a goods card ----

void UnionStorePropItem::Awake() { OnClick(_exchangeBtn.get(), [this] { OnClickExchange(); }); }

void UnionStorePropItem::OnEnable() {
    EventCenter::AddListener(EventNames::UnionStoreExchangeSuc, {this, &UnionStorePropItem::OnExchangeSuc},
                             WhileEnabled());
}

// Disabling ends the store subscription made in InitData, so its flag is cleared and the next
// InitData subscribes again. The Unlock routine ends as well and never reaches its own reset,
// hence the second line.
void UnionStorePropItem::OnDisable() {
    _hasSetupExchangeCallback = false;
    _unlocking = false;
}

void UnionStorePropItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _propNameText);
    Remap(map, _propExchangText);
    Remap(map, _propPriceText);
    Remap(map, _exchangeBtn);
    Remap(map, _contributionImage);
    Remap(map, _rewardItem);
    Remap(map, _lock0);
    Remap(map, _lock1);
}

// Serves new and reused cards alike. A null good leaves the old texts standing, and the other
// methods then do nothing, as they check _prop.
void UnionStorePropItem::InitData(UnionStore* store, UnionStorePropertyPtr prop) {
    _unionStore = store;
    _prop = std::move(prop);
    if (!_prop) return;
    // Money and energy show the amount granted in place of a name; other goods take their name
    // from a text key that ends in GoodName.
    if (_prop->GoodName == PropertyNames::Money || _prop->GoodName == PropertyNames::Energy)
        SetText(_propNameText.get(), Utils::FormatNum(_prop->RewardData.GetRewardNumByType(_prop->GoodName)));
    else
        SetText(_propNameText.get(), UnionText("Unionstore.PropName." + _prop->GoodName));
    SetExchangedText();
    // The price text doubles as the lock text: a locked good shows the level it needs, an unlocked
    // one its cost in contribution.
    SetText(_propPriceText.get(),
            _prop->IsUnLock() ? std::to_string(_prop->Contribution) : UnionText("union.level.desc", _prop->Level));
    if (_rewardItem) _rewardItem->SetItem(_prop->RewardData.GetRewardByIndex(0));
    RefreshStatus();
    // ShowList can fill the same enabled card more than once, first from the held list and then
    // from the reply. Without the flag the handler would be added again and run twice for an
    // exchange.
    if (!_hasSetupExchangeCallback && _unionStore) {
        _hasSetupExchangeCallback = true;
        // Heard until the card's next disable.
        _unionStore->OnPropertyExchangeFinishEvent.Add(WhileEnabled(), [this](const UnionStorePropertyPtr& p) { OnExchangeFinish(p); });
    }
}

void UnionStorePropItem::SetExchangedText() {
    if (!_prop) return;
    SetText(_propExchangText.get(), StringUtils::Format("{0}/{1}", _prop->ExchangedNum, _prop->Limit));
}

// Passing true to SetGreyStatusRecursively means full colour, not grey. Icon and price are
// coloured only for a good that is both unlocked and affordable.
void UnionStorePropItem::RefreshStatus() {
    if (!_prop) return;
    const bool colourful = _prop->IsUnLock() && _prop->EnoughToExchange();
    if (_contributionImage) Utils::SetGreyStatusRecursively(&_contributionImage->gameObject(), colourful);
    if (_propPriceText) Utils::SetGreyStatusRecursively(&_propPriceText->gameObject(), colourful);
    // After a rise to level 5, goods of level 5 start out locked for show, while those of level 4
    // take the plain path below. The early return matters: the code after it would take the locks
    // off at once, as these goods are already unlocked.
    if (_prop->Level == UnionLevel() && UnionData::IsLvUpFirstEnterStore()) {
        widgets::Show(_lock0.get(), true);
        widgets::Show(_lock1.get(), true);
        if (_contributionImage) _contributionImage->gameObject().SetActive(false);
        _unlocking = true;
        StartRoutine(Unlock());
        return;
    }
    const bool locked = !_prop->IsUnLock();
    widgets::Show(_lock0.get(), locked);
    widgets::Show(_lock1.get(), locked);
    if (_contributionImage) _contributionImage->gameObject().SetActive(!locked);
}

// Leaves the card as RefreshStatus would show an unlocked good. The good is read after the wait,
// so the price belongs to whatever the card holds by then.
engine::Routine UnionStorePropItem::Unlock() {
    co_await engine::Seconds{UnlockSeconds};
    widgets::Show(_lock0.get(), false);
    widgets::Show(_lock1.get(), false);
    if (_contributionImage) _contributionImage->gameObject().SetActive(true);
    if (_prop) SetText(_propPriceText.get(), std::to_string(_prop->Contribution));
    _unlocking = false;
}

// Runs whichever good was traded, since spending contribution can make other goods unaffordable.
void UnionStorePropItem::OnExchangeSuc() { RefreshStatus(); }

void UnionStorePropItem::OnExchangeFinish(const UnionStorePropertyPtr& prop) {
    // The event reaches the other cards too, so the good is matched by id. The card then takes
    // over the object sent, whose count is the new one.
    if (!prop || !_prop || prop->Id != _prop->Id) return;
    _prop = prop;
    SetExchangedText();
    if (_propExchangText && _prop->ExchangedNum >= _prop->Limit) _propExchangText->set_color(engine::Color::red());
}

// The first failing check decides the answer: a good that is both locked and too dear gives the
// lock tip. Sold out raises an event instead of a tip, and the page answers it through the
// keeper's bubble.
void UnionStorePropItem::OnClickExchange() {
    if (!_prop) return;
    if (!_prop->IsUnLock()) return TopTip::ShowTopTip(UnionText("unionstore.prop.lock"), 2);
    if (_prop->ExchangedNum >= _prop->Limit) return EventCenter::Invoke(EventNames::UnionStroePropSoldOut);
    if (!_prop->EnoughToExchange()) return TopTip::ShowTopTip(UnionText("unionstore.prop.contributionshort"), 2);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The callback holds its own copy of the good and calls a static method, so it needs no card:
    // by the time the window closes, the card may show another good or be gone.
    UnionStorePropertyPtr prop = _prop;
    auto onClose = [prop](const WinClosed<int>& closed) { OnExchangeWindowClosed(prop, closed); };
    // Started on the proxy rather than as a routine of the card, which would end when the tab
    // hides.
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUnionExchangePropPanel, onClose, _prop));
}

void UnionStorePropItem::OnExchangeWindowClosed(const UnionStorePropertyPtr& prop, const WinClosed<int>& closed) {
    if (const int* count = closed.result) GetUnionStore().ExchangeProp(prop, *count);
}

// ---- the exchange window ----

void UIUnionExchangePropPanel::OnAwake() {
    if (engine::Transform* frame = transform().Find("UISmallWin")) {
        _uiSmallWin = frame->gameObject().GetComponent<UISmallWin>();
        if (_uiSmallWin) {
            _uiSmallWin->Init();
            // Closes without a result, so OnExchangeWindowClosed finds no count and sends nothing.
            OnClick(_uiSmallWin->closeBtn.get(), [this] { CloseWithoutParam(); });
        }
    }
    OnClick(_addBtn.get(), [this] { OnClickAdd(); });
    OnClick(_delBtn.get(), [this] { OnClickDel(); });
    OnClick(_tradeBtn.get(), [this] { OnClickTrade(); });
}

void UIUnionExchangePropPanel::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _rewardItem);
    Remap(map, _tradeNumTxt);
    Remap(map, _currentContributionTxt);
    Remap(map, _needContributionTxt);
    Remap(map, _addBtn);
    Remap(map, _delBtn);
    Remap(map, _tradeBtn);
}

void UIUnionExchangePropPanel::OnOpen(const UnionStorePropertyPtr& prop) {
    // A bare reopen keeps the item it showed last.
    if (prop) _propety = prop;
    if (_propety && _rewardItem) _rewardItem->SetItem(_propety->RewardData.GetRewardByIndex(0));
    // The count starts over at each opening, even when the same good is kept, and has to be set
    // before Refresh reads it.
    _currentNum = 1;
    Refresh();
    // Set here and not in Refresh, as the player's own contribution does not depend on the chosen
    // count.
    SetText(_currentContributionTxt.get(), std::to_string(UnionData::Instance()->CurrentContribution()));
}

// With a limit of 5 and 3 already exchanged, 2 remain. Without a good it is 0.
int UIUnionExchangePropPanel::MaxNum() const { return _propety ? _propety->Limit - _propety->ExchangedNum : 0; }

void UIUnionExchangePropPanel::Refresh() {
    SetText(_tradeNumTxt.get(), std::to_string(_currentNum));
    // Widened before multiplying: 100000 x 30000 = 3000000000 would not fit in 32 bits.
    const std::int64_t need = _propety ? static_cast<std::int64_t>(_propety->Contribution) * _currentNum : 0;
    SetText(_needContributionTxt.get(), std::to_string(need));
    // Greying changes the look at either end of the range; the click handlers check the ends
    // themselves.
    if (_delBtn) Utils::SetGreyStatusRecursively(&_delBtn->gameObject(), _currentNum != 1);
    if (_addBtn) Utils::SetGreyStatusRecursively(&_addBtn->gameObject(), _currentNum != MaxNum());
}

void UIUnionExchangePropPanel::OnClickAdd() {
    if (_currentNum >= MaxNum()) return;
    ++_currentNum;
    Refresh();
}

void UIUnionExchangePropPanel::OnClickDel() {
    if (_currentNum <= 1) return;
    --_currentNum;
    Refresh();
}

// The total depends on the count chosen here, so it is checked before closing. With 250 owned and
// a cost of 100, two units (200) pass, while three (300) give the tip and leave the window open.
// An exact match passes.
void UIUnionExchangePropPanel::OnClickTrade() {
    const std::int64_t need = _propety ? static_cast<std::int64_t>(_propety->Contribution) * _currentNum : 0;
    if (UnionData::Instance()->CurrentContribution() < need)
        return TopTip::ShowTopTip(UnionText("ui.unionStore.contri.notEnough"), 2);
    Close(_currentNum);
}

// ---- the store page ----

void UnionStorePanel::RemapReferences(const engine::CloneMap& map) {
    TabSelectItem::RemapReferences(map);
    Remap(map, _listContent);
    Remap(map, _goodsItemPrefab);
    Remap(map, _topBgContainer);
    Remap(map, _dialoguePrefab);
    Remap(map, _selfContributionPrefb);
    Remap(map, _omarBtn);
    Remap(map, _selfContribution);
    Remap(map, _unionDialogueScirpt);
}

void UnionStorePanel::Init() {
    TabSelectItem::Init();
    if (_topBgContainer && _selfContributionPrefb) {
        engine::GameObject* made = engine::Instantiate(*_selfContributionPrefb, _topBgContainer.get());
        // The template is inactive, so the copy has to be switched on.
        made->SetActive(true);
        _selfContribution = made->GetComponent<UIUnionSelfContribution>();
        if (_selfContribution) _selfContribution->SetDescText("ui.unionstore.selfContributionDesc");
    }
    if (_topBgContainer && _dialoguePrefab)
        if (engine::Transform* where = _topBgContainer->Find("TopContainer/DialogueContainer")) {
            engine::GameObject* made = engine::Instantiate(*_dialoguePrefab, where);
            made->SetActive(true);
            _unionDialogueScirpt = made->GetComponent<UIUnionDialogue>();
        }
    OnClick(_omarBtn.get(), [this] { OnClickOmar(); });
    _omarWordList = Language::GetArray("ui.unionOmarWords");
}

// An index outside the list, such as -1 or 0 on an empty list, gives an empty string, so callers
// need no check.
std::string UnionStorePanel::Line(int index) const {
    if (index < 0 || index >= static_cast<int>(_omarWordList.size())) return {};
    return _omarWordList[static_cast<std::size_t>(index)];
}

void UnionStorePanel::Show() {
    TabSelectItem::Show();
    _unionStore = &GetUnionStore();
    // The latest list wins: a list routine still running gives way to the next one.
    _unionStore->OnGoodsDataGetFinishEvent.Add(WhileShown(), [this](const UnionStorePropertyList& list) {
        StopRoutine(_listRoutine);
        _listRoutine = StartRoutine(ShowList(list));
    });
    _unionStore->OnPropertyExchangeFinishEvent.Add(WhileShown(), [](const UnionStorePropertyPtr&) {});
    // Asked only after subscribing, so even an immediate reply is heard. Such a reply would
    // already have started a list, which is why the routine is stopped again below.
    _unionStore->RequestStoreData();
    StopRoutine(_listRoutine);
    _listRoutine = StartRoutine(ShowList(_unionStore->GetUnionStorePropertyList()));
    _currentShowWordId = 0;
    const std::string words = UnionData::IsLvUpFirstEnterStore() ? UnionText("ui.unionstore.levelup.omarWords") : Line(0);
    if (_unionDialogueScirpt) _unionDialogueScirpt->ShowDialog(words);
    EventCenter::AddListener(EventNames::UnionStroePropSoldOut, {this, &UnionStorePanel::OnSoldOut}, WhileShown());
    _hasOpen = true;
}

void UnionStorePanel::Hide() {
    TabSelectItem::Hide();
    // Cards are switched off, not destroyed, and ShowList reuses them by position at the next
    // visit.
    if (_listContent)
        for (int i = 0; i < _listContent->childCount(); ++i) _listContent->GetChild(i)->gameObject().SetActive(false);
    // The bubble routine ends with the page and may not reach its own reset; a flag left true
    // would block later taps and sold-out lines.
    _isPlayAni = false;
    // A Hide with no Show before it must not use up the level-up visit, so _hasOpen is checked
    // too.
    if (_hasOpen && UnionData::IsLvUpFirstEnterStore()) {
        UserPrefs::SetInt(kLevelUpPref, 0);
        _hasOpen = false;
    }
}

std::vector<UnionStorePropItem*> UnionStorePanel::Cards() const {
    std::vector<UnionStorePropItem*> cards;
    if (!_listContent) return cards;
    for (int i = 0; i < _listContent->childCount(); ++i)
        if (auto* card = _listContent->GetChild(i)->gameObject().GetComponent<UnionStorePropItem>()) cards.push_back(card);
    return cards;
}

// The list is taken by value because the routine runs on after the caller's reference may be gone.
// Six goods take about 0.1 + 6 x 0.05 = 0.4 s.
engine::Routine UnionStorePanel::ShowList(UnionStorePropertyList list) {
    _listDone = false;
    _storeProperty = std::move(list);
    co_await engine::Seconds{ListDelaySeconds};
    for (std::size_t i = 0; i < _storeProperty.size(); ++i) {
        if (!_listContent) break;
        engine::GameObject* card = nullptr;
        // With 4 cards present and 6 goods, places 0 to 3 are reused and 4 and 5 are created.
        if (static_cast<int>(i) < _listContent->childCount()) {
            card = &_listContent->GetChild(static_cast<int>(i))->gameObject();
        } else if (_goodsItemPrefab) {
            card = engine::Instantiate(*_goodsItemPrefab, _listContent.get());
            // Named by place, so each card has a path of its own.
            card->set_name("Goods" + std::to_string(i));
            card->transform().set_localPosition({0, 0, 0});
            card->transform().set_localScale({1, 1, 1});
        }
        if (!card) break;
        // The card has to be active before InitData, which ties a listener to its enabled time and
        // may start its Unlock routine.
        card->SetActive(true);
        if (auto* item = card->GetComponent<UnionStorePropItem>()) item->InitData(_unionStore, _storeProperty[i]);
        co_await engine::Seconds{CardDelaySeconds};
    }
    _listDone = true;
}

// Dropped while the bubble is moving. The line counter is not touched, so the next tap goes on
// from where the keeper was.
void UnionStorePanel::OnSoldOut() {
    if (_isPlayAni) return;
    StartRoutine(PlayDialogue(UnionText("ui.unionstore.goodsSoldout.tips"), true, true));
}

engine::Routine UnionStorePanel::PlayDialogue(std::string words, bool hideTween, bool showTween) {
    _isPlayAni = true;
    if (_unionDialogueScirpt) co_await _unionDialogueScirpt->PlayDialogueAni(std::move(words), hideTween, showTween);
    _isPlayAni = false;
}

void UnionStorePanel::OnClickOmar() {
    if (_isPlayAni) return;
    const int w = _currentShowWordId;
    _currentShowWordId = w + 1;
    if (w + 1 < static_cast<int>(_omarWordList.size())) {
        StartRoutine(PlayDialogue(Line(w + 1), w != -1, true));
        return;
    }
    _currentShowWordId = -1;
    StartRoutine(PlayDialogue(Line(0), w != -1, false));
}

}  // namespace game
