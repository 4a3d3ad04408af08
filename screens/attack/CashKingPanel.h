#pragma once
// The screen of a raid: the target's name and coin store, the raid multiple, a key per
// pick left, the pick buttons over the target's buildings, and the reveals that fly
// each pick's coins and then the multiple into the stolen total. One panel per raid,
// copied from the raid assets; the raid controller calls it at fixed points.

#include <cstdint>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/StealController.h"

namespace game {

class IslandData;
class StealButton;
class StealData;

// Timings of the panel; the asset may set others.
struct CashKingPanelAnimDatas {
    float MoneyScaleTime = 0.2f;
    float MoneyBoomTime = 0.3f;
    float MoneyPauseTime = 0.2f;
    float MoneyFlyTime = 0.5f;
    float MoneyFadeTime = 0.5f;
    float TittleRewardMoveTime = 0.5f;
    float TittleMoveGapTime = 0.2f;
    float TittleMoveTime = 0.5f;
    float BoxHideTime = 0.5f;
    engine::Vector3 BubbleDiffValue{0, -100, 0};
    engine::Vector3 BetDropValue{0, -200, 0};
    float BetDropScale = 1.5f;
    float BetDropTime = 0.5f;
    float BetBackTime = 0.3f;
};

class CashKingPanel : public GameComponent, public IRaidPanel {
public:
    static constexpr float MoneyTextEffectDuration = 0.25f;
    static constexpr float BubbleGapSeconds = 0.15f;

    void RemapReferences(const engine::CloneMap& map) override;

    // The raid controller's panel, as found on the panel's copy (null: none).
    static CashKingPanel* Of(const StealController* controller);

    void SetContent() override;
    void SetBubblePosition();
    void Show() override;
    void HideSelf() override;
    void SetMask(bool on);
    engine::Routine ShowTargetBubbles();
    void StartTargetBubbles() override;
    void OnSelect(std::int32_t index, std::shared_ptr<const StealData> resultData) override;
    void HideAllBubble(std::function<void()> callBack) override;
    void SetStoleMoneyText(std::int64_t value);

    std::int64_t GetMoneyNum() const { return _getMoneyNum; }
    std::int64_t MoneyOnShow() const { return _moneyOnShow; }
    std::int32_t RemainSelectCount() const { return _remainSelectCount; }
    bool PlayingAnim() const { return _playingAinm > 0; }
    bool NeedPlayBet() const { return _needPlayBet; }
    bool HeadShown() const;
    // What the coin amount of a pick shows: its coins, or the no-reward text.
    const std::string& PlaceMoneyText() const { return _placeMoney; }
    const std::vector<std::int32_t>& SelectedIndexList() const { return _selectedIndexList; }

    void Awake() override;
    void OnEnable() override;

    std::vector<engine::Ref<StealButton>> _bubbleList;
    std::vector<engine::Ref<engine::GameObject>> _stealKeyList;
    engine::Ref<engine::GameObject> headImgTrans;
    engine::Ref<engine::GameObject> _headBoomEffect;
    engine::Ref<engine::ui::Text> _ckMoneyText;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _stoleMoneyText;
    engine::Ref<engine::ui::Text> _betText;
    engine::Ref<engine::GameObject> _betRect;
    engine::Ref<engine::GameObject> _maskGo;
    engine::Ref<engine::GameObject> _happyEffect;
    engine::Ref<engine::ui::Text> _placeMoneyText;
    CashKingPanelAnimDatas _animDatas;

private:
    engine::Routine PlayEffect(std::int32_t index, std::shared_ptr<const StealData> resultData);
    engine::Routine FlyMoney();
    engine::Routine PlayMoneyAddEffect();
    engine::Routine ShowTip();
    engine::Routine FlyBet();
    engine::Routine HideAllBubbles(std::function<void()> callBack);
    void PlayFinalEffect();
    engine::Routine StealCKEffect();
    void OnHeadFlyingOver();
    void SetPlaceMoney(std::string text);

    std::shared_ptr<IslandData> _islandData;
    std::int32_t _islandID = 1;
    std::int32_t _buildingsCount = 5;
    std::int64_t _getMoneyNum = 0;
    std::int64_t _moneyOnShow = 0;
    std::int32_t _remainSelectCount = 0;
    // Reveals playing: picks in quick succession overlap, and the end waits for all.
    int _playingAinm = 0;
    bool _needPlayBet = false;
    std::vector<std::int32_t> _selectedIndexList;
    std::string _placeMoney;
};

}  // namespace game
