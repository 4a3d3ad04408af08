#pragma once
// Friend help: the gift list other players' help left for this player (its claims and
// red dot), the offers the wheel hands out and their use on another player's island.
// An offer shows four face-down cards; the picked one turns to the server's choice; a
// limited offer pays its compensation at once, any other flies to the default target's
// island, where an upward swipe from the lower part of the screen uses the card.
// FriendHelpAction stages the cards (the cards' container, IHelpCards, plays its stage). A help
// starts from an offer the server still holds at "GameStart" (OnGameStart asks for it and
// ResumeHelp runs ReadyForHelp and, once the start-up queue lets it show over the spin
// page, StartHelp); nothing else starts one yet. The first
// help is led by its guide (FriendHelpGuide.h), which takes over after the pick.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "core/SubOwner.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/FriendHelpData.h"

namespace game {

class FriendHelpAction;
class GameAssetRequest;
class InteractTargetDataBase;
class IslandData;
class SpriteCache;

enum class FriendHelpActionStage : std::int32_t {
    none = 0,
    show = 1,
    rotate = 2,
    prepareToFly = 3,
    flyToIsland = 4,
    readyToUse = 5,
    use = 6,
    usePause = 7,
    useUnpause = 8,
    animFinish = 9,
};
const char* StageTrigger(FriendHelpActionStage stage);

// A swipe as the gesture kit reports it, in screen pixels from the bottom left.
struct HelpSwipe {
    engine::Vector2 start;
    engine::Vector2 delta;
};

class FriendHelpMgr : public ComponentSingleton<FriendHelpMgr> {
public:
    static constexpr const char* Tag = "FriendHelpMgr";
    static constexpr std::int32_t RewardListEmptyCode = 144908;
    static constexpr int CountDownSeconds = 10;
    static constexpr int CardCount = 4;
    static constexpr float SwipeBottomShare = 0.4f;
    static constexpr int HelpUnlockGuide = 37;
    // How long a read-back waits for a help under way to end before offering it again.
    static constexpr double HelpEndWaitSeconds = 10;
    static constexpr float PanelDelaySeconds = 1.5f;
    static constexpr float UseGuideDelay = 3.0f;

    // ---- the gift list ----
    int MsgCount() const { return static_cast<int>(_helpGiftList.size()); }
    bool NeedNoticeClaim() const { return _needNoticeClaim; }
    void SetNeedNoticeClaim(bool value);
    bool IsGiftFull = false;
    bool NeedRequestHelpList = true;
    std::int32_t SelectBuildingIndex = -1;
    std::int32_t SelectIndex = 0;

    const std::vector<FriendHelpGiftData>& HelpGiftList() const { return _helpGiftList; }
    FriendHelpGiftData GetHelpGiftData(int index) const;
    bool CanClaim(int index) const;
    bool HasGiftToClaim() const;
    void SetAllHelpGiftClaimed();
    void SetHelpGiftClaimed(int index);
    static std::string FormatRewardTip(const std::string& name, std::int32_t type);

    // A help-gift push ("isFull" 1: the gift box is full).
    void RefreshGift(const Json& json);
    // The "frdHelp" push: a banner, the gift, the own island's changed buildings and stars.
    void OnFrdHelpMsg(const Json& frame);
    void Preprocess();
    engine::Routine RequestHelpList();
    void Reward(std::function<void(bool)> callBack, int index);
    engine::Routine RewardRoutine(std::function<void(bool)> callBack, int index);
    engine::Routine TryRequestUnfinishOnLogin(std::function<void(std::shared_ptr<Json>)> callback);
    // Whether a resume reply holds an offer to deal again: "ret" 0 and a help type.
    static bool HoldsOffer(const Json* doc);
    // An offer the server still holds for the player (dealt before the game ended) is
    // dealt again on the wheel: ReadyForHelp, then StartHelp. `queued`: StartHelp waits in
    // the task queue for the spin page with nothing over it (the start-up windows), as the
    // first help's guide does.
    void ResumeHelp(const std::shared_ptr<Json>& doc, bool queued = false);

    // ---- the offer ----
    const std::shared_ptr<FriendHelpInfoData>& Data() const { return _data; }
    const std::shared_ptr<FriendHelpResultData>& ResultData() const { return _resultData; }
    FriendHelpType SelectType() const { return _data ? _data->Type : FriendHelpType::None; }
    std::shared_ptr<IslandData> CurrentIslandData() const;
    bool CanHelp(const InteractTargetDataBase& target) const;
    bool IsLimit() const { return _data && _data->IsLimit(); }
    FriendHelpFailType GetFailType() const { return _data ? _data->GetLimitType() : FriendHelpFailType::Nofriend; }

