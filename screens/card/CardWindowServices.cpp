/*
 * Implements the service interfaces through which other features open card windows without knowing
 * the window classes. The classes hold no state of their own: each call goes straight to a
 * window's class or to the UIManager. Calls that return nothing start their routine through
 * CoroutineProxy and do not wait, while those that return a Routine let the caller await the
 * window. ProvideCardWindows registers one instance of each under the given owner.
 */
#include "screens/card/CardWindowServices.h"

#include <memory>

#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "features/card/GuardCardMgr.h"
#include "features/card/ICardWindows.h"
#include "features/main/INavigationPageContent.h"
#include "features/reward/SpecialRewardWindows.h"
#include "features/shop/IShopCardBoxes.h"
#include "screens/card/CardPresentations.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/UILimitCardBox.h"
#include "screens/card/UIGuardCardMain.h"
#include "screens/reward/RewardFlyToPosHandler.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// With no UIManager every window counts as closed, so a routine waiting in WaitClosed ends instead
// of hanging.
bool WinOpen(WinID id) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsWinOpened(id);
}

// Ends at once when the window is not open, so it is of use only after the opening routine has
// been awaited.
engine::Routine WaitClosed(WinID id) {
    const engine::Until closed{[id] { return !WinOpen(id); }};
    co_await closed;
}

class CardManagerWindows final : public ICardWindows {
public:
    bool IsInUseUniversalCard() override { return UIGuardCardMain::IsInUseUniversalCard(); }
    void PlayGroupRewardAnimat(const GuardCardRewardAnimatData& data) override {
        UIManager* ui = UIManager::Instance();
        if (!ui) {
            // Without a manager no window will report back, so the callback is called right away
            // and a caller that waits for it can go on.
            if (data.AnimatFinishCallback) data.AnimatFinishCallback();
            return;
        }
        // The window gets its own copy, because `data` is only borrowed and the routine can
        // outlast this call.
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIGuardCardGroupRewardAnimat, {},
                                          std::make_shared<GuardCardRewardAnimatData>(data)));
    }
    void ShowUpgrade(std::shared_ptr<RewardData> reward, std::vector<int> cards) override {
        CoroutineProxy::Start(UIGuardCardUpgrade::Show(std::move(reward), std::move(cards), {}));
    }
    void CloseTradeFriendList() override {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UITradeFriendList);
    }
};

class RewardCardWindows final : public IRewardCardWindows {
public:
    engine::Routine ShowGainCard(RewardDetailPtr reward) override {
        co_await OpenGainCard(std::move(reward));
        co_await WaitClosed(WinID::UIGuardCardGainCard);
    }
    // Returns when Show has finished and leaves the window up; ShowGainCard adds the wait for it
    // to close.
    engine::Routine OpenGainCard(RewardDetailPtr reward) override {
        co_await UIGuardCardGainCard::Show(std::make_shared<GainGuardCardShowParam>(std::move(reward), false, false, nullptr, nullptr), {});
    }
    engine::Routine ShowCardBox(RewardDetailPtr reward) override {
        co_await UIGuardCardBoxAnimation::Show(std::move(reward));
        co_await WaitClosed(WinID::UIGuardCardBoxAnimation);
    }
    engine::Routine ShowUniversalCard(RewardDetailPtr) override {
        // The flag is shared because the window's callback and this routine each hold on to it,
        // and either may be the last to let go.
        auto done = std::make_shared<bool>(false);
        auto param = std::make_shared<UIGainUniversalCard::OpenParam>(
            UIGainUniversalCard::OpenParam{nullptr, [done] { *done = true; }, true});
        co_await UIGainUniversalCard::Show(param);
        // A window that could not open calls nobody back.
        if (!WinOpen(WinID::UIGainUniversalCard)) co_return;
        const engine::Until called{[done] { return *done; }};
        co_await called;
    }
    // True only for a known card of which none is owned, so ask before the reward is added to the
    // collection. A missing manager or an unknown card gives false.
    bool IsNewCard(const RewardDetailData& reward) override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        auto card = mgr ? mgr->GetCardData(reward.SubKey(), reward.PropertyKey()) : nullptr;
        return card && card->TotalNum == 0;
    }
    engine::Routine ShowNewCard(RewardDetailPtr reward, StoreCard storeCard) override {
        auto close = [] {
            if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIGuardCardGainCard);
        };
        // Copies both callbacks, since it is called later by the window. It passes the card on
        // first and then closes the window after the storing animation's time, which in turn ends
        // the wait below.
        auto store = [storeCard, close](engine::Transform& card, float scale) {
            if (storeCard) storeCard(card, scale);
            // The coroutine takes `close` as a parameter and captures nothing: parameters are
            // copied into its frame, whereas captures would vanish with this temporary lambda at
            // the first suspension.
            CoroutineProxy::Start([](std::function<void()> then) -> engine::Routine {
                co_await engine::Seconds{RewardFlyToPosHandler_GuardCard::StoreCardAniTime};
                then();
            }(close));
        };
        co_await UIGuardCardGainCard::Show(std::make_shared<GainGuardCardShowParam>(std::move(reward), true, true, close, store), {});
        co_await WaitClosed(WinID::UIGuardCardGainCard);
    }
    engine::Routine ShowCardOnItem(engine::GameObject& item, RewardDetailPtr reward, bool addToOwned) override {
        auto* holder = item.GetComponent<UIGuardCardRewardItem>();
        // A reward holder names its card directly; for other items the children are searched,
        // inactive ones included.
        GuardCardCardItem* widget = holder ? holder->CardItem : item.GetComponentInChildren<GuardCardCardItem>(true);
        if (!widget || !reward) co_return;
        // When the card is not to be added, only the locked face is filled in from the reward, and
        // the routine ends without an animation.
        if (!addToOwned) {
            widget->SetLockContentInfo(*reward);
            co_return;
        }
        co_await widget->ShowRewardAndRefreshData(reward, std::string(GuardCardCardItem::RewardSource::OpenBox));
    }
    engine::Transform* GuardCardButton() override { return CardTabButton(); }
};

class CardPage final : public ICardPage {
public:
    void ShowCardPage() override { CoroutineProxy::Start(UIGuardCardMain::Show()); }
};

// The shop's limited-box item shows its card ranges in the same bubble as the box window.
class ShopCardPreview final : public IShopCardPreview {
public:
    void ShowLimitCardPreview(engine::Transform& anchor, const IShopLimitCardBoxes::Record& box) override {
        LimitCardPreviewTip::Open({&anchor, box.GuardCardStart, box.GuardCardEnd, box.ActionCardStart, box.ActionCardEnd});
    }
};

}  // namespace

void ProvideCardWindows(Owner owner) {
    Services::Provide<ICardWindows>(std::make_shared<CardManagerWindows>(), owner);
    Services::Provide<IRewardCardWindows>(std::make_shared<RewardCardWindows>(), owner);
    Services::Provide<ICardPage>(std::make_shared<CardPage>(), owner);
    Services::Provide<IShopCardPreview>(std::make_shared<ShopCardPreview>(), owner);
}

}  // namespace game
