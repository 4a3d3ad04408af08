/*
 * Drives the guard card dialogs: the detail view, the send confirmation, the yes-no question and
 * the rules page. A dialog's static Show packs its parameters and returns the routine that opens
 * the window by its id. OnAwake then finds the child objects by path and ties the buttons, and
 * OnOpen checks the parameters, closing the window again if they are unusable, before it fills
 * those objects. Child lookups may come back empty, so most later uses test for null. MakeCardItem
 * and BuildPages hold the parts that more than one page needs.
 */
#include "screens/card/CardDialogs.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/FriendData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "screens/card/CardUi.h"
#include "screens/card/GuardCardCardItem.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/RuleItems.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::ui::UIEvent;
using card_ui::OnTap;
using card_ui::OpenById;

}  // namespace

namespace card_ui {

// Takes its arguments by value because a coroutine can outlive the call that started it, and
// references to the caller's temporaries would dangle. Without a UIManager it ends at once, and
// onClose is not called.
engine::Routine OpenById(WinID id, UIWin::CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(id, std::move(onClose));
}

// For callers that do not wait: the routine is handed to CoroutineProxy, and nothing reports when
// the window opens or closes.
void StartOpen(WinID id) { CoroutineProxy::Start(OpenById(id)); }

}  // namespace card_ui

// Builds a template from the prefab registry, copies it under parent and destroys the template, so
// just the copy remains. Returns null if the template cannot be built or the copy has no
// GuardCardCardItem, so callers must test the result.
GuardCardCardItem* MakeCardItem(engine::Transform& parent) {
    engine::GameObject* templ = engine::assets::PrefabRegistry::BuildTemplate(GuardCardCardItem::AssetPath, "GuardCardItem", nullptr);
    if (!templ) return nullptr;
    engine::GameObject* item = engine::Instantiate(*templ, &parent);
    engine::Destroy(templ);
    item->set_name("GuardCardItem");
    return item->GetComponent<GuardCardCardItem>();
}

// ---- detail ----

engine::Routine UIGuardCardDetail::Show(GuardCardCardPtr cardData, bool isForceShowContent) {
    return OpenById(WindowIds::UIGuardCardDetail, GuardCardDetailOpenParam{std::move(cardData), isForceShowContent});
}

void UIGuardCardDetail::OnAwake() {
    engine::Transform& root = transform();
    // The card item is made once per window; SetContent refills the same item later.
    if (engine::Transform* anchor = root.Find("CardAnchor")) _cardItem = MakeCardItem(*anchor);
    _sendButton = engine::ComponentAt<engine::ui::Button>(root, "Send");
    OnTap(_sendButton, UIEvent<>::Listener(this, &UIGuardCardDetail::OnClickSend));
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Close"), UIEvent<>::Listener(this, &UIGuardCardDetail::OnCloseClick));
}

void UIGuardCardDetail::OnOpen(const std::optional<GuardCardDetailOpenParam>& param) {
    // A null card is caught here, not in Show. The return matters: the code below would otherwise
    // store a param that is not there.
    if (!param || !param->Data) {
        KTDebug::LogError(LogTag, "Wrong openParams to open UIGuardCardDetail");
        CloseWithoutParam();
        return;
    }
    _cardData = param->Data;
    _isForceShowContent = param->IsForceShowContent;
    SetContent();
    // Counts the send taps of one opening, so it starts again at 0 each time.
    _triggerTradeTimes = 0;
}

// Runs at opening and again when the trade friend list closes, so it must stay repeatable.
void UIGuardCardDetail::SetContent() {
    if (!_cardData) return;
    if (_cardItem) {
        _cardItem->SetItem(_cardData, false, true, true);
        if (_isForceShowContent) _cardItem->ForceShowContent();
        _cardItem->SetExchangeIcon(false);
    }
    // Grey, but a tap still says why the card cannot go.
    if (_sendButton) Utils::SetGreyStatusRecursively(&_sendButton->gameObject(), _cardData->IsSendable());
}

// Returns the language key of the first reason that blocks sending, or an empty string if the card
// may go. The order decides what the player reads: with one copy left and the send limit reached,
// the tip is SendNoEnough. One copy is not enough because the last one is kept; two pass. The
// second check also rules out a null manager, so IsSendLimit must stay below it.
std::string UIGuardCardDetail::SendBlockTip(const GuardCardCardData& card) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (card.IsRestrictedSendCardType()) return "GuardCard.Tips.SendCardStarLimit";
    if (!mgr || !mgr->IsSendable()) return "GuardCard.Tips.SendNoEnable";
    if (card.TotalNum <= 1) return "GuardCard.Tips.SendNoEnough";
    if (mgr->IsSendLimit()) return "GuardCard.Tips.SendTimesLimit";
    if (card.IsAllReceiveCard()) return "GuardCard.Tips.SendIsAllReceive";
    return {};
}

