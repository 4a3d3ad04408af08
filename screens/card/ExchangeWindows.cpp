/*
 * Turns spare card copies into rewards, from the list of offers to the request handed to
 * GuardCardMgr, and separately shows the gold cards of a running activity. Tapping an offer opens
 * the choice panel with that offer as its parameter. The panel lays the spare cards out in rows,
 * and each tap in a cell goes back through cardChangeAction to the panel, which keeps the star
 * total and the picks. An exact total is sent at once, while a larger one passes through the
 * surplus warning first. The GuardCardExchangeSucc event then makes the offer cells and the offers
 * window reread their numbers. GuardCardMgr's data must be requested or set up before a window
 * reads it.
 */
#include "screens/card/ExchangeWindows.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Scene.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/card/CardActivities.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardUi.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/GuardCardWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::ui::UIEvent;

using card_ui::OnTap;
using card_ui::StartOpen;

// Changes the count stored under a key, or appends a new entry when the key is missing and delta
// is positive. A negative delta on a missing key does nothing. An entry that drops to 0 stays in
// the list: adding 1 and then -1 leaves the key with a count of 0, so code that tests for a key's
// presence must not take it to mean that copies are picked.
void AddPick(GuardCardChoosedCardDic& picked, const std::string& key, int delta) {
    for (auto& [k, n] : picked)
        if (k == key) {
            n += delta;
            return;
        }
    if (delta > 0) picked.emplace_back(key, delta);
}

// Gives null when the activity centre is absent, when no record has this id, or when the record is
// of another type, since dynamic_cast turns both a null pointer and a mismatch into null. The
// returned pointer does not own the record, so callers test it or copy from it at once and do not
// store it.
template <class Record>
Record* ActivityRecord(const char* id) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    auto record = centre ? centre->GetActDataByID(id) : nullptr;
    return dynamic_cast<Record*>(record.get());
}

// An exchange's remaining time, once a second, while its record shows it: the star
// exchange refreshes its status below a second and stops once past its end, the gold-card
// exchange refreshes it and stops at the end.
engine::Routine ActivityCountDown(engine::Ref<engine::ui::Text> label, const char* activityId, const char* textKey,
                                  bool stopAtEnd) {
    // The record is looked up again on every pass and not held across the one-second wait, so a
    // record that has disappeared ends the loop.
    auto record = [activityId] {
        auto* centre = activity::ActivityCenterMgr::Instance();
        return centre ? centre->GetActDataByID(activityId) : nullptr;
    };
    auto first = record();
    if (!first || !label) co_return;
    // Visibility is decided once, before the loop, which does not test IsShowLeftSecond again.
    label->gameObject().SetActive(first->IsShowLeftSecond());
    if (!first->IsShowLeftSecond()) co_return;
    // The label is a Ref that is tested again after each wait, so the routine ends when the text
    // object is gone and does not write to it.
    while (label) {
        auto data = record();
        if (!data || (!stopAtEnd && data->LeftSecond() < 0)) co_return;
        // At 0 seconds both modes refresh the status. With stopAtEnd the routine ends here and the
        // label keeps the text of the previous pass. Without it, the time read after the refresh
        // is still written, and the loop goes on each second until the value is negative.
        if (data->LeftSecond() < 1) {
            data->RefreshStatus(true);
            if (stopAtEnd) co_return;
        }
        label->set_text(Language::GetText(textKey, Utils::GetTimeStringDHM(data->LeftSecond())));
        co_await engine::Seconds{1};
    }
}

}  // namespace

// A key that was never picked and a key whose count was reduced back to 0 both give 0, so callers
// cannot tell them apart from this result.
int PickedCount(const GuardCardChoosedCardDic& picked, const std::string& key) {
    for (const auto& [k, n] : picked)
        if (k == key) return n;
    return 0;
}

// ---- offers ----

void GuardCardExchangeItem::Awake() {
    engine::Transform& root = transform();
    _rewardPreviewItem = engine::ComponentAt<RewardPreviewItem>(root, "RewardPreviewItem");
    _exchangeStarNumText = engine::ComponentAt<engine::ui::Text>(root, "NeedStar");
    _exchangeProcessText = engine::ComponentAt<engine::ui::Text>(root, "Process");
    _rewardNameText = engine::ComponentAt<engine::ui::Text>(root, "RewardName");
    _exchangeBtn = engine::ComponentAt<engine::ui::Button>(root, "ExchangeBtn");
    _exchangedImg = engine::ObjectAt(root, "Exchanged");
    OnTap(_exchangeBtn, UIEvent<>::Listener(this, &GuardCardExchangeItem::OnExchange));
}

