/*
 * Fills the top part of the build window and keeps it current through events. Awake binds the
 * widgets by path, draws the title and bar once and subscribes; later events go through SetContent
 * or redraw just the parts they affect. While the offer is shown, SetContent restarts two
 * routines, one for the countdown and one that waits for the reward before filling its row. The
 * bar is animated by a tween rather than a routine, so it is stopped separately, by killing the
 * tween registered on the image.
 */
#include "screens/island/UIBuildProgress.h"

#include <string>

#include "assets/IActivity.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/reward/RewardData.h"
#include "screens/island/UIBuildIslandRewardItem.h"
#include "screens/island/UIBuildPlanetUpgrade.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/Widgets.h"

namespace game::island {

namespace {

// Language texts are data, so a placeholder that does not fit the arguments can make formatting
// throw. The raw text is then shown instead of letting the exception escape into the UI code.
std::string Formatted(const std::string& key, std::span<const FormatArg> args) {
    const std::string text = Language::GetText(key);
    try {
        return StringUtils::Format(text, args);
    } catch (const std::exception&) {
        return text;
    }
}

bool HasDetails(const std::shared_ptr<RewardData>& reward) { return reward && !reward->DetailRwardList.empty(); }

}  // namespace

void UIBuildProgress::Awake() {
    engine::GameObject& root = gameObject();
    _islandText = widgets::Find<engine::ui::Text>(&root, "Container/CurrentIslandText");
    _progress = widgets::Find<engine::ui::Image>(&root, "Container/ProgressContainer/BG/Progress");
    // Starts empty, so the first SetProgress animates the bar up from zero.
    if (_progress) _progress->set_fillAmount(0);
    _progressText = widgets::Find<engine::ui::Text>(&root, "Container/ProgressContainer/BG/ProgressText");
    if (auto* box = widgets::Find<engine::ui::Button>(&root, "Container/ProgressContainer/GiftBoxContainer"))
        box->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBuildProgress::OnGiftBoxBtnClick));
    _countDownText = widgets::Find<engine::ui::Text>(&root, "Container/ProgressContainer/GiftBoxContainer/CountDown");
    if (_countDownText) _countDownText->gameObject().SetActive(false);
    _rewardsPreivew = widgets::FindGo(&root, "Container/ProgressContainer/RewardsPreview");
    if (_rewardsPreivew) {
        // The rows are told apart by position alone: the first child is the rush-island row, the
        // second the pass-island row. Reordering them in the layout would swap their rewards.
        if (engine::Transform* content = _rewardsPreivew->transform().Find("Content")) {
            if (content->childCount() > 0)
                _rushIslandRewardItem = content->GetChild(0)->gameObject().GetComponent<UIBuildIslandRewardItem>();
            if (content->childCount() > 1)
                _passIslandRewardItem = content->GetChild(1)->gameObject().GetComponent<UIBuildIslandRewardItem>();
        }
        _rewardsPreivew->SetActive(false);
    }
    // Both rows stay hidden until SetRewardItem has a reward with details to put in them.
    if (_rushIslandRewardItem) _rushIslandRewardItem->gameObject().SetActive(false);
    if (_passIslandRewardItem) _passIslandRewardItem->gameObject().SetActive(false);
    SetIslandTitle();
    // Called directly, since SetContent returns early until _hasInit is set at the end of this
    // method.
    SetProgress();
    EventCenter::AddListener(EventNames::StarFlyComplete,
                             {this, &UIBuildProgress::OnStarFlyComplete}, this);
    EventCenter::AddListener(EventNames::ActivityDataReady,
                             {this, &UIBuildProgress::OnActivityDataReady}, this);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIBuildProgress::OnSelectedPageChange}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &UIBuildProgress::OnNewIsland}, this);
    _hasInit = true;
}

void UIBuildProgress::OnComponentDestroy() {
    // The running tween holds raw pointers to the image and the progress text, so it must not
    // outlive this component.
    if (_progress) engine::anim::Tweens::Kill(_progress);
}

void UIBuildProgress::SetIslandTitle() {
    if (!_islandText) return;
    const int id = Global::islandData ? Global::islandData->islandId : 0;
    const std::string name = Services::Get<IBuildHost>().GetIslandNameById(id);
    // The order is fixed by the language text: argument 0 is the island id, argument 1 its name.
    // Without island data the id is 0.
    const FormatArg args[] = {FormatArg(id), FormatArg(name)};
    _islandText->set_text(Formatted("UIBuild.CurrentIslandTitle", args));
}

float UIBuildProgress::TargetFill(int built, int total) {
    if (total <= 0) return 0;
    // One built level would otherwise give a fill of 0 and look like no progress. With 20 levels,
    // one built gives 0.0375, two give 0.05 and twenty give 0.95.
    if (built == 1) return 0.75f / static_cast<float>(total);
    return static_cast<float>(built - 1) / static_cast<float>(total);
}