void UIGuardCardDetail::OnClickSend() {
    if (!_cardData) return;
    const std::string tip = SendBlockTip(*_cardData);
    if (!tip.empty()) {
        TopTip::ShowTopTip(Language::GetText(tip), 2);
        return;
    }
    // Counted once the card has passed the checks, so blocked taps do not add to it: the first tap
    // that goes through passes 1 to the trade system, the next one 2.
    ++_triggerTradeTimes;
    TradeSystemMgr* trade = TradeSystemMgr::Instance();
    if (!trade) return;
    // The friend list may close after this window is gone. The callback therefore holds a Ref and
    // tests it, where a bare this could dangle.
    engine::Ref<UIGuardCardDetail> self(this);
    trade->ShowTradeFriendList(
        TradeSource::GuardCard,
        [self](const WinClosed<>&) {
            // Sending may have changed the number of copies, so the card and the button are drawn
            // again.
            if (self) self->SetContent();
        },
        _cardData->Id(), _triggerTradeTimes);
}

// ---- send confirmation ----

engine::Routine UIGuardCardSendConfirm::Show(GuardCardSendInfo sendInfo) {
    return OpenById(WindowIds::UIGuardCardSendConfirm, std::move(sendInfo));
}

void UIGuardCardSendConfirm::OnAwake() {
    engine::Transform& root = transform();
    if (auto* frame = engine::ComponentAt<UISmallWin>(root, "UISmallWin")) {
        // Init comes before the frame's buttons are read and tied.
        frame->Init();
        OnTap(frame->closeBtn.get(), UIEvent<>::Listener(this, &UIGuardCardSendConfirm::OnCloseClick));
        OnTap(frame->largeBtn.get(), UIEvent<>::Listener(this, &UIGuardCardSendConfirm::OnConfirm));
        // One confirming button: the frame's pair stays hidden.
        frame->ShowBtns(false);
    }
    _selfInfo = engine::ComponentAt<PlayerInfoUI>(root, "UISmallWin/ContentTrans/Self/Name");
    _friendInfo = engine::ComponentAt<PlayerInfoUI>(root, "UISmallWin/ContentTrans/Friend/Name");
    if (engine::Transform* anchor = root.Find("UISmallWin/ContentTrans/CardAnchor")) _cardItem = MakeCardItem(*anchor);
}

void UIGuardCardSendConfirm::OnOpen(const std::optional<GuardCardSendInfo>& info) {
    // Both pointers are checked here because the lines below, and OnConfirm later, read through
    // them.
    if (!info || !info->cardData || !info->friendData) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    // Keeps its own copy, since OnConfirm needs the card and the friend long after this call has
    // returned.
    _sendInfo = *info;
    if (_selfInfo && Global::userData)
        _selfInfo->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), 0, false));
    if (_friendInfo) _friendInfo->Init(PlayerInfoUI::PlayerInfoUIParam(_sendInfo.friendData->BaseData(), 0, false));
    if (_cardItem) _cardItem->SetItem(_sendInfo.cardData, false, false, true);
}

// Starts the request and closes without waiting for its outcome, so a failed send cannot be shown
// in this window.
void UIGuardCardSendConfirm::OnConfirm() {
    if (GuardCardMgr* mgr = GuardCardMgr::Instance(); mgr && _sendInfo.cardData)
        CoroutineProxy::Start(mgr->RequestSendCard(_sendInfo.friendData, _sendInfo.cardData->Id(), {}, {}, {}));
    CloseWithoutParam();
}

// ---- yes-no dialog ----

engine::Routine UIGuardCardTipsConfirm::Show(std::shared_ptr<GuardCardTipsConfirmParam> param) {
    return OpenById(WindowIds::UIGuardCardTipsConfirm, std::move(param));
}

void UIGuardCardTipsConfirm::OnAwake() {
    engine::Transform& root = transform();
    _uiSmallWin = engine::ComponentAt<UISmallWin>(root, "UISmallWin");
    if (_uiSmallWin) {
        _uiSmallWin->Init();
        OnTap(_uiSmallWin->closeBtn.get(), UIEvent<>::Listener(this, &UIGuardCardTipsConfirm::OnCloseClick));
        OnTap(_uiSmallWin->leftBtn.get(), UIEvent<>::Listener(this, &UIGuardCardTipsConfirm::OnNo));
        OnTap(_uiSmallWin->rightBtn.get(), UIEvent<>::Listener(this, &UIGuardCardTipsConfirm::OnYes));
        // A yes-no pair: the frame's single large button stays hidden.
        _uiSmallWin->ShowBtns(true);
    }
    _contentText = engine::ComponentAt<engine::ui::Text>(root, "UISmallWin/ContentTrans/ContentText");
    _cardViewPort = engine::ObjectAt(root, "UISmallWin/ContentTrans/CardViewPort");
    _uCardImage = engine::ObjectAt(root, "UISmallWin/ContentTrans/ItemImage");
}