void GuardCardExchangeItem::OnEnable() {
    EventCenter::AddListener(EventNames::GuardCardExchangeSucc, {this, &GuardCardExchangeItem::OnExchangeSucc},
                             WhileEnabled());
}
// A null offer leaves the cell with what it had, so _exchangeItemData stays non-null and
// SetProcess can read it unchecked. An offer without reward data still gets its price and
// progress, but the preview and the name are not updated.
void GuardCardExchangeItem::Init(GuardCardExchangeItemPtr data) {
    if (!data) return;
    _exchangeItemData = std::move(data);
    auto reward = _exchangeItemData->rewardDetailData();
    if (_rewardPreviewItem && reward) _rewardPreviewItem->SetItem(reward);
    if (_exchangeStarNumText) _exchangeStarNumText->set_text(std::to_string(_exchangeItemData->NeedStar));
    if (_rewardNameText && reward) _rewardNameText->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
    SetProcess();
}

// The exchange button and the used-up picture exclude each other. With a limit of 3, a current
// number of 2 shows the button, and 3 hides it and shows the picture.
void GuardCardExchangeItem::SetProcess() {
    if (_exchangeProcessText) _exchangeProcessText->set_text(_exchangeItemData->ExchangeProcessStr());
    const bool open = _exchangeItemData->exhangeCurrentNum < _exchangeItemData->_exchangeLimitNum;
    if (_exchangeBtn) _exchangeBtn->gameObject().SetActive(open);
    card_ui::SetShown(_exchangedImg, !open);
}

// Each offer cell hears every success, so the id picks out the one concerned. The redraw reads the
// cell's own record and not the one in the event, so the new count appears only if it is already
// stored in that shared record when the event is raised.
void GuardCardExchangeItem::OnExchangeSucc(const std::shared_ptr<GuardCardExchangeItemData>& offer) {
    if (offer && offer->exchangeId == _exchangeItemData->exchangeId) SetProcess();
}

// The same shared offer is passed on as the open parameter, so the choice panel works on the
// record this cell shows and not on a copy.
void GuardCardExchangeItem::OnExchange() { StartOpen(WindowIds::UIGuardCardBoxExchangeChoosePanle, _exchangeItemData); }

bool GuardCardExchangeItem::ExchangeButtonShown() const { return _exchangeBtn && _exchangeBtn->gameObject().activeSelf(); }
bool GuardCardExchangeItem::UsedUpShown() const { return _exchangedImg && _exchangedImg->activeSelf(); }

// ---- exchange window ----

void UIGuardCardBoxExchange::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Close"), UIEvent<>::Listener(this, &UIGuardCardBoxExchange::OnCloseClick));
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Rule"), UIEvent<>::Listener(this, &UIGuardCardBoxExchange::OnRule));
    _leftStarText = engine::ComponentAt<engine::ui::Text>(root, "Container/LeftStar");
    _leftTimeText = engine::ComponentAt<engine::ui::Text>(root, "Container/LeftTime");
    // The order of the children matters: InitUI pairs the first cell found with offer 1, the
    // second with offer 2 and so on. Children without the component are skipped and take up no
    // number.
    if (engine::Transform* items = root.Find("Container/Items"))
        for (int i = 0; i < items->childCount(); ++i)
            if (auto* item = items->GetChild(i)->gameObject().GetComponent<GuardCardExchangeItem>()) _boxExchangeItemList.push_back(item);
}

void UIGuardCardBoxExchange::OnRule() { StartOpen(WinID::UIGuardCardExchangeStrategy); }

void UIGuardCardBoxExchange::OnWinEnable() {
    EventCenter::AddListener(EventNames::GuardCardExchangeSucc, {this, &UIGuardCardBoxExchange::OnExchangeSucc},
                             WhileEnabled());
    StartRoutine(TimeLabel());
}
// Without a running star exchange the window logs an error and closes before any data is
// requested.
void UIGuardCardBoxExchange::OnOpen(const std::any&) {
    if (!ActivityRecord<ActDataGuardCardExchange>("guardCardExchange")) {
        KTDebug::LogError(LogTag(), "no guardCardExchange activity to open UIGuardCardBoxExchange");
        CloseWithoutParam();
        return;
    }
    StartRoutine(RequestData());
}

