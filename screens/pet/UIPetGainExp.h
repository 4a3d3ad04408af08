#pragma once
// The experience gain window (171, "Pet/UIPetGainExp"), opened by the pet manager's gain
// presentation with a PetGainExpOpenParam: the pet drawn in 3D, its bar filling from the
// record before to the record after, one filling per level with a level-up effect at
// each level passed, a passive pet's skill text, the "a->b" summary, then the star
// reward; it closes itself. The needs of the levels in between are estimates: the
// first need plus a step (the needs' difference per level, rounded toward zero to a
// multiple of 10) per level. Closed however it closes (its own end, the back key, another
// window's close of it, its destruction), the presentation stops where it is: its routines
// and tweens end and its level-up effects are broken off, so a reopened window plays
// only its own gain.
// Children: "bg", "slider" ("expSlider", a sliced fill image, with the sparkle
// "Effect"), "lvText", "lvExpText", "levelUpDetailBottom" (an animator with the trigger
// "Show"; "lvUpText", "lvUpGainStarText"), "petLvUpEffect" (the inactive level-up
// template), "petEffectPos", "petSkillText".

#include <any>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/pet/PetMgr.h"
#include "ui/WindowBase.h"

namespace game {
class UIFillSlicedImage;
}

namespace game::pet {

class PetLvUpEffect;

class UIPetGainExp : public UIWinOf<std::optional<PetGainExpOpenParam>> {
public:
    struct AnimParam {
        float bgShowTime = 0.2f;
        float petSkillDescShowTime = 0.1f;
        float petSkillDescPlayTime = 1.2f;
        float sliderShowTime = 0.2f;
        float sliderDropTime = 0.3f;
        float sliderWaitTime = 0.2f;
        float expAddTime = 0.6f;
        float levelChangeTime = 0.5f;
        float bottomShowTime = 1;
        float bottomScaleTime = 0.3f;
        float playHappyTime = 1.5f;
    };
    // One run of the bar: its fill from and to, and the text's value from and to over
    // the need shown.
    struct Filling {
        float barFrom = 0, barTo = 0;
        int valueFrom = 0, valueTo = 0, need = 0;
    };

    static constexpr float SparkleTravel = 390;
    static constexpr float LevelPunch = 1.5f;

    // The step between the estimated needs of the levels in between.
    static int StepOf(const PetData& first, const PetData& last);
    static std::vector<Filling> PlanFillings(const PetData& first, const PetData& last);

    void OnAwake() override;
    void OnOpen(const std::optional<PetGainExpOpenParam>& p) override;
    void OnClose() override;
    void OnWinDestroy() override;

    AnimParam _animParam;
    int Id() const { return _param.FirstData ? _param.FirstData->Id : 0; }
    bool LevelUp() const { return _levelUp; }
    int LevelUpEffectsStarted() const { return _lvUpEffectsStarted; }
    const std::vector<Filling>& Fillings() const { return _fillings; }
    const std::vector<engine::Ref<PetLvUpEffect>>& LvUpEffects() const { return _listLvUpEffect; }
    engine::ui::Text* LvText() const { return _lvText; }
    engine::ui::Text* LvExpText() const { return _lvExpText; }
    engine::ui::Text* LvUpText() const { return _lvUpText; }
    engine::ui::Text* LvUpGainStarText() const { return _lvUpGainStarText; }
    engine::ui::Text* PetSkillText() const { return _petSkillText; }
    UIFillSlicedImage* ExpSlider() const { return _expSlider; }
    engine::GameObject* Bottom() const { return _levelUpDetailBottom; }
    bool HappyPlayed() const { return _happyPlayed; }

private:
    void Init();
    engine::Routine Show();
    engine::Routine Fill();
    engine::Routine LoopLvUp();
    engine::Routine PlayLvUpEffect();
    engine::Routine ShowModel();
    engine::Routine CloseNextFrame();
    void SetBar(float fill);
    void SetExpText(float value, int need);
    void PlayHappyAnim();
    engine::anim::Tween Track(engine::anim::Tween tween);
    // Ends what the presentation still plays: its routines, tweens and level-up effects.
    void StopPresentation();
    // That and the 3D drawing, once the window is closed or goes while open.
    void BreakOff();

    UIFillSlicedImage* _expSlider = nullptr;
    engine::ui::Text* _lvText = nullptr;
    engine::ui::Text* _lvExpText = nullptr;
    engine::ui::Text* _lvUpText = nullptr;
    engine::ui::Text* _lvUpGainStarText = nullptr;
    engine::GameObject* _bgGo = nullptr;
    engine::GameObject* _sliderGo = nullptr;
    engine::GameObject* _levelUpDetailBottom = nullptr;
    engine::GameObject* _petLvUpEffectGo = nullptr;
    engine::GameObject* _petEffectPos = nullptr;
    engine::anim::Animator* _detailAnim = nullptr;
    engine::ui::Text* _petSkillText = nullptr;
    engine::GameObject* _expShakeParticle = nullptr;

    bool _isPassiveSkillPet = false;
    engine::RoutineHandle _cShowModel;
    PetGainExpOpenParam _param;
    bool _levelUp = false;
    std::vector<engine::Ref<PetLvUpEffect>> _listLvUpEffect;
    std::vector<engine::anim::Tween> _tweens;
    bool _presenting = false;
    // The bar's resting scale, which its drop-in grows to.
    engine::Vector3 _sliderScale{1, 1, 1};
    std::vector<Filling> _fillings;
    int _lvUpEffectsStarted = 0;
    bool _happyPlayed = false;
};

}  // namespace game::pet