// Subscribes on each enable, with WhileEnabled() as the listener's scope, so that repeated
// openings do not pile up listeners.
void UIGuardCardTipsConfirm::OnWinEnable() {
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("guardCardGod"),
                             {this, &UIGuardCardTipsConfirm::OnUniversalCardNumChange}, WhileEnabled());
}
void UIGuardCardTipsConfirm::OnOpen(const std::shared_ptr<GuardCardTipsConfirmParam>& param) {
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = param;
    // A param with a card shows that card; one without shows the universal card's picture. Both
    // objects are set in both branches, because a window opened again may still have the other one
    // on.
    if (_param->cardData) {
        // Made at the first opening that has a card, then reused.
        if (!_cardItem && _cardViewPort) _cardItem = MakeCardItem(_cardViewPort->transform());
        if (_cardViewPort) _cardViewPort->SetActive(true);
        if (_uCardImage) _uCardImage->SetActive(false);
        if (_cardItem) _cardItem->SetItem(_param->cardData, false, true, true);
    } else {
        if (_cardViewPort) _cardViewPort->SetActive(false);
        if (_uCardImage) _uCardImage->SetActive(true);
    }
    // A copy: Answer empties the window's handler and leaves the one in the shared param alone.
    _handler = _param->handler;
    // Set at each opening, so hiding the "no" button for one question does not carry over to the
    // next.
    if (_uiSmallWin && _uiSmallWin->leftBtn) _uiSmallWin->leftBtn->gameObject().SetActive(_param->IsShowCancelButton);
    if (_contentText) _contentText->set_text(_param->contentText);
    if (_uiSmallWin && _uiSmallWin->titleText) _uiSmallWin->titleText->set_text(_param->titleText);
}

void UIGuardCardTipsConfirm::Answer(bool yes) {
    // The handler may open another window: it is taken first, so a second answer finds none.
    std::function<void(bool)> handler = std::move(_handler);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. If the
    // handler leads back into Answer, that inner call finds nothing to run and just closes.
    _handler = nullptr;
    if (handler) handler(yes);
    CloseWithoutParam();
}

// Ignores the amount in the event and asks the manager for the current count. At 0 the question
// has lost its point, so the window closes without calling the handler.
void UIGuardCardTipsConfirm::OnUniversalCardNumChange(const std::int64_t&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && mgr->UniversalCardNum() == 0) CloseWithoutParam();
}

// Reads the object's own active flag, the one OnOpen sets, so a hidden parent does not change the
// answer.
bool UIGuardCardTipsConfirm::CardShown() const { return _cardViewPort && _cardViewPort->activeSelf(); }
bool UIGuardCardTipsConfirm::UniversalCardPictureShown() const { return _uCardImage && _uCardImage->activeSelf(); }

// ---- rules ----

void UIGuardCardRule::OnAwake() {
    engine::Transform& root = transform();
    OnTap(engine::ComponentAt<engine::ui::Button>(root, "Close"), UIEvent<>::Listener(this, &UIGuardCardRule::OnCloseClick));
    engine::Transform* content = root.Find("Content");
    engine::Transform* title = root.Find("RuleTitleItem");
    // The pages are built once, at awake, from the title object in the window; false puts the
    // inserted objects after the lines.
    if (content && title) BuildPages("GuardCard.Rule", *content, title->gameObject(), _insertPrefabs, false);
}

// Makes one item per title from titleTemplate and fills it with the lines at the same index; a
// title without lines stays bare and gets no insert. Take lines {a}, {}, {b} and inserts x, y.
// With insertBeforeLines, x goes before a, the second page is skipped, and y goes before b.
// Without it the index is the page's own: x follows a, y is left unused with its empty page, and
// the third page finds no insert.
void UIGuardCardRule::BuildPages(const std::string& key, engine::Transform& content, engine::GameObject& titleTemplate,
                                 std::vector<engine::Ref<engine::GameObject>>& inserts, bool insertBeforeLines) {
    const auto pages = UISimpleRuleWin::GetDoubleContsByLggKey(key);
    if (!pages) return;
    const auto& [titles, lines] = *pages;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::GameObject* item = engine::Instantiate(titleTemplate, &content);
        // The template may be inactive, and a copy takes over that state.
        item->SetActive(true);
        auto* title = item->GetComponent<UIRuleTitlesItem>();
        if (!title) continue;
        title->InitTitle(static_cast<int>(i) + 1, titles[i]);
        const std::vector<std::string> empty;
        // The named empty vector lets both branches yield a reference, so a page's lines are not
        // copied, and fewer pages than titles is no error.
        const auto& page = i < lines.size() ? lines[i] : empty;
        if (page.empty()) continue;
        // The rules put page i's object after its lines; the strategy page takes them in
        // order, one before the lines of each page that has lines.
        const std::size_t at = insertBeforeLines ? placed : i;
        auto insert = [&] {
            if (at < inserts.size() && inserts[at]) {
                // Moves the object itself, not a copy, so each insert can be placed once.
                // SetParent adds it behind the children already there, which is why calling insert
                // before or after the lines decides its place.
                inserts[at]->transform().SetParent(&item->transform(), false);
                inserts[at]->SetActive(true);
                ++placed;
            }
        };
        if (insertBeforeLines) insert();
        for (const std::string& line : page) title->AddContent(line);
        if (!insertBeforeLines) insert();
    }
}

}  // namespace game
