#pragma once
// The progress hangers of the event entrances: a node that slides out beside the icon,
// counts the points up stage by stage on its bar and slides back. The island
// championship's hanger runs on "IslandChampionStageGainScore": from the last shown score
// through each stage up to the current score, the box sprite following the stage.
// A new animation does not stop a running one; each stops the looping sound it started.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/anim/Tween.h"
#include "engine/Object.h"
#include "features/main/entrance/MainEntranceItem.h"

namespace game {

class SkinUI;

class LunaProgressData;
class PassProgressData;
class UIFillSlicedImage;

// The looping sound of a running hanger, played once the audio player is up.
struct HangerSound {
    static constexpr const char* Loop = "StealMoneyShake.mp3";
    static int Start(const std::string& name);
    static void Stop(int id);
};

class MainEntranceProgressHanger : public MainEntranceHangItemBase {
public:
    static constexpr float StageSeconds = 0.6f;
    static constexpr float BackDelay = 0.25f;
    static constexpr float BackSeconds = 0.5f;

    // Set by the asset.
    engine::Ref<engine::Transform> _maskNode;
    engine::Ref<engine::Transform> _progressAniNode;
    engine::Ref<UIFillSlicedImage> _progressBar;
    engine::Ref<engine::ui::Text> _curProgessText;
    engine::Ref<engine::ui::Text> _totalProgressText;
    engine::Vector3 _oriProgressAniNodePos;

    void OnAwake() override;
    void SetProgress(std::int64_t cur, std::int64_t total);
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Snaps the node out with the mask on and the bar at `fill`.
    void SnapOut(float fill);
    // After `delay`, slides the node back to its rest X, then the mask off.
    void SlideBack(float delay);
};

class MainEntranceIslandChampionProgress : public MainEntranceProgressHanger {
public:
    engine::Ref<engine::ui::Image> _rewardImg;
    std::array<std::shared_ptr<engine::assets::Sprite>, 3> _stageSpriteList{};

    void OnItemEnable() override;
    void ShowProgressAnimat();
    void SetBoxSprite(std::int32_t stage);
    void RemapReferences(const engine::CloneMap& map) override;
};

// The battle pass's hanger: segment by segment from the last shown level and exp to the
// current ones, the level number punched at each level-up.
class MainEntrancePassProgress : public MainEntranceProgressHanger {
public:
    static constexpr float PunchSeconds = 0.5f;
    engine::Ref<engine::ui::Text> _lvNumText;

    // `data` null: the pass manager's.
    void ShowProgressAnimat(PassProgressData* data = nullptr);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Smash eggs' hanger, on "GainHammerAnimatFinish": the new hammer count at once, then the
// bar from the last shown count.
class MainEntranceSmashEggProgress : public MainEntranceProgressHanger {
public:
    void OnItemEnable() override;
    void ShowProgressAnimat();
};

// The treasure hunt's hanger: from the score property to the score plus the gain, one
// segment per level passed (a gain within one level snaps out and back without a bar).
class MainEntranceLunaTreasureHuntProgress : public MainEntranceProgressHanger {
public:
    void ShowProgressAnimat(std::int64_t addNum);
};

// The receive pulse of an event entrance's icon, once per arriving point icon.
class EntrancePulse {
public:
    void Play(engine::Transform& trans);
    engine::anim::Tween tweenSequence;
};

// An event's entrance whose icon wears the event's skin: skinned again when the skin's
// download completes and at each arriving icon, which also pulses the entrance and plays
// the event's hit sound.
class MainEntranceSkinItem : public MainEntranceItem {
public:
    void OnItemAwake() override { InitUI(); }
    void OnItemEnable() override;
    void InitUI();
    void PlayReceiveAction();
    virtual void OnButtonClick() = 0;
    void OnSkinUIDownloadComplete(const std::string& skin);

