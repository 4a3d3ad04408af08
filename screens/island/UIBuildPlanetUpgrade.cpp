/*
 * Drives a strip that shows how far the island is built, what the offer pays and how long it still
 * runs. Enabling it first checks that the offer is shown, then starts two routines: one waits for
 * the reward and lays out the item slots, the other rewrites the countdown each second and hides
 * the strip once time is up. Progress comes from the global island data and is redrawn on
 * BuildingNumChanged. Disabling stops the routines, so the next enable starts them afresh.
 */
#include "screens/island/UIBuildPlanetUpgrade.h"

#include <memory>
#include <string>

#include "assets/IActivity.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

bool OfferShown() { return Services::Get<IActivity>().IsActivityShow(PlanetUpgradeMgr::ActivityId, false); }

}  // namespace

void UIBuildPlanetUpgrade::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBuildPlanetUpgrade::OnClick));
    _progress = engine::ComponentAt<engine::ui::RectTransform>(transform(), "Progress");
    _slider = engine::ComponentAt<engine::ui::Image>(transform(), "Progress/Slider");
    _rate = engine::ComponentAt<engine::ui::Text>(transform(), "Rate");
    _Tips = engine::ComponentAt<engine::ui::Text>(transform(), "Tips");
    _countdown = engine::ComponentAt<engine::ui::Text>(transform(), "Countdown");
    // Child order matters: RewardRoutine puts the reward at index i into child i.
    if (engine::Transform* items = transform().Find("Items"))
        for (int i = 0; i < items->childCount(); ++i) _items.push_back(&items->GetChild(i)->gameObject());
}

// The jump to the offer (JumpType.PlanetUpgrade) opens the offer window.
void UIBuildPlanetUpgrade::OnClick() {
    // Started on CoroutineProxy rather than with StartRoutine, because OnDisable stops this
    // component's own routines and would cut the opening of the window short.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPlanetUpgrade));
}

void UIBuildPlanetUpgrade::OnEnable() {
    EventCenter::AddListener(EventNames::BuildingNumChanged, {this, &UIBuildPlanetUpgrade::OnBuildingNumChanged},
                             WhileEnabled());
    // Checked before the routines start, so a strip without a shown offer neither requests reward
    // data nor counts down.
    if (!OfferShown()) {
        gameObject().SetActive(false);
        return;
    }
    StartRoutine(RewardRoutine());
    SetProgress();
    StartRoutine(CountdownRoutine());
}

void UIBuildPlanetUpgrade::OnDisable() { StopAllRoutines(); }

void UIBuildPlanetUpgrade::OnBuildingNumChanged() { SetProgress(); }

// With 20 levels in total and 5 left, the fill is 1 - 5/20 = 0.75 and the text reads "15/20". A
// total of zero leaves the fill as it was, which avoids a division by zero.
void UIBuildPlanetUpgrade::SetProgress() {
    const IslandData* island = Global::islandData.get();
    if (!island) return;
    const int left = island->LeftLevelToBuild();
    const int total = island->TotalLevelToBuild();
    if (_slider && total > 0) _slider->set_fillAmount(1.0f - static_cast<float>(left) / static_cast<float>(total));
    if (_rate) _rate->set_text(std::to_string(total - left) + "/" + std::to_string(total));
}

engine::Routine UIBuildPlanetUpgrade::OfferRewardLoaded(PlanetUpgradeMgr& offer) {
    if (offer.HasReward()) co_return;
    // The flag is shared with the callback because the reply may come after this coroutine has
    // been stopped and its frame destroyed; a reference to a plain local would then dangle.
    auto ok = std::make_shared<bool>(false);
    offer.RequestData([ok](bool good) { *ok = good; });
    while (!*ok) co_await engine::NextFrame{};
}

engine::Routine UIBuildPlanetUpgrade::RewardRoutine() {
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    if (!offer) co_return;
    co_await OfferRewardLoaded(*offer);
    const auto& details = offer->Reward()->DetailRwardList;
    int empty = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::GameObject* item = _items[i];
        // Slots past the end of the reward list are hidden and counted; the bar takes over their
        // room below.
        if (i >= details.size()) {
            item->SetActive(false);
            ++empty;
            continue;
        }
        item->SetActive(true);
        if (engine::Transform* prop = item->transform().Find("Prop"))
            if (auto* icon = prop->gameObject().GetComponent<engine::ui::Image>())
                StartRoutine(PropertyUtils::SetRewardIcon(icon, details[i]));
        if (engine::Transform* value = item->transform().Find("Value"))
            if (auto* text = value->gameObject().GetComponent<engine::ui::Text>())
                PropertyUtils::SetRewardNumText(text, *details[i], "{0}");
    }
    if (!_progress) co_return;
    const float scaleX = _progress->localScale().x == 0 ? 1.0f : _progress->localScale().x;
    // Two hidden slots give 72 * 2 + 319 = 463 units. Dividing by the bar's own scale keeps that
    // visible width: at scale 0.5 the size becomes 926, which is drawn as 463. A scale of zero
    // counts as 1 so that the division holds.
    const float width = (SlotWidth * static_cast<float>(empty) + BaseWidth) / scaleX;
    _progress->set_sizeDelta({width, FrameHeight});
    // Half the visible width past the bar's anchored x, so the three texts follow the bar when it
    // widens. Only their x changes.
    const float x = _progress->anchoredPosition().x + width * scaleX / 2;
    for (engine::ui::Text* text : {_rate, _Tips, _countdown}) {
        if (!text) continue;
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&text->transform())) {
            engine::Vector2 at = rect->anchoredPosition();
            at.x = x;
            rect->set_anchoredPosition(at);
        }
    }
}

engine::Routine UIBuildPlanetUpgrade::CountdownRoutine() {
    while (true) {
        const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
        const std::int64_t left = offer ? offer->LeftTime() : 0;
        // The time left is read again on each pass, so a changed end time shows within a second. A
        // missing manager counts as expired.
        if (left < 1) {
            if (_countdown) {
                const std::string text = Language::GetText("Activity.Tips.HasOver");
                const FormatArg args[] = {FormatArg(std::string())};
                try {
                    _countdown->set_text(StringUtils::Format(text, std::span<const FormatArg>(args)));
                } catch (const std::exception&) {
                    _countdown->set_text(text);
                }
            }
            // Leaves the closing message readable for a second before the strip hides.
            co_await engine::Seconds{1};
            gameObject().SetActive(false);
            co_return;
        }
        if (_countdown) _countdown->set_text(Utils::GetCountdownString(left, "hh:mm:ss"));
        co_await engine::Seconds{1};
    }
}

}  // namespace game::island
