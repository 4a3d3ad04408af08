#pragma once
// The presentation of a spin's result once the reels have stopped: a coin shower per
// coin symbol size, the energy bottle, the shield and its flight to the HUD, and the
// attack ("WheelAttack/Attack") and raid ("WheelSteal/Steal") effects, loaded on first
// need and kept; also the cash king's head frame on the wheel. Every presentation ends
// by clearing the spin manager's playing flag.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/slot/SlotRecords.h"

namespace game {
class FadeImage;
class GameAssetRequest;
enum class CameraStatus : std::int32_t;
enum class StealStatus : std::int32_t;
}  // namespace game

namespace game::slot {

class SlotEffect : public GameComponent {
public:
    static constexpr const char* LogTag = "SlotEffect";
    static constexpr const char* AttackAssetPath = "WheelAttack/Attack";
    static constexpr const char* StealAssetPath = "WheelSteal/Steal";
    static constexpr double MoneyHideDelay = 2.5;
    static constexpr double AttackSeconds = 2.767;
    static constexpr double StealEffectOnWheelSeconds = 6.0;
    static constexpr double AttackEffectOnWheelSeconds = 3.0;
    static constexpr const char* EnergyBottleAnimation = "animation";
    static constexpr const char* EnergyBottleMoveEvent = "go_1";
    static constexpr const char* GainMoneyAudioNameList[] = {"SlotGoldSmall.mp3",  "SlotGoldSmall.mp3",
                                                             "SlotGoldMiddle.mp3", "SlotGoldMiddle.mp3",
                                                             "SlotGoldLarge.mp3",  "SlotGoldLarge.mp3"};

    // An attack or raid effect: loads its asset at once on the persistent routine host.
    class SlotEffectBase {
    public:
        explicit SlotEffectBase(std::string assetPath);
        ~SlotEffectBase();
        bool IsReady() const { return Effect != nullptr; }
        engine::GameObject* Effect = nullptr;

    private:
        engine::Routine Init(std::shared_ptr<bool> alive);
        std::string _assetPath;
        std::shared_ptr<GameAssetRequest> _request;
        std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    };

    // The cash king's frame on the wheel: the frame fades in as a raid starts or comes
    // back; the title effect shows only on the wheel page outside the tutorial and popups.
    struct CashKingHead {
        FadeImage* _headFrameImage = nullptr;
        engine::GameObject* _titleEffectGO = nullptr;
        engine::GameObject* _headEffectGO = nullptr;
    };
    // The shield: one animation for the plain bet, one for a multiplied one; each
    // announces the end of its turn ("ShieldGainRotateFinish"), when the shield flies.
    struct ShieldEffect {
        engine::GameObject* _animGO = nullptr;
        engine::GameObject* _betAnimGO = nullptr;
        engine::GameObject* _effectGO = nullptr;
        engine::ui::Text* _multipleText = nullptr;
        engine::Transform* _flyShieldTrans = nullptr;
        engine::Transform* _betFlyShieldTrans = nullptr;
        int _gainAudioId = 0;
    };
    // The energy bottle, made from its template for each energy result.
    struct EnergyEffect {
        engine::GameObject* _effectPrefab = nullptr;
        engine::GameObject* _effectGO = nullptr;
    };

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The slot asset's coin effects (one per coin symbol size) and their light.
    void SetMoneyEffects(std::vector<engine::GameObject*> effects, engine::GameObject* light);
    void SetCashKingHead(const CashKingHead& head) { _cashKingHead = head; }
    void SetShieldEffect(const ShieldEffect& shield) { _shieldEffect = shield; }
    void SetEnergyEffect(engine::GameObject* bottleTemplate) { _energyEffect._effectPrefab = bottleTemplate; }

    // False when an effect for the type exists; "fire" and "steal" create theirs.
    bool Init(std::string_view slotType);
    bool IsReady(std::string_view slotType) const;
    void PlaySlotResultEffect(const SlotResultData& result);
    // The energy display's gain tip for count x multiple; ends with it.
    engine::Routine ShowGainEnergyText(std::int32_t count, std::int32_t multiple);

    int PlayingMoneyEffects() const { return _playNum; }
    engine::GameObject* MoneyEffect(std::size_t index) const { return _gainMoneyEffectList.at(index); }
    engine::GameObject* Light() const { return _lightGo; }
    std::string MultipleText() const;
    // The gain texts asked for ("+N"), oldest first.
    const std::vector<std::string>& GainTexts() const { return _gainTexts; }
    const CashKingHead& Head() const { return _cashKingHead; }
    const ShieldEffect& Shield() const { return _shieldEffect; }
    // The bottle of the energy result being shown; none between them.
    engine::GameObject* EnergyBottle() const { return _energyEffect._effectGO; }
    engine::GameObject* Effect(std::string_view slotType) const;

private:
    engine::Routine ShowResultEffect(SlotResultData result);
    engine::Routine PlayMoney(pb::SlotItem item);
    engine::Routine PlaySteal();
    engine::Routine PlayEnergy(SlotResultData result);
    engine::Routine PlayEnergyBottle(engine::GameObject* bottle);
    engine::Routine PlayShield(std::int32_t multiple);
    engine::Routine ShieldFly();
    engine::Routine HideSlotResultEffect(std::string resultType, engine::GameObject* effect, double delay,
                                         std::int64_t energyAfter, std::int64_t energyGained, std::int32_t param);
    engine::Routine ChangeShieldToEnergy(std::int32_t count);
    engine::Routine ShowAttackEffectOnWheel();
    engine::Routine FlashHeadEffect();
    engine::GameObject* EnergyGO();
    engine::GameObject* ShieldAnimObject() const;
    void CountMoneyEffect(int delta);
    void RefreshTitleEffect();

    void OnStealStatus(const StealStatus& status);
    void OnShieldGainRotateFinish();
    void OnWheelShieldToSpin(const std::int32_t& count);
    void OnCameraStatus(const CameraStatus&);
    void OnGuideStepChanged(const std::int32_t&);
    void OnShowStealEffectOnWheel();
    void OnShowAttackEffectOnWheel();
    void OnPopupActive(bool active);

    CashKingHead _cashKingHead;
    ShieldEffect _shieldEffect;
    EnergyEffect _energyEffect;
    std::vector<engine::GameObject*> _gainMoneyEffectList;
    engine::GameObject* _lightGo = nullptr;
    int _playNum = 0;
    std::map<std::int32_t, engine::RoutineHandle> _moneyEffectHidingCoroutinesDict;
    std::map<std::string, std::shared_ptr<SlotEffectBase>, std::less<>> _effectDict;
    engine::RoutineHandle _changeShieldToEnergyCoroutine;
    engine::RoutineHandle _headEffectRoutine;
    std::string _multipleTextValue;
    // The bet of the spin whose shield shows: its flight starts where that shield is.
    std::int32_t _shieldMultiple = 1;
    std::vector<std::string> _gainTexts;
};

}  // namespace game::slot
