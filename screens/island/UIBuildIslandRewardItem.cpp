/*
 * Fills a reward row from data that may arrive before the row is visible. Initialized stores the
 * data and draws at once only when the object is active; otherwise OnEnable draws it later. Each
 * draw reuses the item objects made so far and restarts the countdown routine, which reads the
 * offer's remaining time once a second.
 */
#include "screens/island/UIBuildIslandRewardItem.h"

#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/Widgets.h"

namespace game::island {

void UIBuildIslandRewardItem::Awake() { FindParts(); }

void UIBuildIslandRewardItem::FindParts() {
    engine::GameObject& root = gameObject();
    // Remembering the object whose parts were found makes repeated calls cheap, and makes a copied
    // component search again under its own object. The item list is cleared then, so that a copy
    // does not draw into the original's items.
    if (_partsOwner == &root) return;
    _partsOwner = &root;
    _itemList.clear();
    if (auto* go = widgets::FindGo(&root, "Title")) _title = go->GetComponent<engine::ui::Text>();
    if (auto* go = widgets::FindGo(&root, "Time")) {
        _timeText = go->GetComponent<engine::ui::Text>();
        go->SetActive(false);
    }
    _rewardsPreviewContainer = widgets::FindGo(&root, "RewardsPreviewContainer");
    if (_rewardsPreviewContainer) _layout = _rewardsPreviewContainer->GetComponent<engine::ui::HorizontalLayoutGroup>();
    _template = widgets::FindGo(&root, "ItemTemplate");
    if (_template) _template->SetActive(false);
}

void UIBuildIslandRewardItem::OnEnable() {
    if (_hasData) SetContent();
}

void UIBuildIslandRewardItem::Initialized(BuildRewardPreviewData data) {
    _rewardPreiviewData = std::move(data);
    _hasData = true;
    // An inactive row is left undrawn, since OnEnable draws it with the stored data.
    if (gameObject().activeInHierarchy()) SetContent();
}

void UIBuildIslandRewardItem::SetContent() {
    FindParts();
    if (_title) _title->set_text(Language::GetText(_rewardPreiviewData.Title));
    // Items are hidden and reused, not destroyed: after a reward with three details, one with two
    // leaves the third item hidden.
    for (engine::GameObject* item : _itemList) item->SetActive(false);
    // The conditional yields a temporary, which this reference keeps alive to the end of the
    // function; a null reward gives an empty list.
    const auto& details = _rewardPreiviewData.Reward ? _rewardPreiviewData.Reward->DetailRwardList
                                                     : std::vector<RewardDetailPtr>{};
    for (std::size_t i = 0; i < details.size(); ++i) {
        if (_itemList.size() < i + 1) {
            if (!_template || !_rewardsPreviewContainer) break;
            _itemList.push_back(engine::Instantiate(*_template, &_rewardsPreviewContainer->transform()));
        }
        engine::GameObject* item = _itemList[i];
        item->SetActive(true);
        if (auto* preview = item->GetComponent<RewardPreviewItem>()) preview->SetItem(details[i]);
    }
    // Up to two details use the wide spacing of 72, three or more the narrow 42.
    if (_layout) _layout->set_spacing(details.size() <= 2 ? TwoRewardsSpace : MoreThanTwoRewardsSpace);
    // Stopping the old routine first keeps a second countdown from writing to the same text.
    _timeRoutine.Stop();
    if (gameObject().activeInHierarchy()) _timeRoutine = StartRoutine(TimeRoutine());
}

engine::Routine UIBuildIslandRewardItem::TimeRoutine() {
    if (_rewardPreiviewData.Type == BuildIslandRewardItemType::PassIsland || !_timeText) co_return;
    _timeText->gameObject().SetActive(true);
    while (true) {
        const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
        // A missing offer manager counts as no time left. Time is asked for anew on each pass, so
        // the display does not drift.
        const std::int64_t left = offer ? offer->LeftTime() : 0;
        if (left < 1) {
            _timeText->set_text(widgets::Fmt(Language::GetText("Activity.Tips.HasOver"), std::string()));
            // The notice that the offer is over stays for one second before the text disappears
            // and the routine ends.
            co_await engine::Seconds{1};
            _timeText->gameObject().SetActive(false);
            co_return;
        }
        _timeText->set_text(widgets::Fmt(Language::GetText("RushIslandRewardLeftTime"), Utils::GetCountdownString(left, "hh:mm:ss")));
        co_await engine::Seconds{1};
    }
}

}  // namespace game::island
