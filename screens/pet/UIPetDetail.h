#pragma once
// The pet detail window (170, "Pet/UIPetDetail"), opened from a card with the pet id:
// the pet drawn in 3D, its level bar (UIPetLevel), mana bottle, skill texts and the
// three feeds (a free heart, a bought heart, pet experience). It refuses some feeds
// itself, opens the quick purchase when the player has no hearts or no experience, and
// animates what the pet manager's feed reply gives; the starfish's repairs close the
// pet windows and play on the island.
// Children: "titleText", "closeBtn", "confirmBtn", "locked" ("unlockDesc"), "detail"
// ("level", a UIPetLevel; "experience" with "experienceTime"; "mana", a
// UIPetManaBottleController; "manaValue", "extraSkillRwd", "nextSkillDesc",
// "freeHeartBtn" ("freeHeartBottleNum"), "heartBtn" ("heartBottleNum"), "expBtn"
// ("expBottleNum")), "skillDesc1", "skillDesc2", "petEffectPos", "petLvUpEffect" (the
// inactive level-up template), "rotateEffect", "feedMpEffect", "shuaxin" (an animator
// with the trigger "saoguang").

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/pet/PetData.h"
#include "features/pet/PetRawImgEvent.h"
#include "ui/WindowBase.h"

namespace pb {
class PetRecoveryBuild;
class PetUpgradeInfo;
}  // namespace pb

namespace game {
struct BackInfo;
class UIFillSlicedImage;
}

namespace game::pet {

class PetLvUpEffect;
class UIPetManaBottleController;

// The level and experience bar. Children: "levelText", "expDetail", "expProgress",
// "shake" (an animator), "shakeEffect", "particle".
class UIPetLevel : public engine::Component {
public:
    static constexpr float ParticleTravel = 330;

    void Awake() override;
    void SetLevel(const PetData& data);
    void PlayAddExp(const PetData& data, bool isUpgrade, std::function<void()> onFinishAnim, float time);
    bool IsLevelUp(int newLevel) const;
    void SetExpShakeVisible(bool show);

    engine::ui::Text* LevelText() const { return _levelText; }
    engine::ui::Text* ExpDetail() const { return _expDetail; }
    UIFillSlicedImage* ExpProgress() const { return _expProgress; }
    engine::GameObject* Particle() const { return _expShakeParticle; }
    int LastExp() const { return _lastExp; }
    int LastMax() const { return _lastMax; }

private:
    void Find();
    float Fill() const;
    void SetFill(float fill);

    engine::ui::Text* _levelText = nullptr;
    engine::ui::Text* _expDetail = nullptr;
    UIFillSlicedImage* _expProgress = nullptr;
    engine::anim::Animator* _animExpShake = nullptr;
    engine::GameObject* _expShakeEffect = nullptr;
    engine::GameObject* _expShakeParticle = nullptr;
    int _lastExp = 0;
    int _lastMax = 0;
    bool _found = false;
};

// Stops the 3D drawing while another window covers the detail window.
class UIPetDetailDrawPicController : public GameComponent {
public:
    void OnEnable() override;
    void OnDisable() override;
    void SetWinActions(std::function<void(bool)> isCurWinCallback, std::string name);
    int openedWinCount = 0;

private:
    void OnWindowChange(const BackInfo& info);
    void OnCloseWindow(const BackInfo& info);
    void Count(const BackInfo& info, int step);
    std::string _keyName;
    std::function<void(bool)> _isCurWinCallback;
};

// A property icon that opens a tip below itself (window 121).
class UIPetPropBtn : public engine::Component {
public:
    void Start() override;
    void OnClick();
    std::string _key;
    engine::Ref<engine::Transform> icon;
};

class UIPetDetail : public UIWinOf<std::optional<int>>, public PetDetailSource {
public:
    struct AnimParam {
        int binganNum = 8;
        float flyTime = 1.2f;
        float progressAddTime = 1;
    };

    static constexpr const char* StarRichTag =
        "<quadType=image id=0 assetId=StarIcon assetType=dynamical scale=0.6/>";
    static constexpr float FeedManaTime = 2;
    static constexpr float ManaTweenTime = 1.32f;
    static constexpr float TipSeconds = 2;
    static constexpr float LvUpWait = 1;

    void OnAwake() override;
    void OnOpen(const std::optional<int>& p) override;
    void OnClose() override;
    void OnWinEnable() override;
    void HandlerForBackButton() override;
    int PetDetailId() const override { return Id(); }