void UIBuildProgress::SetProgress() {
    const IslandData* island = Global::islandData.get();
    if (!island || !_progress) return;
    const int total = island->TotalLevelToBuild();
    const int built = total - island->LeftLevelToBuild();
    // Stops a tween still under way, so that two of them never pull the same fill toward different
    // targets. The SetTarget call below is what lets this Kill, and the one on destruction, find
    // the tween.
    engine::anim::Tweens::Kill(_progress);
    engine::ui::Text* text = _progressText;
    const std::string label = std::to_string(built) + "/" + std::to_string(total);
    engine::ui::TweenFillAmount(*_progress, TargetFill(built, total), FillSeconds)
        .SetTarget(_progress)
        .OnComplete([text, label] {
            if (text) text->set_text(label);
        });
}

bool UIBuildProgress::CanShowPlateUpgrade() {
    const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    // At least one second must be left, the same limit at which CountDownRoutine treats the offer
    // as over.
    return offer && offer->LeftTime() >= 1 && offer->IslandLegal();
}

void UIBuildProgress::SetContent() {
    if (!_hasInit) return;
    SetProgress();
    if (Services::Get<IActivity>().IsActivityShow(PlanetUpgradeMgr::ActivityId, false)) {
        // SetContent runs on each ActivityDataReady and on each switch to the build page. Without
        // this stop, every call would add another countdown loop writing to the same text.
        StopAllRoutines();
        StartRoutine(CountDownRoutine());
        StartRoutine(RewardInfoRoutine());
    }
    // The pass-island row fills from the pass-island rewards once they are part of this client.
}

void UIBuildProgress::SetRewardItem(BuildIslandRewardItemType type, std::shared_ptr<RewardData> reward) {
    UIBuildIslandRewardItem* row =
        type == BuildIslandRewardItemType::RushIsland ? _rushIslandRewardItem : _passIslandRewardItem;
    if (!row) return;
    // The rush row depends on the running offer as well as on its reward, so a reward that is
    // still loaded after the offer ends does not keep the row visible.
    if (type == BuildIslandRewardItemType::RushIsland && !CanShowPlateUpgrade()) {
        row->gameObject().SetActive(false);
        return;
    }
    // A null reward and one with an empty detail list both hide the row. The check must precede
    // the move into Initialized, which leaves this pointer empty.
    const bool show = HasDetails(reward);
    row->gameObject().SetActive(show);
    if (!show) return;
    const char* title = type == BuildIslandRewardItemType::PassIsland ? "UIBuildProgress_PassIslandReward"
                                                                       : "UIBuildProgress_RushIslandReward";
    row->Initialized(BuildRewardPreviewData{std::move(reward), title, type});
}

void UIBuildProgress::SetRushIslandRewardItem() {
    const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    SetRewardItem(BuildIslandRewardItemType::RushIsland, offer ? offer->Reward() : nullptr);
    if (_countDownText) _countDownText->gameObject().SetActive(CanShowPlateUpgrade());
}

engine::Routine UIBuildProgress::RewardInfoRoutine() {
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    if (!offer) co_return;
    // Runs apart from the countdown, so the time left is already ticking while the reward is still
    // being requested.
    co_await UIBuildPlanetUpgrade::OfferRewardLoaded(*offer);
    SetRushIslandRewardItem();
}

engine::Routine UIBuildProgress::CountDownRoutine() {
    if (!_countDownText) co_return;
    _countDownText->gameObject().SetActive(CanShowPlateUpgrade());
    while (true) {
        const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
        const std::int64_t left = offer ? offer->LeftTime() : 0;
        // The closing text stays for one second, then the label hides and the loop ends. Only a
        // new SetContent call starts it again.
        if (left < 1) {
            const FormatArg args[] = {FormatArg(std::string())};
            _countDownText->set_text(Formatted("Activity.Tips.HasOver", args));
            co_await engine::Seconds{1};
            _countDownText->gameObject().SetActive(false);
            co_return;
        }
        _countDownText->set_text(Utils::GetCountdownString(left, "hh:mm:ss"));
        co_await engine::Seconds{1};
    }
}

void UIBuildProgress::SetCountdownVisible() {
    if (!_countDownText || !_rewardsPreivew) return;
    _countDownText->gameObject().SetActive(CanShowPlateUpgrade() && _rewardsPreivew->activeSelf());
}

void UIBuildProgress::OnGiftBoxBtnClick() {
    // Reported before the bubble is checked, so the click counts even when the layout has no
    // preview.
    activity::ActivityDataFactory::ReportEntranceClick(ActivityPosition::ActivityPositionCustom,
                                                       static_cast<activity::ReportEntranceClickModuleID>(118));
    if (!_rewardsPreivew) return;
    SetCountdownVisible();
    _rewardsPreivew->SetActive(!_rewardsPreivew->activeSelf());
}

void UIBuildProgress::OnStarFlyComplete() {
    // Off the build page the refresh is skipped; OnSelectedPageChange redraws the bar when the
    // player comes back to it.
    if (Services::Get<INavigation>().IsOnBuildPage()) SetProgress();
}

void UIBuildProgress::OnActivityDataReady() { SetContent(); }

void UIBuildProgress::OnSelectedPageChange(const SelectPageChangeParam& change) {
    if (change.SelectedPage == NavigationPageIndex::Build) SetContent();
}

void UIBuildProgress::OnNewIsland() {
    SetIslandTitle();
    SetProgress();
    // The row is judged again because CanShowPlateUpgrade also depends on the offer's IslandLegal
    // answer.
    SetRushIslandRewardItem();
}

}  // namespace game::island
