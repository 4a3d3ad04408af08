/*
 * Declares windows and cells that share their data through shared_ptr and find their widgets by
 * path in Awake or OnAwake, so widget pointers are null before that and may stay null if a path is
 * absent. The choice panel owns the star total and the list of picks. Its cells keep only a count
 * of their own, report changes through a callback and read the shared list again when they are
 * bound. The picks travel on in the surplus warning's data, which can send the exchange in the
 * panel's place.
 */
#pragma once
// The two exchanges' windows. The star exchange: the offers (106), the choice of spare
// copies for one offer (107) with its choose-all pass, the surplus warning (108) and the
// strategy page (109). The gold-card exchange (15): the gold cards the running activity
// lists, each opening its detail or the friend request.
//
// Read first: UIGuardCardBoxExchangeChoosePanle::ChooseAllCard, CardNumChange.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "ui/WindowBase.h"

namespace game {

class GuardCardCardItem;
class RewardPreviewItem;
class UIFillSlicedImage;
class VirtualList;
class VirtualListItem;

// The copies picked of a card, by its exchange key (0 when none).
int PickedCount(const GuardCardChoosedCardDic& picked, const std::string& key);

// One offer in the exchange window. It shows the reward, the price in stars and how often the
// offer has been used, and follows successful exchanges by event without being filled again.
class GuardCardExchangeItem : public GameComponent {
public:
    void Awake() override;
    void OnEnable() override;
    void Init(GuardCardExchangeItemPtr data);
    void SetProcess();
    bool ExchangeButtonShown() const;
    bool UsedUpShown() const;
    void OnExchange();

private:
    void OnExchangeSucc(const std::shared_ptr<GuardCardExchangeItemData>& offer);

    RewardPreviewItem* _rewardPreviewItem = nullptr;
    engine::ui::Text* _exchangeStarNumText = nullptr;
    engine::ui::Text* _exchangeProcessText = nullptr;
    engine::ui::Text* _rewardNameText = nullptr;
    engine::ui::Button* _exchangeBtn = nullptr;
    engine::GameObject* _exchangedImg = nullptr;
    // Starts as an empty record and is replaced only by a non-null one, so methods may dereference
    // it without a check, even before Init.
    GuardCardExchangeItemPtr _exchangeItemData = std::make_shared<GuardCardExchangeItemData>();
};

// The window with the offers. It requests the exchange data each time it opens and fills its fixed
// set of cells only after the request has finished.
class UIGuardCardBoxExchange : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardBoxExchange";

    UIGuardCardBoxExchange() = default;
    // Copies the base window alone. The widget pointers and the cell list of the copy start empty
    // and are filled by its own OnAwake, so it does not point at the widgets of the window it was
    // copied from.
    UIGuardCardBoxExchange(const UIGuardCardBoxExchange& o) : UIWin(o) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnWinEnable() override;
    void InitUI();
    const std::vector<GuardCardExchangeItem*>& Items() const { return _boxExchangeItemList; }
    std::string LeftStarText() const;

private:
    engine::Routine RequestData();
    engine::Routine TimeLabel();
    void OnExchangeSucc(const std::shared_ptr<GuardCardExchangeItemData>&);
    void OnCloseClick() { CloseWithoutParam(); }
    void OnRule();

    engine::ui::Text* _leftStarText = nullptr;
    engine::ui::Text* _leftTimeText = nullptr;
    // Position decides which offer a cell shows: index k takes the offer with key k + 1.
    std::vector<GuardCardExchangeItem*> _boxExchangeItemList;
};

// One spare card with its add and reduce buttons. The count stays between 0 and the card's LeftNum
// when changed by the buttons, and the owner learns of each step of one copy through
// cardChangeAction.
class GuardCardExchangeCardItem : public GameComponent {
public:
    using ChangeAction = std::function<void(const GuardCardCardPtr& card, int starNum, bool isAdd)>;

    void Awake() override;
    void OnEnable() override;
    void Init(GuardCardCardPtr card, std::shared_ptr<GuardCardChoosedCardDic> picked, bool enableClick, bool showNum);
    void OnAdd();
    void OnReduce();
    bool AddLocked() const;
    bool ReduceLocked() const;
    int CurCardNum() const { return _curCardNum; }
    GuardCardCardItem* CardItem() const { return _cardItem; }
    const GuardCardCardPtr& Data() const { return _data; }

    // Called after the count and texts have changed and before the button locks are refreshed. It
    // may be empty. It must be set again when the cell is bound for another owner, as Init does
    // not touch it.
    ChangeAction cardChangeAction;

private:
    void RefreshButtons();
    void RefreshTexts();
    void OnChooseAll(const std::shared_ptr<GuardCardChoosedCardDic>& picked);

    engine::ui::Button* _addBtn = nullptr;
    engine::ui::Button* _reduceBtn = nullptr;
    engine::ui::Text* _exchangeCardNum = nullptr;
    GuardCardCardItem* _cardItem = nullptr;
    GuardCardCardPtr _data;
    // Shared with the panel and only read here, to restore the count when the cell is bound.
    // Writing to it from the cell would count a copy twice, since the panel records each change
    // itself.
    std::shared_ptr<GuardCardChoosedCardDic> _picked;
    int _curCardNum = 0;
};

// A row of the scrolling card list. It binds its child cells, in child order, to the cards of one
// row.
class GuardCardExchangeCardItemContainer : public engine::Component {
public:
    void Awake() override;
    void Init(const GuardCardExchangeCardItemContainerData& row, GuardCardExchangeCardItem::ChangeAction change,
              std::shared_ptr<GuardCardChoosedCardDic> picked);
    const std::vector<GuardCardExchangeCardItem*>& Cells() const { return _cartItemList; }

private:
    std::vector<GuardCardExchangeCardItem*> _cartItemList;
};