engine::Routine UIGuardCardBoxExchange::RequestData() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) co_return;
    // The window may be destroyed while the request is pending. The Ref is tested after the wait,
    // before any member is touched.
    engine::Ref<UIGuardCardBoxExchange> self(this);
    co_await mgr->RequestExchangeData();
    if (!self) co_return;
    // Filling the window waits for the request, because the star balance and the offers are read
    // from the manager.
    InitUI();
    // The spare copies' groups: their pictures load while the player reads the offers.
    for (const GuardCardCardPtr& card : mgr->ExchangeCardDataList()) {
        // A group lookup that throws std::out_of_range costs only that card's picture, and the
        // loop goes on with the next card. The downloads run on CoroutineProxy and not on the
        // window's own StartRoutine.
        try {
            CoroutineProxy::Start(mgr->DownloadCardPicture(mgr->GetGuardCardGroupData(card->GroupId, card->CardType)));
        } catch (const std::out_of_range&) {
        }
    }
}

void UIGuardCardBoxExchange::InitUI() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) return;
    if (_leftStarText) _leftStarText->set_text(std::to_string(mgr->ExtraStarNum));
    const auto& offers = mgr->ExchangeItems();
    for (std::size_t k = 0; k < _boxExchangeItemList.size(); ++k) {
        // Offers are keyed from 1 while the cells count from 0, so cell 0 takes offer 1 and cell 3
        // takes offer 4. An offer numbered beyond the last cell is not shown.
        auto found = offers.find(static_cast<int>(k) + 1);
        // A slot the server sent no offer for stays hidden.
        _boxExchangeItemList[k]->gameObject().SetActive(found != offers.end());
        if (found != offers.end()) _boxExchangeItemList[k]->Init(found->second);
    }
}

engine::Routine UIGuardCardBoxExchange::TimeLabel() {
    co_await ActivityCountDown(engine::Ref<engine::ui::Text>(_leftTimeText), "guardCardExchange", "GuardCard.Exchange.actTime", false);
}

// Only the star balance is redrawn here; the offer cells listen to the same event and update their
// own progress.
void UIGuardCardBoxExchange::OnExchangeSucc(const std::shared_ptr<GuardCardExchangeItemData>&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && _leftStarText) _leftStarText->set_text(std::to_string(mgr->ExtraStarNum));
}

void UIGuardCardBoxExchange::OnClose() {
    UIWin::OnClose();
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) mgr->SetShowNotice(false);
}

std::string UIGuardCardBoxExchange::LeftStarText() const { return _leftStarText ? _leftStarText->text() : std::string(); }

// ---- card cells ----

void GuardCardExchangeCardItem::Awake() {
    engine::Transform& root = transform();
    _addBtn = engine::ComponentAt<engine::ui::Button>(root, "Add");
    _reduceBtn = engine::ComponentAt<engine::ui::Button>(root, "Reduce");
    _exchangeCardNum = engine::ComponentAt<engine::ui::Text>(root, "Num");
    if (engine::Transform* parent = root.Find("CardParent")) _cardItem = MakeCardItem(*parent);
    OnTap(_addBtn, UIEvent<>::Listener(this, &GuardCardExchangeCardItem::OnAdd));
    OnTap(_reduceBtn, UIEvent<>::Listener(this, &GuardCardExchangeCardItem::OnReduce));
}

void GuardCardExchangeCardItem::OnEnable() {
    EventCenter::AddListener(EventNames::GuardCardChooseAllCard, {this, &GuardCardExchangeCardItem::OnChooseAll},
                             WhileEnabled());
}
// Called again whenever a row is bound, so the cell must take its whole state from the arguments.
// The count comes from the shared picks, which lets a card that scrolled out of view return with
// the number chosen before. Without picks the count starts at 0.
void GuardCardExchangeCardItem::Init(GuardCardCardPtr card, std::shared_ptr<GuardCardChoosedCardDic> picked, bool enableClick,
                                     bool showNum) {
    _data = std::move(card);
    _picked = std::move(picked);
    if (!_data) return;
    if (_cardItem) _cardItem->SetItem(_data, enableClick, showNum, false);
    _curCardNum = _picked ? PickedCount(*_picked, GuardCardMgr::GetExchangeCardDictKey(*_data)) : 0;
    if (_exchangeCardNum) _exchangeCardNum->set_text(std::to_string(_curCardNum));
    RefreshButtons();
    gameObject().set_name(std::to_string(_data->Id()));
}

