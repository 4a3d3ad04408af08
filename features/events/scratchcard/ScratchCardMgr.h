#pragma once
// The scratch-card event ("scratchCard"): its state, the info, open and exchange form
// requests (protobuf replies bound to their paths), collect points from slot results,
// the entrance slider, the end of a card (reward, keep-multiplier offer, next card or a
// purchase offer) and the closing of its windows when the server says the event may no
// longer be played (148407). The windows (161 to 165) read the state through the manager
// and ask it for every request. Registers its record's class and jump type 93 while it
// lives.
//
// Read first: InitMgr, ScratchAtPosition, AfterScratchCard.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/SubOwner.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/scratchcard/ScratchCardData.h"

namespace game {
class GameAssetRequest;
class RewardDisplayInfo;
}  // namespace game

namespace game::scratchcard {

class ActDataScratchCard;
class UIScratchEntranceSlider;

// The keep-multiplier offer's open parameter (window 162).
struct UIScratchBuyMutipleOpenParam {
    UIScratchBuyMutipleOpenParam(std::int32_t mutiple, std::int32_t price_, std::int32_t cards, std::int32_t seconds)
        : mutipleNum(mutiple), price(price_), countDown(seconds), rewardCardNum(cards) {}
    std::int32_t mutipleNum = 0;
    std::int32_t price = 0;
    std::int32_t countDown = 0;
    std::int32_t rewardCardNum = 0;
};

// The leave dialog's open parameter (window 163): true when the player leaves.
using ScratchLeaveHandler = std::function<void(bool)>;

class ScratchCardMgr : public TimedEventMgr<ScratchCardMgr, ActDataScratchCard, activity::ActivityName::ScratchCard> {
public:
    static constexpr const char* LogTag = "ScratchCardMgr";
    static constexpr const char* SliderAssetPath = "DynamicModules/ScratchCard/UIScratchEntranceSlider";
    static constexpr std::int32_t E_SCRATCH_CARD_ACTION_CHECK = 148407;
    static constexpr std::int32_t StayMutipleOfferSeconds = 30;

    void OnAwake() override;
    void OnDestroyed() override;

    ScratchCardData Data;
    // True after a good info reply; false once the server changed what the record shows.
    bool IsDataUpdated = false;
    bool canShowGuide = true;
    // Written by the scratch-card guide.
    bool isPlayingGuide = false;

    // ---- asked by the activity record and the jump ----
    void InitMgr(std::shared_ptr<ActDataScratchCard> data);
    bool CanShowRedNotice() const;
    // Unless the data is current: the info request with input disabled, then
    // "OnScratchInfoDataBack".
    engine::Routine FreshDataAndUI();
    // The jump to the event: its window when the data came, else the tip.
    engine::Routine OpenScratchCard();

    // ---- asked by the windows ----
    engine::Routine ScratchAtPosition(std::int32_t position, std::function<void(bool)> callback);
    // Shows the finished card's reward, then the keep-multiplier offer or the next card.
    void GetReward();
    void AfterScratchCard();
    engine::Routine Buy(MyScratchCardBuyType type);
    bool CanShowGuide() const;
    bool ActivityOnline() const;
    std::string GetRemainTime() const;
    void AddMutiple() { ++Data.mutiple; }
    void FreshNotice();
    // The event's analytics record (`ReportAction` value); a purchase kind goes in its
    // extra field.
    static void Report(std::int32_t action, MyScratchCardBuyType type = MyScratchCardBuyType::None);

    // ---- state ----
    bool IsListening() const;
    UIScratchEntranceSlider* EntranceSlider() const { return _entranceSlider.get(); }
    const std::shared_ptr<ActDataScratchCard>& ActData() const { return _actData; }

private:
    // After a scratch or a purchase whose reply was lost: the card, and the coins and
    // energy its price and prizes move, as the server holds them, and the card window
    // redrawn from them.
    engine::Routine ReadBack();
    void PrepareAssets();
    engine::Routine LoadSliderAndRequest();
    engine::Routine RequestInfo();
    void OnNewIsland();
    void OnRotateFinish(const std::string& type);
    void OnRewardDisplayComplete(const std::shared_ptr<RewardDisplayInfo>& info);
    void OnGetSceneSubsidyReward(const std::string& kind);
    engine::Routine SubsidyRefresh();
    void GainIncrease(std::int32_t n);
    void CreateSlider();
    engine::Routine PlayCollectAnim(std::int32_t n);
    engine::Routine ShowReward();
    void CloseScratchWins();
    void UnloadSlider();

    std::shared_ptr<ActDataScratchCard> _actData;
    engine::Ref<UIScratchEntranceSlider> _entranceSlider;
    std::shared_ptr<GameAssetRequest> _request;
    // The flow's listeners, from the preparation of its assets to the close of its windows.
    SubOwner _untilClosed;
    bool _waitingIsland = false;
};

}  // namespace game::scratchcard