// The panel where spare copies are chosen for one offer. Both manual taps and the automatic pass
// end in the same total and picks, and the exchange button unlocks once the total reaches the
// offer's price.
class UIGuardCardBoxExchangeChoosePanle : public UIWinOf<std::shared_ptr<GuardCardExchangeItemData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardBoxExchangeChoosePanle";

    UIGuardCardBoxExchangeChoosePanle() = default;
    UIGuardCardBoxExchangeChoosePanle(const UIGuardCardBoxExchangeChoosePanle& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const GuardCardExchangeItemPtr& offer) override;
    void OnClose() override;
    void CardNumChange(const GuardCardCardPtr& card, int starNum, bool isAdd);
    void ChooseAll();
    void ExchangeReward();
    // The picks of the automatic pass over `cards` (cheapest first) until `need` is
    // reached; false, with the picks left as they were, when the copies are not enough.
    static bool ChooseAllCard(std::vector<GuardCardCardPtr> cards, int need, int& total, GuardCardChoosedCardDic& picked);

    int CurTotalStarNum() const { return _curTotalStarNum; }
    const GuardCardChoosedCardDic& Picked() const { return *_choosedCardDataDic; }
    const std::map<int, GuardCardExchangeCardItemContainerData>& Rows() const { return _cardItemContainerDataDic; }
    bool ExchangeLocked() const;
    std::string ProgressText() const;
    bool NoCardShown() const;

private:
    void OnRequestItem(VirtualListItem& item);
    void RefreshProgress();
    void OnCloseClick() { CloseWithoutParam(); }

    engine::ui::Button* _chooseAllBtn = nullptr;
    engine::ui::Button* _exchangeBtn = nullptr;
    VirtualList* _virtualList = nullptr;
    UIFillSlicedImage* _processBar = nullptr;
    engine::ui::Text* _statProcess = nullptr;
    RewardPreviewItem* _rewardPreviewItem = nullptr;
    engine::GameObject* _noCardTipGo = nullptr;
    engine::GameObject* _cardScrollviewAreaGo = nullptr;
    GuardCardExchangeItemPtr _itemData;
    // Stars of all picked copies together. It has to change along with _choosedCardDataDic, since
    // the total decides whether an exchange may be sent while the list decides which copies are
    // sent.
    int _curTotalStarNum = 0;
    // Rows by list index, counted from 0, with up to two cards each. Built in OnOpen and emptied
    // in OnClose.
    std::map<int, GuardCardExchangeCardItemContainerData> _cardItemContainerDataDic;
    // Never null, so Picked and CardNumChange dereference it directly. Cells and the surplus
    // warning hold the same object, so a change made here is visible to them.
    std::shared_ptr<GuardCardChoosedCardDic> _choosedCardDataDic = std::make_shared<GuardCardChoosedCardDic>();
};

// Asks for confirmation when the picks are worth more than the price. Going back closes only this
// window; confirming closes the choice panel as well and sends the picks it was given.
class UIGuardCardExchangeStarTip : public UIWinOf<std::shared_ptr<GuardCardExchangeStarTipData>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardExchangeStarTip";

    UIGuardCardExchangeStarTip() = default;
    UIGuardCardExchangeStarTip(const UIGuardCardExchangeStarTip& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<GuardCardExchangeStarTipData>& data) override;
    void OnExchange();
    std::string TipText() const;

private:
    void OnCloseClick() { CloseWithoutParam(); }

    engine::ui::Text* _tipText = nullptr;
    std::shared_ptr<GuardCardExchangeStarTipData> _starTipData;
};

class UIGuardCardExchangeStrategy : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardExchangeStrategy";

    UIGuardCardExchangeStrategy() = default;
    // Unlike the other windows, this one copies a field besides the base, because OnAwake of the
    // copy needs _insertPrefab to build its pages. Another field that is set before OnAwake would
    // have to be added here too.
    UIGuardCardExchangeStrategy(const UIGuardCardExchangeStrategy& o) : UIWin(o), _insertPrefab(o._insertPrefab) {}

    std::vector<engine::Ref<engine::GameObject>> _insertPrefab;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

private:
    void OnCloseClick() { CloseWithoutParam(); }
    engine::ui::Text* _leftStarText = nullptr;
};

// One gold card with its trade button. Handle is static and depends only on the card and the
// manager, so the tap behaviour can be used without an item.
class GoldCardExchangeItem : public engine::Component {
public:
    void Awake() override;
    void SetItem(GuardCardCardPtr card);
    void OnClick();
    // What a tap on a gold card does: a tip, its detail, the friend request, or nothing.
    static void Handle(const GuardCardCardPtr& card);

private:
    GuardCardCardItem* _cardItem = nullptr;
    GuardCardCardPtr _card;
};

// The gold-card window. Its cards come from the activity record, and it closes at once when that
// record or the manager is missing.
class UIGoldCardExchange : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGoldCardExchange";

    UIGoldCardExchange() = default;
    UIGoldCardExchange(const UIGoldCardExchange& o) : UIWin(o) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    int ShownItems() const;

private:
    engine::Routine CountDown();
    void OnCloseClick() { CloseWithoutParam(); }

    engine::Transform* _cardContainer = nullptr;
    engine::ui::Text* _leftTimeText = nullptr;
    engine::GameObject* _goldCardItemPrefab = nullptr;
    // Grows to the longest list shown so far and does not shrink. Items beyond the current list
    // are hidden, so its size is not the number of visible cards; ShownItems gives that.
    std::vector<GoldCardExchangeItem*> _cardItemList;
    std::vector<int> _goldCardIdList;
};

}  // namespace game