void GuardCardExchangeCardItem::RefreshButtons() {
    if (!_data) return;
    Utils::SetButtonLocked(_addBtn, AddLocked(), true);
    Utils::SetButtonLocked(_reduceBtn, ReduceLocked(), true);
}

// Adding is locked once every spare copy is picked: with LeftNum 2, a count of 2 locks it. A cell
// without a card is locked too, which also keeps LeftNum from being read through a null pointer.
bool GuardCardExchangeCardItem::AddLocked() const { return !_data || _curCardNum >= _data->LeftNum(); }
bool GuardCardExchangeCardItem::ReduceLocked() const { return _curCardNum < 1; }

void GuardCardExchangeCardItem::RefreshTexts() {
    if (_exchangeCardNum) _exchangeCardNum->set_text(std::to_string(_curCardNum));
    // The number on the card shows the copies still free to pick. With LeftNum 3 and 1 picked it
    // reads "+2", and with all 3 picked it is empty rather than "+0".
    const int unpicked = _data->LeftNum() - _curCardNum;
    if (_cardItem) _cardItem->SetNum(unpicked > 0 ? "+" + std::to_string(unpicked) : std::string());
}

// The limit is tested here as well as in the button lock, so the count cannot pass LeftNum
// whichever way the method is called. The cell changes only its own count; the shared picks and
// the star total are updated by the panel through cardChangeAction. OnReduce mirrors this with 0
// as the lower limit.
void GuardCardExchangeCardItem::OnAdd() {
    if (!_data || _curCardNum >= _data->LeftNum()) return;
    ++_curCardNum;
    RefreshTexts();
    if (cardChangeAction) cardChangeAction(_data, _data->StarNum, true);
    RefreshButtons();
}

void GuardCardExchangeCardItem::OnReduce() {
    if (!_data || _curCardNum <= 0) return;
    --_curCardNum;
    RefreshTexts();
    if (cardChangeAction) cardChangeAction(_data, _data->StarNum, false);
    RefreshButtons();
}

// Takes over the result of the panel's automatic pass. cardChangeAction is deliberately not
// called, because the panel has already put these copies into its total and a call would count
// them twice. A card whose key is not in the list keeps its current count.
void GuardCardExchangeCardItem::OnChooseAll(const std::shared_ptr<GuardCardChoosedCardDic>& picked) {
    if (!picked || !_data) return;
    const std::string key = GuardCardMgr::GetExchangeCardDictKey(*_data);
    bool listed = false;
    for (const auto& [k, n] : *picked) listed = listed || k == key;
    if (!listed) return;
    _curCardNum = PickedCount(*picked, key);
    RefreshTexts();
    RefreshButtons();
}

void GuardCardExchangeCardItemContainer::Awake() {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* cell = transform().GetChild(i)->gameObject().GetComponent<GuardCardExchangeCardItem>()) _cartItemList.push_back(cell);
}

void GuardCardExchangeCardItemContainer::Init(const GuardCardExchangeCardItemContainerData& row,
                                              GuardCardExchangeCardItem::ChangeAction change,
                                              std::shared_ptr<GuardCardChoosedCardDic> picked) {
    // Every cell of the row receives the same callback and the same shared picks, so all cells
    // report to one panel and read one list.
    for (std::size_t i = 0; i < _cartItemList.size(); ++i) {
        GuardCardExchangeCardItem* cell = _cartItemList[i];
        if (i >= row.cardData.size()) {
            // The first cell without a card is hidden and the binding stops there.
            cell->gameObject().SetActive(false);
            return;
        }
        cell->gameObject().SetActive(true);
        cell->cardChangeAction = change;
        cell->Init(row.cardData[i], picked, false, true);
    }
}

// ---- choice panel ----

