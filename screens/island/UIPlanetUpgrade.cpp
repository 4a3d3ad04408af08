/*
 * Presents a timed planet upgrade offer with its reward, a countdown and one main button. OnOpen
 * turns the window away when the island does not qualify, otherwise it starts two independent
 * routines: one fetches and shows the reward, the other redraws the remaining time each second.
 * PlanetUpgradeMgr holds the offer's data, while _hasReward decides the button's label and whether
 * a click leads on to building.
 */
#include "screens/island/UIPlanetUpgrade.h"

#include <memory>
#include <string>

#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/reward/RewardData.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

engine::GameObject* Part(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Puts arg into the localized text: "Ends in {0}" with "01:00:00" gives "Ends in 01:00:00". If the
// translation's placeholders make formatting throw, the raw text is shown instead, so a bad
// translation does not end the countdown routine.
std::string Formatted(const char* key, const std::string& arg) {
    const std::string text = Language::GetText(key);
    const FormatArg args[] = {FormatArg(arg)};
    try {
        return StringUtils::Format(text, std::span<const FormatArg>(args));
    } catch (const std::exception&) {
        return text;
    }
}

}  // namespace

void UIPlanetUpgrade::OnAwake() {
    if (auto* go = Part(transform(), "Container/BtnClose"))
        if (auto* button = go->GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIPlanetUpgrade::OnCloseBtn));
    if (auto* go = Part(transform(), "Container/Btn2Build")) {
        if (auto* button = go->GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIPlanetUpgrade::OnBtn2BuildClick));
        if (auto* label = Part(go->transform(), "Text")) _btnLabel = label->GetComponent<engine::ui::Text>();
    }
    _rewardContainer = Part(transform(), "Container/RewardContainer");
    if (auto* go = Part(transform(), "Container/RemainTime")) _remainTime = go->GetComponent<engine::ui::Text>();
    _loading = Part(transform(), "Container/Loading");
}

// The spinner is added once under the loading node, so RewardRoutine only needs to switch that
// node on and off.
void UIPlanetUpgrade::OnStart() {
    if (!_loading) return;
    if (engine::GameObject* spinner = Global::Assets().LoadingPrefab())
        engine::Instantiate(*spinner, &_loading->transform(), false);
}

void UIPlanetUpgrade::OnCloseBtn() { CloseWithoutParam(); }

void UIPlanetUpgrade::OnOpen(const std::optional<bool>& hasReward) {
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    if (!offer || !offer->IslandLegal()) {
        if (offer) offer->ShowIllegalTip();
        CloseWithoutParam();
        return;
    }
    // An open without a value keeps the flag from the previous open.
    if (hasReward) _hasReward = *hasReward;
    // Both routines may still be running from an earlier open; stopping them first keeps two
    // countdowns from writing to the same label.
    StopAllRoutines();
    StartRoutine(RewardRoutine());
    StartRoutine(CountdownRoutine());
    if (_hasReward && _btnLabel) _btnLabel->set_text(Language::GetText("Common.claimReward"));
}

engine::Routine UIPlanetUpgrade::RewardRoutine() {
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    if (_loading) _loading->SetActive(false);
    if (!offer) co_return;
    if (!offer->HasReward()) {
        if (_rewardContainer) _rewardContainer->SetActive(false);
        if (_loading) _loading->SetActive(true);
        // The flag is shared with the callback because StopAllRoutines may end this routine before
        // the reply comes; a late reply then still writes to live memory. The loading node is held
        // by Ref for the same reason.
        auto ok = std::make_shared<bool>(false);
        engine::Ref<engine::GameObject> loading(_loading);
        offer->RequestData([ok, loading](bool good) {
            *ok = good;
            if (loading) loading->SetActive(false);
        });
        while (!*ok) co_await engine::NextFrame{};
    }
    if (!_rewardContainer) co_return;
    _rewardContainer->SetActive(true);
    // The container's first child is handed over as the item object, so an empty container or a
    // missing reward shows nothing.
    if (_rewardContainer->transform().childCount() > 0 && offer->Reward())
        offer->Reward()->ShowByAutoLoadPreviewItem(_rewardContainer->transform().GetChild(0)->gameObject(),
                                                    _rewardContainer->transform(), _items);
}

// The manager is asked again at each pass, so a changed end time is picked up within about a
// second. Less than 1 second left, or no manager, shows the "over" text, and the loop goes on
// until it is stopped.
engine::Routine UIPlanetUpgrade::CountdownRoutine() {
    while (true) {
        const PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
        const std::int64_t left = offer ? offer->LeftTime() : 0;
        if (_remainTime)
            _remainTime->set_text(left < 1 ? Formatted("Activity.Tips.HasOver", "")
                                           : Formatted("GiftBag.Tips.CountDown",
                                                       Utils::GetCountdownString(left, "hh:mm:ss")));
        co_await engine::Seconds{1};
    }
}

// With a reward the click only closes windows; without one it also moves on to the build view.
void UIPlanetUpgrade::OnBtn2BuildClick() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom();
    if (!_hasReward) CoroutineProxy::Start(JumpToBuild(this));
}

// The window is closed first and not touched again, so the rest may run without it. The build UI
// is shown only after the camera move has finished, or at once when there is no camera.
engine::Routine UIPlanetUpgrade::JumpToBuild(UIPlanetUpgrade* self) {
    engine::Ref<UIPlanetUpgrade> window(self);
    if (window) window->CloseWithoutParam();
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Build);
    BuildMgr::Show();
}

}  // namespace game::island
