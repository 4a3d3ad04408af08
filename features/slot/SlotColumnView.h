#pragma once
// One reel: four icons from bottom to top that move down while the reel turns, each
// recycled to the top with the strip item four places on once it leaves the bottom. A
// stop is a state of the reel's animator named after the stop style: it carries the
// reel `length` icon steps further (its state's entry in the state list), so the result
// item lands at y 0, and calls PayStopAudio as the reel lands and OnReelStop at its end.
//
// Headless nothing is posed: the stop state moves the target down linearly over its
// clip. A reel whose strip holds fewer than two items is not built and never turns.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "features/slot/SlotRecords.h"

namespace game::slot {

class SlotIconItem;

class SlotColumnView : public engine::Component {
public:
    static constexpr const char* LogTag = "SlotColumnView";
    static constexpr int IconCount = 4;
    static constexpr float IconInterval = 212.0f;
    // The bottom icon is recycled once at or below this.
    static constexpr float RecycleY = -402.8f;

    enum class RollState : std::int32_t { None = 0, Roll = 1, ResultBack = 2, SetAnim = 3, SlowDown = 4 };
    struct StateInfo {
        std::string stateName;
        std::int32_t length = 0;
    };

    // The stop states VeryFast to Slow with their lengths and both events (what the reel
    // asset gives; the default when the reel has no animator of its own).
    static std::vector<StateInfo> DefaultStateInfos();
    static std::shared_ptr<engine::anim::AnimatorController> DefaultStopAnimations();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void LateUpdate() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

    // Makes the four icons (once) and shows a random start of the strip.
    void SetData(const SlotReelItemData& data);
    void UpdateData(const SlotReelItemData& data);
    void StartRoll(float velocity);
    void EndRoll(std::int32_t iconIndex, std::function<void()> callback, SlotAnimType stopAnim);
    void PayStopAudio();
    void OnReelStop();

    bool IsBuilt() const { return _built; }
    bool IsBlur() const { return _rollState == RollState::Roll || _rollState == RollState::ResultBack; }
    RollState State() const { return _rollState; }
    SlotAnimType StopAnim() const { return _stopAnimat; }
    float FixedSpeed() const { return _fixedSpeed; }
    const std::vector<SlotIconItem*>& Icons() const { return _iconList; }
    // The icon at the result position (y 0), or null.
    const SlotIconItem* IconAtResult() const;
    const SlotIconItemData& ResultItem() const { return _resultItemData; }
    // The looping or slow-down sound playing, empty when none.
    const std::string& PlayingSound() const { return _playingSound; }

    std::int32_t reelIndex = 0;
    float _fixedSpeed = 5400.0f;
    float _minFixedRollTime = 0.35f;
    std::vector<StateInfo> _stateInfoList = DefaultStateInfos();
    engine::anim::Animator* _animator = nullptr;
    engine::Transform* _targetTrans = nullptr;
    // The icon asset, an inactive child of the reel asset; bare icons without it.
    engine::GameObject* _iconPrefab = nullptr;

private:
    void MoveIcons(float distance);
    void PlaceIcons();
    const SlotIconItemData& StripItem(std::int64_t position) const;
    void PlaySound(std::string name);

    std::vector<SlotIconItem*> _iconList;
    std::map<std::string, std::int32_t, std::less<>> _stateLengthDict;
    SlotReelItemData _data;
    SlotIconItemData _resultItemData, _lastResultItemData;
    std::function<void()> _onRollEndCallback;
    RollState _rollState = RollState::None;
    SlotAnimType _stopAnimat = SlotAnimType::VeryFast;
    float _lastTarY = 0;
    float _rollTime = 0;
    float _stopTime = 0;
    std::string _playingSound;
    bool _built = false;
};

}  // namespace game::slot