void UIGuardCardBoxExchangeChoosePanle::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Close"),
           UIEvent<>::Listener(this, &UIGuardCardBoxExchangeChoosePanle::OnCloseClick));
    _chooseAllBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/ChooseAll");
    _exchangeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Exchange");
    OnTap(_chooseAllBtn, UIEvent<>::Listener(this, &UIGuardCardBoxExchangeChoosePanle::ChooseAll));
    OnTap(_exchangeBtn, UIEvent<>::Listener(this, &UIGuardCardBoxExchangeChoosePanle::ExchangeReward));
    _processBar = engine::ComponentAt<UIFillSlicedImage>(root, "Container/Process/Bar");
    _statProcess = engine::ComponentAt<engine::ui::Text>(root, "Container/Process/Text");
    _rewardPreviewItem = engine::ComponentAt<RewardPreviewItem>(root, "Container/RewardPreviewItem");
    _noCardTipGo = engine::ObjectAt(root, "Container/NoCardTip");
    _cardScrollviewAreaGo = engine::ObjectAt(root, "Container/CardScroll");
    _virtualList = engine::ComponentAt<VirtualList>(root, "Container/CardScroll");
    // The row template and the listener are set up once, here, because the Rebuild in OnOpen
    // depends on both to create and fill rows.
    if (_virtualList) {
        if (engine::Transform* row = root.Find("Templates/CardRow")) _virtualList->SetItemPrefabs({&row->gameObject()});
        _virtualList->OnRequestItem +=
            engine::Event<VirtualListItem&>::Listener(this, &UIGuardCardBoxExchangeChoosePanle::OnRequestItem);
    }
    if (_processBar) _processBar->set_sliceFillAmount(0);
}

void UIGuardCardBoxExchangeChoosePanle::OnOpen(const GuardCardExchangeItemPtr& offer) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!offer || !mgr) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _itemData = offer;
    // This must run before ExchangeCardDataList is read below, as it prepares the list the rows
    // are made from.
    mgr->SetupExchangeCardData();
    _cardItemContainerDataDic.clear();
    const auto& cards = mgr->ExchangeCardDataList();
    // Two cards go into each row. Five cards give row 0 with cards 0 and 1, row 1 with cards 2 and
    // 3, and row 2 with card 4 alone. The row number is the key by which OnRequestItem finds the
    // row again.
    for (std::size_t k = 0; k < cards.size(); ++k) _cardItemContainerDataDic[static_cast<int>(k / 2)].cardData.push_back(cards[k]);
    const bool none = _cardItemContainerDataDic.empty();
    card_ui::SetShown(_noCardTipGo, none);
    card_ui::SetShown(_cardScrollviewAreaGo, !none);
    _curTotalStarNum = 0;
    // The fresh list must exist before Rebuild, since OnRequestItem hands this pointer to the
    // cells. Creating a new object, and not clearing the old one, leaves the earlier picks intact
    // for others that still hold them, such as the data of the surplus warning.
    _choosedCardDataDic = std::make_shared<GuardCardChoosedCardDic>();
    if (!none && _virtualList) _virtualList->Rebuild(static_cast<int>(_cardItemContainerDataDic.size()));
    if (_processBar) _processBar->set_sliceFillAmount(0);
    if (_statProcess) _statProcess->set_text(StringUtils::Format("{0}/{1}", 0, _itemData->NeedStar));
    if (auto reward = _itemData->rewardDetailData(); reward && _rewardPreviewItem) _rewardPreviewItem->SetItem(reward);
    // No stars are picked yet, so the exchange starts locked; RefreshProgress decides on the lock
    // after each change.
    Utils::SetButtonLocked(_exchangeBtn, true, true);
}

// Fills a list item for the row at its Index. An index with no row, which includes any request
// after OnClose has cleared the map, leaves the item as it is.
void UIGuardCardBoxExchangeChoosePanle::OnRequestItem(VirtualListItem& item) {
    if (!item.gameObject) return;
    auto row = _cardItemContainerDataDic.find(item.Index);
    if (row == _cardItemContainerDataDic.end()) return;
    item.gameObject->set_name(std::to_string(item.Index));
    if (auto* container = item.gameObject->GetComponent<GuardCardExchangeCardItemContainer>()) {
        // The cells store this callback, so it holds a Ref and not a bare pointer; a call after
        // the panel is gone then does nothing.
        engine::Ref<UIGuardCardBoxExchangeChoosePanle> self(this);
        container->Init(
            row->second,
            [self](const GuardCardCardPtr& card, int star, bool add) {
                if (self) self->CardNumChange(card, star, add);
            },
            _choosedCardDataDic);
    }
}

