#pragma once
// The slot machine on the wheel: three reels that start one after another when a spin
// starts, keep turning while the request is on its way and stop one after another on
// the drawn pattern, each with its stop style; then the result text and the result's
// effect. The machine is made once from the global assets' "Slot" (a bare machine when
// the assets have none). What the spin manager asks of the reels comes through
// `SlotMachineReels`.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotRecords.h"

namespace game {
class CashKingUpdateParam;
enum class CameraStatus : std::int32_t;
class PlayerInfoUI;
class SpriteCache;
}

namespace game::slot {

class SlotColumnView;
class SlotData;
class SlotEffect;

class Slot : public ComponentSingleton<Slot> {
public:
    static constexpr const char* LogTag = "Slot";
    // The machine asset, in the launch cache as "Slot".
    static constexpr const char* AssetPath = "Common/Slot";
    static constexpr int ItemCount = 3;
    static constexpr const char* BlurSpritePostfix = "Blur";
    // The machine's own pictures of "score" for an event without an icon.
    static constexpr const char* DefaultWheelEventSprite = "DefaultWheelEvent";
    static constexpr const char* DefaultIslandChampionshipSprite = "DefaultIslandChampionship";
    static constexpr const char* DefaultSmashEggsSprite = "DefaultSmashEggs";
    static constexpr float SmashEggsScoreScale = 0.5f;
    static constexpr const char* ANI_APPEAR = "ResultText_Anim";
    static constexpr const char* ANI_VANISH = "ResultText_Anim2";

    // Makes the machine once.
    static void Initialize();
    static std::string ItemIconSpriteName(std::string_view type, bool isBlur);

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override;

    // Builds the three reels (once).
    void SetDatas(const SlotData& data);
    void UpdateIcons(const SlotData& data);
    engine::Routine StartRoll(std::function<void()> finishCallBack, bool isAutoPlay = false);
    // Stops the reels on the pattern; without one at once, with no result shown.
    engine::Routine OnPlayResult(std::optional<SlotPlayResultData> resultData, const SlotData& data,
                                 std::function<bool()> effectReady, std::function<void()> presentResult);
    float GetNormalizeSpeed() const { return _percent; }
    std::string GetResultText(const SlotData& data) const;
    void ShowResultText();

    // The cash-king panel: refreshed at once, or after `delay` slid up, refreshed with
    // its change effect and slid back.
    void PlayCashKingChange(bool withAni, float delay);
    void RefreshCashKingInfo();
    engine::Transform* GetCKImgTransform() const;
    bool NeedUpdateCashKing() const { return _needUpdateCashKing; }
    // The icon picture of a type (null when there is none) and the icon's scale: blurred,
    // the machine's type + "Blur"; a sharp "score", the picture of the event counting
    // score symbols; any other, the machine's sprite of the type.
    std::shared_ptr<engine::assets::Sprite> GetItemIconSprite(std::string_view type, float& scale, bool isBlur) const;
    std::shared_ptr<engine::assets::Sprite> GetItemIconSprite(std::string_view type, bool isBlur) const {
        float scale = 1;
        return GetItemIconSprite(type, scale, isBlur);
    }

    const std::vector<SlotColumnView*>& Columns() const { return _slotColumns; }
    SlotEffect* Effect() const { return _slotEffect; }
    bool IsInStartRoll() const { return _isInStartRoll; }
    const std::string& ResultText() const { return _resultText; }
    const std::string& ResultTextAnimation() const { return _resultTextAnim; }

    float velocity = 4500.0f;
    float leastTime = 0;
    std::vector<float> startTimeList{0.15f, 0.2f};
    std::vector<float> scapeTimeList{0.25f, 0.3f};
    float gapTime = 0.2f;

    // Set in the machine asset; a bare machine makes its reels and icons in code.
    SpriteCache* _spriteCache = nullptr;
    engine::Transform* _contentTrans = nullptr;
    // The reel asset, an inactive child of the machine.
    engine::GameObject* _columnPrefab = nullptr;
    engine::ui::Text* _resultTextLabel = nullptr;
    engine::anim::Animator* _resultTextAnimator = nullptr;
    PlayerInfoUI* _cashKingInfoUI = nullptr;
    engine::ui::Text* _cashKingMoneyText = nullptr;
    engine::GameObject* _cashKingChangeEffectGO = nullptr;
    engine::Transform* _cashKingInfoTrans = nullptr;
    engine::ui::Image* _cashKingImg = nullptr;

    static constexpr float CashKingSlideY = -125.0f;
    static constexpr double CashKingEffectSeconds = 2.0;

private:
    void PlayResultTextAnim(const char* state);
    void OnCashKingChange(const CashKingUpdateParam& param);
    void OnCameraStatus(const CameraStatus& status);
    engine::Routine CashKingChange(float delay);
    engine::Routine HideCashKingEffect();
    engine::Routine Tween(float from, float to, float seconds);

    SlotEffect* _slotEffect = nullptr;
    std::vector<SlotColumnView*> _slotColumns;
    std::function<void()> _rotateFinishCallback;
    float _percent = 0;
    bool _isInStartRoll = false;
    double _startRotateTime = 0;
    bool _needUpdateCashKing = false;
    engine::RoutineHandle _cashKingRoutine;
    engine::RoutineHandle _cashKingEffectRoutine;
    std::string _resultText;
    std::string _resultTextAnim;
};

// The spin manager's reels when the machine exists: forwards to it and its effects.
class SlotMachineReels final : public SlotReels {
public:
    void StartRoll(const SlotSpin& spin, std::function<void()> afterRotate) override;
    engine::Routine OnPlayResult(std::optional<SlotPlayResultData> pattern) override;
    bool InitEffect(std::string_view type) override;
    bool IsEffectReady(std::string_view type) override;
    void PlaySlotResultEffect(const SlotResultData& result) override;
    engine::Routine ShowGainEnergyText(std::int32_t count, std::int32_t multiple) override;
    void SetDatas(const SlotData& data) override;
    void UpdateIcons() override;
};

}  // namespace game::slot