    EntrancePulse _pulse;
    engine::Ref<SkinUI> _skin;
    engine::Ref<engine::ui::Image> _icon;

protected:
    virtual const char* SkinName() const = 0;
    virtual const char* HitSoundName() const = 0;
};

// The battle pass's entrance: a pulse per arriving medal, its hanger when all arrived,
// and a tap after the pass ran out tips "UIPass.ActEnd" and hides the entrance.
class MainEntranceItem_Pass : public MainEntranceSkinItem {
public:
    static constexpr const char* HitSound = "PointHit.mp3";
    static constexpr const char* ActEndKey = "UIPass.ActEnd";

    static constexpr const char* SkinKey = "passMedal";

    void ShowProgressAnimat();
    void OnButtonClick() override;

protected:
    const char* SkinName() const override { return SkinKey; }
    const char* HitSoundName() const override { return HitSound; }
};

// The treasure hunt's entrance: a pulse per arriving icon, its hanger when all arrived.
class MainEntranceItem_Luna : public MainEntranceSkinItem {
public:
    static constexpr const char* HitSound = "WheelEventHit.mp3";
    static constexpr const char* SkinKey = "luna";
    void ShowProgressAnimat(std::int64_t num);
    void OnButtonClick() override { OnClick(); }

protected:
    const char* SkinName() const override { return SkinKey; }
    const char* HitSoundName() const override { return HitSound; }
};

// The island championship's entrance: the player's rank on the icon and the
// championship's countdown in the name while it runs, the end text once it finished, a
// "rise" loop while a reward waits; it retires its record when the activity is as good
// as over without a championship.
class MainEntranceItem_IslandChampionship : public MainEntranceItem {
public:
    enum Status : std::int32_t { None = 0, Championing = 1, FinishReward = 2 };
    static constexpr const char* EndKey = "UI.IslandChampionship.ActBtn.End";
    static constexpr const char* NameKey = "ActivityName.Name.starComp";
    static constexpr double RiseSeconds = 2;

    engine::Ref<engine::ui::Text> _rankText;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<engine::anim::Animator> _iconAnimator;
    engine::Ref<engine::Transform> _iconTrans;
    static constexpr const char* SkinKey = "starComp";
    // The icon's animator trigger of the rank-up flash.
    static constexpr const char* ScaleTrigger = "scale";
    static constexpr double FlashEffectSeconds = 1;

    engine::Ref<engine::GameObject> _flashMask;
    engine::Ref<engine::GameObject> _flashEffect;
    engine::Ref<SkinUI> _skin;

    void OnItemAwake() override { InitUI(); }
    void OnItemEnable() override;
    void InitUI();
    void SetText();
    void SetActEnd();
    void SetActivityName();
    engine::Routine StartChampionCountDown();
    engine::Routine CheckActEnd();
    void RankTips(const std::int32_t& rank);
    void StatusChange(const std::int32_t& status);
    void StartAni();
    void StopAni();
    bool IsRising() const { return _animatorRoutine.IsRunning(); }
    // The rank-up flash: the mask's animation, then the icon's "scale", then the new rank
    // with the effect; `done` runs 1 s later (the championship waits on it).
    void ShowRankUp(std::function<void()> done);
    void OnSkinUIDownloadComplete(const std::string& skin);
    // The base name text stays the kind's own.
    void OnCountDown() override {}

private:
    engine::Routine RiseLoop();
    void OnFlashMaskEnd();
    void OnIconScaled();
    engine::Routine FinishRankUp();
    engine::RoutineHandle _animatorRoutine;
    std::function<void()> _rankUpDone;
};

// Smash eggs' entrance: a pulse per "GainOneHammer".
class MainEntranceItem_SmashEggs : public MainEntranceItem {
public:
    static constexpr const char* SkinKey = "guess";

    void OnItemAwake() override { InitUI(); }
    void OnItemEnable() override;
    void InitUI();
    void PlayReceiveHammer();
    void OnSkinUIDownloadComplete(const std::string& skin);

    EntrancePulse _pulse;
    engine::Ref<SkinUI> _skin;
};

}  // namespace game