// Keeps the star total and the shared picks in step for one copy added or removed. With a total of
// 4 and a card worth 3, adding gives 7 and removing it again gives 4. The total does not fall
// below 0, and a card that was never picked gets no entry by being removed.
void UIGuardCardBoxExchangeChoosePanle::CardNumChange(const GuardCardCardPtr& card, int starNum, bool isAdd) {
    if (!card || !_itemData) return;
    const std::string key = GuardCardMgr::GetExchangeCardDictKey(*card);
    if (isAdd) {
        _curTotalStarNum += starNum;
        AddPick(*_choosedCardDataDic, key, 1);
    } else {
        _curTotalStarNum = std::max(_curTotalStarNum - starNum, 0);
        if (std::any_of(_choosedCardDataDic->begin(), _choosedCardDataDic->end(), [&](const auto& p) { return p.first == key; }))
            AddPick(*_choosedCardDataDic, key, -1);
    }
    RefreshProgress();
}

void UIGuardCardBoxExchangeChoosePanle::RefreshProgress() {
    const int need = _itemData ? _itemData->NeedStar : 0;
    // The test on need avoids a division by zero when there is no offer or its price is 0; the bar
    // is then empty.
    if (_processBar) _processBar->set_sliceFillAmount(need > 0 ? static_cast<float>(_curTotalStarNum) / static_cast<float>(need) : 0);
    if (_statProcess) _statProcess->set_text(StringUtils::Format("{0}/{1}", _curTotalStarNum, need));
    Utils::SetButtonLocked(_exchangeBtn, _curTotalStarNum < need, true);
}

// Fills up from the picks already made, so the player's own choices are kept. Cards go by quality
// first and by stars only within one quality, so a low-quality card is used before a higher one
// even if it is worth more stars. With need 10, a total of 3 and, in that order, two copies worth
// 2 and two worth 4, the sum runs 5, 7, 11 and stops, one star over.
bool UIGuardCardBoxExchangeChoosePanle::ChooseAllCard(std::vector<GuardCardCardPtr> cards, int need, int& total,
                                                      GuardCardChoosedCardDic& picked) {
    std::stable_sort(cards.begin(), cards.end(), [](const GuardCardCardPtr& a, const GuardCardCardPtr& b) {
        if (a->CardQuality != b->CardQuality) return a->CardQuality < b->CardQuality;
        return a->StarNum < b->StarNum;
    });
    // The pass works on copies of the total and the picks and writes them back only when the need
    // is met, so a failed attempt changes neither. The card list is taken by value for a similar
    // reason: sorting it must not reorder the manager's list.
    int sum = total;
    GuardCardChoosedCardDic result = picked;
    for (const GuardCardCardPtr& card : cards) {
        if (sum >= need) break;
        const std::string key = GuardCardMgr::GetExchangeCardDictKey(*card);
        // Copies of this card that are already picked are subtracted first: with LeftNum 3 and 1
        // picked, at most 2 more are taken.
        for (int left = card->LeftNum() - PickedCount(result, key); left > 0 && sum < need; --left) {
            sum += card->StarNum;
            AddPick(result, key, 1);
        }
    }
    if (sum < need) return false;
    total = sum;
    picked = std::move(result);
    return true;
}

void UIGuardCardBoxExchangeChoosePanle::ChooseAll() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || !_itemData) return;
    if (!ChooseAllCard(mgr->ExchangeCardDataList(), _itemData->NeedStar, _curTotalStarNum, *_choosedCardDataDic)) {
        TopTip::ShowTopTip(Language::GetText("GuardCard.Exchange.ChooseCard.Toptip"), 2);
        return;
    }
    RefreshProgress();
    // The total and the picks are final before the event goes out, because the bound cells read
    // their counts from the list it carries. Cards not bound to a cell get theirs later, in Init.
    EventCenter::Invoke(EventNames::GuardCardChooseAllCard, _choosedCardDataDic);
}

