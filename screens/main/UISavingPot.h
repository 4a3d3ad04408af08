/*
 * Holds three kinds of state: references to parts of the layout, the pot data shared with the
 * manager, and the last painted values that let the refresh skip unchanged work. The public
 * accessors hand out plain pointers that are null when the layout lacks the part.
 */
#pragma once
// The coin mine's window: the stored coins and the storage gauge, the claim button, the
// grade details with the level-up, and the help button. It refreshes once a second while
// the grade table is loaded, and closes (leaving the mine) when the camera leaves it.

#include <cstdint>
#include <any>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "ui/WindowBase.h"

namespace game {

class SavingPotData;
enum class CameraStatus : std::int32_t;

class UISavingPot : public UIWin {
public:
    static constexpr const char* AssetPath = "SavingPot/UISavingPot";
    // Length of the count from the shown amount to the balance after a claim.
    static constexpr float ClaimSeconds = 1.0f;

    // Parts of the grade detail panel, which compares the current grade with the next; despite its
    // name, maxLevel shows the current level plus one.
    struct LevelUpWin {
        engine::Ref<engine::GameObject> maxGoldContainer;
        engine::Ref<engine::ui::Button> levelUpBtn;
        engine::Ref<engine::ui::Text> levelUpPrice, curLevel, maxLevel, curOutput, nextOutput, curMaxGold, nextMaxGold;
    };

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void HandlerForBackButton() override;

    void Exit();
    void ClaimMoney();
    void LevelUp();
    void HideLevelDetail();
    void OnHelp();
    void OnCameraStatusChanged(const CameraStatus& status);
    void FreshView();
    engine::Routine FreshContents();
    engine::Routine Claim();
    engine::Routine OnLevelUp();
    void ClaimAni();
    bool CheckLevelUp();
    void GoldTextChange();
    void GoldSliderChange();
    void ClaimTextStatusChange();
    void LevelUpBtnTextStatusChange();
    void SetClaimBtnStatus();
    void SetSlider();
    void SetCanClaimNumText(float num);
    bool ClaimBtnEnable() const;

    engine::ui::Button* ClaimButton() const { return _claimBtn.get(); }
    engine::ui::Button* LevelUpgradeButton() const { return _levelUpgrade.get(); }
    engine::ui::Text* GoldText() const { return _goldCanClaim.get(); }
    engine::ui::Image* Slider() const { return _slider.get(); }
    engine::GameObject* LevelDetail() const { return _levelDetail.get(); }
    const LevelUpWin& Details() const { return _levelUpWin; }
    int LevelUpPredicate() const { return _levelupPredicate; }

private:
    float Maximum() const;

    engine::Ref<engine::ui::Button> _closeBtn, _claimBtn, _levelUpgrade, _helpBtn;
    engine::Ref<engine::ui::Image> _slider;
    engine::Ref<engine::GameObject> _levelDetail;
    engine::Ref<engine::ui::Text> _goldCanClaim, _outputOneday, _maxGold;
    engine::Ref<engine::anim::ParticleSystem> _calimParticle;
    LevelUpWin _levelUpWin;
    // True from the sending of a level-up request until its answer; it greys both level buttons.
    bool _onRequestLevelUp = false;
    std::shared_ptr<SavingPotData> _potData;
    // Last state key painted by LevelUpBtnTextStatusChange; -1 lies outside the possible keys and
    // forces the first paint.
    int _levelupPredicate = -1;
    // The amount on screen, which differs from the balance while a claim counts; -1 means nothing
    // has been shown yet.
    float _moneyValue = -1;
};

}  // namespace game