    void ReadyForHelp(const Json& json, std::int32_t multiple);
    void StartHelp();
    void OnSelectCard(const std::int32_t& index);
    void RandomSort();
    FriendHelpType GetTypeInList(int index) const;
    const std::vector<FriendHelpType>& CardList() const { return _cardList; }
    bool CountingDown() const { return _countDownCoroutine.IsRunning(); }
    // A swipe that uses the card: upward, from the lower part, the list folded, on the
    // island. Detaches the listener and uses the card when it is one.
    bool OnFingerSwipe(const HelpSwipe& swipe, float screenHeight);
    bool SwipeListened() const { return _swipeListened; }
    // Attach and detach OnFingerSwipe to the gesture kit's swipes, once.
    void AddEvent();
    void RemoveEvent();
    void TryUseCard();
    engine::Routine RequestUsage();
    void ResetUsageStatus();
    bool AttackTargetPanelSliderPanelVisible() const;
    std::shared_ptr<ConfirmParms> FormatParms();
    void OnConfirmPanelConfirm();
    void BackToWheel();
    bool Helping() const { return _helping; }
    FriendHelpAction* Action() const { return _action.get(); }

    // ---- its guides ----
    // The first help's guide (37) once the spin page shows, while it is not finished.
    void StartHelpGuide();
    // The use hint (39) 3 s after the card waits on the island with the list folded,
    // unless a guide runs or the hint is already on its way.
    void GuideUse();
    void StopGuideUse();
    void OnSliderPanelTabChange(int index);
    bool GuideUsePending() const { return _useGuideCoroutine.IsRunning(); }
    // The limited end (back to the spin with the compensation) and the trip to the
    // helped island; the first help's guide runs them itself.
    engine::Routine ToSpin();
    engine::Routine ToIsland();

    void OnAwake() override;

private:
    void OnGestureSwipe(const engine::Finger& finger);
    // After a lost reply: the gift list and the game (a claim), or the offer the server
    // still holds and the game (a use).
    engine::Routine ReadBackGifts();
    engine::Routine ReadBackHelp();
    void OnRequestSuccess();
    // Each game start asks for an unfinished help (TryRequestUnfinishOnLogin).
    void OnGameStart();
    engine::Routine ShowCard();
    engine::Routine CountDown();
    engine::Routine SelectCard();
    engine::Routine ShowResult();
    engine::Routine GuideUseInternal();
    engine::Routine Back();
    void ResetState();

    std::shared_ptr<FriendHelpInfoData> _data;
    std::shared_ptr<FriendHelpResultData> _resultData;
    std::vector<FriendHelpGiftData> _helpGiftList;
    bool _needNoticeClaim = false;
    std::vector<FriendHelpType> _cardList;
    engine::RoutineHandle _countDownCoroutine;
    engine::RoutineHandle _useGuideCoroutine;
    bool _listeningTabs = false;
    engine::Ref<engine::GameObject> _emojiItemGO;
    engine::Ref<FriendHelpAction> _action;
    bool _swipeListened = false;
    // The gesture kit's swipes are process-wide: heard from AddEvent to RemoveEvent, and
    // never after the manager goes.
    SubOwner _whileSwipeListened;
    bool _helping = false;
    // The card pick of the help in progress: heard until a card is picked or the help ends.
    SubOwner _untilCardPicked;
};

// The card container of a help as the staging drives it; the help screen's container,
// copied from "WheelHelp/FriendHelpCardContainer", implements it.
class IHelpCards {
public:
    virtual ~IHelpCards() = default;
    // Plays the stage FriendHelpAction names.
    virtual void PlayAnimator() = 0;
    virtual void SetCountDown(int remain) = 0;
};

// Stages the help: the card container and the use effect, the camera, the sounds and
// the stage the container plays.
class FriendHelpAction : public ComponentSingleton<FriendHelpAction> {
public:
    static constexpr const char* ContainerPath = "WheelHelp/FriendHelpCardContainer";

    bool IsInitial() const { return _isInitial; }
    FriendHelpActionStage CurrentStage() const { return _stage; }
    void SetStage(FriendHelpActionStage stage);
    IHelpCards* Container() const;

    engine::Routine LoadAsset(FriendHelpType type);
    void ShowCard();
    void SetCountDown(int remain);
    engine::Routine SelectCard();
    engine::Routine PrepareToIsland();
    engine::Routine MoveToIsland(std::shared_ptr<IslandData> island);
    void PlayPrepareToUseCard();
    void ResetUse();
    engine::Routine PlayUseSuccEff(std::function<void()> callback);
    engine::Routine Back();
    void UnloadAsset();
    // A card's icon: the sprite named by the type's number in the container's sprite
    // cache; null without a container.
    std::shared_ptr<engine::assets::Sprite> GetSpriteByType(FriendHelpType type) const;

    void OnDestroyed() override;

private:
    engine::Routine PrepareToUseCard();

    std::shared_ptr<GameAssetRequest> _assetRequest;
    std::shared_ptr<GameAssetRequest> _effAssetRequest;
    bool _isInitial = false;
    engine::Ref<engine::GameObject> _cards;
    engine::Ref<SpriteCache> _spCache;
    FriendHelpActionStage _stage = FriendHelpActionStage::none;
    engine::RoutineHandle _prepareUseCoroutine;
};

}  // namespace game