// With a price of 10, a total of 9 does nothing, 10 is sent at once, and 12 opens the warning with
// leftStar 2. In the last case this panel stays open beneath, so going back from the warning finds
// the picks unchanged.
void UIGuardCardBoxExchangeChoosePanle::ExchangeReward() {
    if (!_itemData || _curTotalStarNum < _itemData->NeedStar) return;
    if (_curTotalStarNum > _itemData->NeedStar) {
        auto tip = std::make_shared<GuardCardExchangeStarTipData>();
        tip->leftStar = _curTotalStarNum - _itemData->NeedStar;
        tip->choosedCardDataDic = _choosedCardDataDic;
        tip->exchangeId = _itemData->exchangeId;
        StartOpen(WindowIds::UIGuardCardExchangeStarTip, tip);
        return;
    }
    // The picks and the id are copied into locals before the window closes, so nothing after the
    // close reads its members. The request runs on CoroutineProxy because it has to continue
    // without this window.
    GuardCardChoosedCardDic picked = *_choosedCardDataDic;
    const int id = _itemData->exchangeId;
    CloseWithoutParam();
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) CoroutineProxy::Start(mgr->RequestExchangeReward(std::move(picked), id));
}

// Only the rows and the list items are dropped here. The total and the picks keep their values
// until the next OnOpen replaces them.
void UIGuardCardBoxExchangeChoosePanle::OnClose() {
    UIWin::OnClose();
    _cardItemContainerDataDic.clear();
    if (_virtualList) _virtualList->ClearList();
}

bool UIGuardCardBoxExchangeChoosePanle::ExchangeLocked() const { return _exchangeBtn && !_exchangeBtn->interactable(); }
std::string UIGuardCardBoxExchangeChoosePanle::ProgressText() const { return _statProcess ? _statProcess->text() : std::string(); }
bool UIGuardCardBoxExchangeChoosePanle::NoCardShown() const { return _noCardTipGo && _noCardTipGo->activeSelf(); }

// ---- surplus warning ----

void UIGuardCardExchangeStarTip::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Close"), UIEvent<>::Listener(this, &UIGuardCardExchangeStarTip::OnCloseClick));
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Back"), UIEvent<>::Listener(this, &UIGuardCardExchangeStarTip::OnCloseClick));
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Exchange"), UIEvent<>::Listener(this, &UIGuardCardExchangeStarTip::OnExchange));
    _tipText = engine::ComponentAt<engine::ui::Text>(root, "Container/Tip");
}

void UIGuardCardExchangeStarTip::OnOpen(const std::shared_ptr<GuardCardExchangeStarTipData>& data) {
    // The picks are checked as well as the data itself, because OnExchange dereferences both
    // without a further test.
    if (!data || !data->choosedCardDataDic) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _starTipData = data;
    if (_tipText) _tipText->set_text(Language::GetText("GuardCard.Exchange.StarTip.Tip0", _starTipData->leftStar));
}

void UIGuardCardExchangeStarTip::OnExchange() {
    if (!_starTipData) return;
    // The local pointer keeps the data alive past the close. The choice panel was left open when
    // this warning appeared, so it has to be closed here too before the request starts.
    std::shared_ptr<GuardCardExchangeStarTipData> data = _starTipData;
    CloseWithoutParam();
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIGuardCardBoxExchangeChoosePanle);
    if (GuardCardMgr* mgr = GuardCardMgr::Instance())
        CoroutineProxy::Start(mgr->RequestExchangeReward(*data->choosedCardDataDic, data->exchangeId));
}

std::string UIGuardCardExchangeStarTip::TipText() const { return _tipText ? _tipText->text() : std::string(); }

// ---- strategy page ----

void UIGuardCardExchangeStrategy::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Close"), UIEvent<>::Listener(this, &UIGuardCardExchangeStrategy::OnCloseClick));
    _leftStarText = engine::ComponentAt<engine::ui::Text>(root, "LeftStar");
    engine::Transform* content = root.Find("Content");
    engine::Transform* title = root.Find("RuleTitleItem");
    // The pages are built once per window, while OnOpen refreshes only the star balance.
    // _insertPrefab must therefore be filled before OnAwake runs.
    if (content && title) UIGuardCardRule::BuildPages("GuardCard.ExchangeStrategy", *content, title->gameObject(), _insertPrefab, true);
}

void UIGuardCardExchangeStrategy::OnOpen(const std::any&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && _leftStarText) _leftStarText->set_text("+" + std::to_string(mgr->ExtraStarNum));
}

// ---- gold-card exchange ----

