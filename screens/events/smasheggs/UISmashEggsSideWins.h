/*
 * Declares the dialogs that surround a smash-eggs run as window classes over a shared base,
 * together with two helper components that sit inside them. A window takes its parameter in
 * OnOpen; the exit confirm and the revive also hand a bool back when they close, which the window
 * that opened them reads. The model is borrowed through a raw pointer, so the run's data has to
 * outlive each window that keeps it. Small const accessors expose the view state, and the tests
 * check the windows through them.
 */
#pragma once
// The five windows around a run, all under "DynamicModules/Guess/": the exit confirm
// (148, closes with true to leave), the revive (149, true when revived, no value when the
// player gave up), the hammer panel (150), the go panel (151) and the final reward (152,
// whose opening sends the exit as the claim). Each that takes the model gets the
// `SmashEggsData*`; a bare open gets null.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/smasheggs/SmashEggsData.h"
#include "ui/WindowBase.h"

namespace game {
class RewardDisplayInfo;
class RewardPreviewItem;
class UIResourceBar;
}  // namespace game

namespace game::smasheggs {

// Without a value the tip says that the rewards are lost; with one, the number is put into the
// text of TipsKey, so 2 reads "2 levels to the gold eggs". Zero and negative numbers count as
// values and are shown as they are. A parameter of another type closes the window.
class UISmashEggsExitConfirm : public UIWinOf<std::optional<std::int32_t>, bool> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggsExitConfirm";
    static constexpr const char* LoseRewardsKey = "SmashEggs.ExitConfirm.ExitLoseRewardsTips";
    static constexpr const char* TipsKey = "SmashEggs.ExitConfirm.Tips";

    void OnAwake() override;
    void OnOpen(const std::optional<std::int32_t>& levels) override;
    const std::string& Tip() const;

private:
    engine::Ref<engine::ui::Text> _tipText;
};

// The balance of the kind the next revive costs, its icon the fly target of that kind.
class UISamshEggsReviveAssets : public engine::Component {
public:
    struct Setting {
        std::string propertyKey;
        std::shared_ptr<engine::assets::Sprite> icon;
        int changeMin = 1;
    };
    std::vector<Setting> settings;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Returns a reference to the member, so copy the string if it has to outlast the component or
    // a change of the shown kind.
    const std::string& ShownKey() const { return _shownKey; }

private:
    // Keyed by string, so a key holds at most one entry here, while the public list may repeat
    // one.
    std::map<std::string, Setting> _settings;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<UIResourceBar> _bar;
    std::string _shownKey;
};

// One button serves both ways of reviving: the advert while it is on offer, and paying once the
// advert has failed. A short balance opens the quick payment and leaves this window open.
class UISmashEggsRevive : public UIWinOf<SmashEggsData*, bool> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggsRevive";
    static constexpr const char* TipsKey = "SmashEggs.Revive.TipsNew";

    void OnAwake() override;
    void OnOpen(SmashEggsData* const& model) override;
    void OnReviveClick();
    void OnCancelClick();

    bool IsSetForAdvert() const;
    bool AdvertFailed() const { return _adFailed; }
    // False while a paid revive is under way, so a second tap cannot send another request; true
    // again when the server refuses.
    bool ButtonsEnabled() const;
    const std::string& Tip() const;

private:
    void RefreshView();
    void SetReviveButton(bool advert);
    void OnReviveResult(SmashEggsReviveType type, bool success);
    void SetButtons(bool enabled);

    // Borrowed, never owned. Null before OnOpen and after a bare open.
    SmashEggsData* _model = nullptr;
    bool _adEnabled = false;
    bool _adFailed = false;
    std::vector<RewardPreviewItem*> _rewardItems;
    engine::Ref<engine::ui::Button> _reviveBtn;
    engine::Ref<engine::ui::Button> _cancelBtn;
    engine::Ref<engine::GameObject> _rewardsGo;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<RewardPreviewItem> _cost;
    engine::Ref<engine::GameObject> _adIcon;
    engine::Ref<engine::GameObject> _costTag;
    engine::Ref<engine::ui::Text> _tipText;
};

// One group of hammer rules: its type icon and one line per rule.
class UISmashEggsCollectHammerItem : public engine::Component {
public:
    void Awake() override;
    // A group with one rule shows `_single`, one with several shows `_multiple`. `_line` separates
    // rows, so the last row hides it.
    void SetItem(const activity::WheelEventScoreItemConfig& group, bool isLast);

    engine::Ref<engine::ui::Image> _typeIcon;
    engine::Ref<engine::GameObject> _single;
    engine::Ref<engine::GameObject> _multiple;
    engine::Ref<engine::GameObject> _line;

private:
    static void SetLine(engine::GameObject& line, const activity::ScoreItem& rule);
    bool _awoken = false;
};

class UISmashEggsHammerCollectPanel : public UIWinOf<SmashEggsData*> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggsHammerCollectPanel";
    static constexpr const char* RuleKey = "SmashEggs.Rule.Tip";

    void OnAwake() override;
    void OnOpen(SmashEggsData* const& model) override;

    const std::vector<UISmashEggsCollectHammerItem*>& Rows() const { return _rows; }
    // Stops at 1 while the text keeps the raw counts: 30 hammers of 20 needed fill the bar and
    // read "30/20".
    float Progress() const;
    const std::string& ProgressText() const;

private:
    // Runs as a routine, so the rows may not be there yet when the open call returns; give it a
    // few frames before reading Rows().
    engine::Routine SetUp();

    SmashEggsData* _model = nullptr;
    // Points at configs held elsewhere, so these must stay in place while the panel is in use.
    std::vector<const activity::WheelEventScoreItemConfig*> _groups;
    std::vector<UISmashEggsCollectHammerItem*> _rows;
    engine::Ref<engine::ui::Image> _bar;
    engine::Ref<engine::ui::Text> _progressText;
    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _list;
    engine::Ref<engine::GameObject> _rowTemplate;
};

class UISmashEggsGoPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggsGoPanel";
    static constexpr const char* StartSpine = "StartSpine";

    void OnAwake() override;
    // Closes this panel at once; the play window is opened later, after the run's info has been
    // requested.
    void OnGoClick();
};

class UISmashEggsFinalRewardPanel : public UIWinOf<SmashEggsData*> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggsFinalReward";

    void OnAwake() override;
    void OnOpen(SmashEggsData* const& model) override;
    void OnClose() override;
    void OnClaimClick();
    // False right after opening, and true once the claimed rewards have come in.
    bool HasDisplayInfo() const { return _display != nullptr; }
    // Null again some frames after the window closes, so do not keep the pointer.
    engine::GameObject* Effect() const { return _effect.get(); }

private:
    SmashEggsData* _model = nullptr;
    std::shared_ptr<RewardDisplayInfo> _display;
    std::vector<RewardPreviewItem*> _rewardItems;
    engine::Ref<engine::ui::Button> _claimBtn;
    engine::Ref<engine::GameObject> _rewardsGo;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<engine::anim::SkeletonGraphic> _spine;
    engine::Ref<engine::GameObject> _effectAsset;
    engine::Ref<engine::GameObject> _effect;
};

}  // namespace game::smasheggs