    int Id() const { return _data ? _data->Id : 0; }
    void RefreshPanel();
    engine::Transform* HeartTran() const;
    engine::Transform* HeartClickTran() const;
    engine::Transform* LevelUpTran() const;

    void OnFreeHeartBtnClicked();
    void OnHeartBtnClicked();
    void OnExpBtnClicked();

    AnimParam _param;
    const std::shared_ptr<PetData>& Data() const { return _data; }
    UIPetLevel* Level() const { return _petLevelUI; }
    float CurMana() const { return _curMana; }
    engine::ui::Text* ManaValue() const { return _manaValue; }
    engine::ui::Text* FreeHeartBottleNum() const { return _freeHeartBottleNum; }
    engine::ui::Text* HeartBottleNum() const { return _heartBottleNum; }
    engine::ui::Text* ExpBottleNum() const { return _expBottleNum; }
    engine::ui::Text* NextSkillDesc() const { return _nextSkillDesc; }
    engine::ui::Text* UnlockDesc() const { return _unlockDesc; }
    engine::ui::Text* ExperienceTime() const { return _experienceTime; }
    engine::ui::Button* FreeHeartBtn() const { return _freeHeartBtn; }
    engine::ui::Button* HeartBtn() const { return _heartBtn; }
    engine::ui::Button* ExpBtn() const { return _expBtn; }
    engine::ui::Button* CloseBtn() const { return _closeBtn; }
    engine::GameObject* LockedGo() const { return _lockedGo; }
    engine::GameObject* DetailGo() const { return _detailGo; }
    const std::vector<engine::Ref<PetLvUpEffect>>& LvUpEffects() const { return _listLvUpEffect; }
    UIPetDetailDrawPicController* DrawPicController() const { return _drawPicController; }

private:
    void CloseByButton();
    void SetDetail();
    void SetLocked();
    void SetButtons();
    void SetCounts();
    void OnHeartChanged(const std::int64_t&);
    void OnPetExpChanged(const std::int64_t&);
    void OnPetChanged(const std::int32_t& id);
    void PlayHeartFeed(const std::any& extra);
    engine::Routine FreeHeartCountDown();
    engine::Routine TrialCountDown();
    engine::Routine FeedHeart(bool needRecover);
    engine::Routine Repair(std::vector<pb::PetRecoveryBuild> list);
    engine::Routine PlayExpFeed(bool isUpgrade, std::shared_ptr<const pb::PetUpgradeInfo> info);
    engine::Routine PlayLvUpEffect(std::shared_ptr<const pb::PetUpgradeInfo> info);
    engine::Routine ShowModel(int id);

    engine::ui::Text* _titleText = nullptr;
    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    engine::GameObject* _lockedGo = nullptr;
    engine::GameObject* _detailGo = nullptr;
    engine::GameObject* _petEffectPos = nullptr;
    engine::ui::Text* _skillDescText1 = nullptr;
    engine::ui::Text* _skillDescText2 = nullptr;
    engine::ui::Text* _unlockDesc = nullptr;
    UIPetLevel* _petLevelUI = nullptr;
    engine::GameObject* _experience = nullptr;
    engine::ui::Text* _experienceTime = nullptr;
    UIPetManaBottleController* _manaController = nullptr;
    engine::ui::Text* _manaValue = nullptr;
    engine::ui::Text* _extraSkillRwd = nullptr;
    engine::ui::Text* _nextSkillDesc = nullptr;
    engine::ui::Button* _freeHeartBtn = nullptr;
    engine::ui::Button* _heartBtn = nullptr;
    engine::ui::Button* _expBtn = nullptr;
    engine::ui::Text* _freeHeartBottleNum = nullptr;
    engine::ui::Text* _heartBottleNum = nullptr;
    engine::ui::Text* _expBottleNum = nullptr;
    engine::GameObject* _petLvUpEffectGo = nullptr;
    engine::GameObject* _rotateEffect = nullptr;
    engine::GameObject* _feedMpEffect = nullptr;
    engine::anim::Animator* _shuaxinAnim = nullptr;
    UIPetDetailDrawPicController* _drawPicController = nullptr;

    std::vector<engine::Ref<PetLvUpEffect>> _listLvUpEffect;
    engine::RoutineHandle _cShowModel;
    std::shared_ptr<PetData> _data;
    float _curMana = 0;
    engine::RoutineHandle _freeHeartCountDown;
    engine::RoutineHandle _expCountDown;
};

}  // namespace game::pet