void GoldCardExchangeItem::Awake() {
    if (engine::Transform* parent = transform().Find("CardContainer")) _cardItem = MakeCardItem(*parent);
    OnTap(engine::ComponentAt<engine::ui::Button>(transform(), "Trade"), UIEvent<>::Listener(this, &GoldCardExchangeItem::OnClick));
}

void GoldCardExchangeItem::SetItem(GuardCardCardPtr card) {
    _card = std::move(card);
    // The item may have been hidden by an earlier opening that listed fewer cards, so it is
    // switched on again before being filled.
    gameObject().SetActive(true);
    if (!_cardItem || !_card) return;
    _cardItem->SetItem(_card, true, true, true);
    _cardItem->ForceShowContent();
    engine::Ref<GoldCardExchangeItem> self(this);
    // A tap on the card does the same as the trade button. The handler is stored in the card item,
    // so it checks through a Ref that this item still exists.
    _cardItem->SetClickHandler([self](GuardCardCardItem&) {
        if (self) self->OnClick();
    });
}

void GoldCardExchangeItem::OnClick() { Handle(_card); }

// The order of the tests decides the outcome. A locked group gives the tip even if the card is
// owned, an owned card opens its detail, and a card without copies opens the friend request unless
// it is locking, in which case nothing happens.
void GoldCardExchangeItem::Handle(const GuardCardCardPtr& card) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!card || !mgr) return;
    if (!mgr->IsGroupUnlock(card->GroupId, card->CardType)) {
        TopTip::ShowTopTip(Language::GetText("legendaryExchange.tips"), 2);
    } else if (card->TotalNum > 0) {
        CoroutineProxy::Start(UIGuardCardDetail::Show(card, true));
    } else if (!card->IsLocking()) {
        CoroutineProxy::Start(GuardCardShareDialog::Show(card));
    }
}

void UIGoldCardExchange::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Container/Close"), UIEvent<>::Listener(this, &UIGoldCardExchange::OnCloseClick));
    _cardContainer = root.Find("Container/Cards");
    _leftTimeText = engine::ComponentAt<engine::ui::Text>(root, "Container/LeftTime");
    _goldCardItemPrefab = engine::ObjectAt(root, "Templates/GoldCardItem");
}

void UIGoldCardExchange::OnOpen(const std::any&) {
    auto* record = ActivityRecord<ActDataGoldCardExchange>("legendaryGuardCard");
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!record || !mgr) {
        KTDebug::LogError(LogTag(), "no legendaryGuardCard activity to open UIGoldCardExchange");
        CloseWithoutParam();
        return;
    }
    // The ids are copied because the record pointer is not owned here.
    _goldCardIdList = record->cardIdList;
    std::size_t shown = 0;
    for (int id : _goldCardIdList) {
        // Items are reused across openings, and a new one is made only when the list has run out.
        // Opening with three ids creates three items; opening later with two refills the first two
        // and the loop below hides the third. A missing template, container or component ends the
        // filling, and the items already filled stay shown.
        if (shown == _cardItemList.size()) {
            if (!_goldCardItemPrefab || !_cardContainer) break;
            engine::GameObject* made = engine::Instantiate(*_goldCardItemPrefab, _cardContainer);
            made->SetActive(true);
            auto* item = made->GetComponent<GoldCardExchangeItem>();
            if (!item) break;
            _cardItemList.push_back(item);
        }
        _cardItemList[shown++]->SetItem(mgr->GetCardData(id, "guardCard"));
    }
    for (std::size_t i = shown; i < _cardItemList.size(); ++i) _cardItemList[i]->gameObject().SetActive(false);
    StartRoutine(CountDown());
    if (auto* centre = activity::ActivityCenterMgr::Instance()) centre->RefreshActivityNotice("legendaryGuardCard");
}

engine::Routine UIGoldCardExchange::CountDown() {
    co_await ActivityCountDown(engine::Ref<engine::ui::Text>(_leftTimeText), "legendaryGuardCard", "legendaryExchange.countDownText", true);
}

// Counts items by their own active flag, so a hidden parent does not change the result.
int UIGoldCardExchange::ShownItems() const {
    int n = 0;
    for (GoldCardExchangeItem* item : _cardItemList) n += item->gameObject().activeSelf() ? 1 : 0;
    return n;
}

}  // namespace game
