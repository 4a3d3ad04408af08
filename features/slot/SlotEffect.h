#pragma once
// The presentation of a spin's result once the reels have stopped: a coin shower per
// coin symbol size, the energy bottle, the shield, and the attack ("WheelAttack/Attack")
// and raid ("WheelSteal/Steal") effects, loaded on first need and kept. Every
// presentation ends by clearing the spin manager's playing flag.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "features/slot/SlotRecords.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class GameAssetRequest;
}  // namespace game

namespace game::slot {

class SlotEffect : public engine::Component {
public:
    static constexpr const char* LogTag = "SlotEffect";
    static constexpr const char* AttackAssetPath = "WheelAttack/Attack";
    static constexpr const char* StealAssetPath = "WheelSteal/Steal";
    static constexpr double MoneyHideDelay = 2.5;
    static constexpr double AttackSeconds = 2.767;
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

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // The slot asset's coin effects (one per coin symbol size) and their light.
    void SetMoneyEffects(std::vector<engine::GameObject*> effects, engine::GameObject* light);

    // False when an effect for the type exists; "fire" and "steal" create theirs.
    bool Init(std::string_view slotType);
    bool IsReady(std::string_view slotType) const;
    void PlaySlotResultEffect(const SlotResultData& result);
    engine::Routine ShowGainEnergyText(std::int32_t count, std::int32_t multiple);

    int PlayingMoneyEffects() const { return _playNum; }
    engine::GameObject* MoneyEffect(std::size_t index) const { return _gainMoneyEffectList.at(index); }
    engine::GameObject* Light() const { return _lightGo; }
    const std::string& MultipleText() const { return _multipleText; }
    // The gain texts shown ("+N"), oldest first.
    const std::vector<std::string>& GainTexts() const { return _gainTexts; }

private:
    engine::Routine ShowResultEffect(SlotResultData result);
    engine::Routine PlayMoney(pb::SlotItem item);
    engine::Routine PlaySteal();
    engine::Routine PlayEnergy(SlotResultData result);
    engine::Routine PlayShield();
    engine::Routine HideMoney(std::int32_t param, engine::GameObject* effect, double delay);
    void CountMoneyEffect(int delta);

    std::vector<engine::GameObject*> _gainMoneyEffectList;
    engine::GameObject* _lightGo = nullptr;
    int _playNum = 0;
    std::map<std::int32_t, engine::RoutineHandle> _moneyEffectHidingCoroutinesDict;
    std::map<std::string, std::shared_ptr<SlotEffectBase>, std::less<>> _effectDict;
    std::string _multipleText;
    std::vector<std::string> _gainTexts;
};

}  // namespace game::slot
