/*
 * Runs the overlay for picking a target as two routines, one popping the buttons up and one taking
 * them away. Show loads the overlay if needed, keeps the island data and places the buttons before
 * it starts the show routine. That routine reads the kept data, so it needs an island from this
 * show or an earlier one. A new show stops both routines, while a hide stops the show and lets a
 * hide already under way finish. The pet in use picks the icon and the effects each time a button
 * is shown.
 */
#include "screens/attack/AttackSelect.h"

#include "assets/GameAssets.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/attack/AttackPets.h"
#include "features/island/scene/Island.h"
#include "engine/Remap.h"
#include "features/guide/GuideMgr.h"
#include "screens/attack/AttackPanelAsset.h"
#include "state/IGuide.h"

namespace game {

namespace {
bool UsingShark() { return Services::Get<IAttackPets>().IsUsingPet(AttackSelect::SharkPetId); }
}  // namespace

void AttackIslandButton::RemapReferences(const engine::CloneMap& map) {
    IslandButton::RemapReferences(map);
    engine::Remap(map, _icon);
    engine::Remap(map, effectBubble);
    engine::Remap(map, effectGold);
}

void AttackIslandButton::OnAwake() { IslandButton::OnAwake(); }

void AttackIslandButton::HideEffects() {
    if (effectBubble) effectBubble->SetActive(false);
    if (effectGold) effectGold->SetActive(false);
}

void AttackIslandButton::OnShow(const ShowParam& param) {
    IslandButton::OnShow(param);
    if (button) {
        // The same button is shown many times, so old listeners go first; otherwise one click
        // would run OnClickInternal once per earlier show.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([this] { OnClickInternal(); });
    }
    // A show without an icon leaves the picture and the shark effects as they were.
    if (!param.IconSprite) return;
    if (_icon) _icon->set_sprite(param.IconSprite);
    if (UsingShark()) {
        if (effectBubble) effectBubble->SetActive(true);
        if (effectGold) effectGold->SetActive(true);
    }
}

void AttackSelect::RemapReferences(const engine::CloneMap& map) {
    for (auto& b : buttons) engine::Remap(map, b);
    engine::Remap(map, noBuildingTip);
}

void AttackSelect::OnAwake() {
    // A button's place in the list is also its building's place in the island data and in the
    // position config.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->index = static_cast<std::int32_t>(i);
    if (noBuildingTip) noBuildingTip->SetActive(false);
}

void AttackSelect::OnDestroyed() {
    // The request is shared by all instances, so only the current one may release it.
    if (Existing() == this) AttackPanelAsset::Release(s_request);
}

std::shared_ptr<engine::assets::Sprite> AttackSelect::GetIcon(int index) const {
    // With the shark every building gets icon 5. A negative index becomes a huge unsigned number,
    // fails the range check and gives null.
    const std::size_t at = UsingShark() ? 5 : static_cast<std::size_t>(index);
    return at < icons.size() ? icons[at] : nullptr;
}

engine::Routine AttackSelect::Show(std::shared_ptr<IslandData> islandData) {
    [[maybe_unused]] static const bool joined = ProcessState::Join("AttackSelect.request", [] { s_request.reset(); });
    co_await AttackPanelAsset::Create(s_request, &Register, {.objectName = "AttackSelect"});
    if (AttackSelect* select = Instance()) select->ShowInternal(std::move(islandData));
}

void AttackSelect::ShowInternal(std::shared_ptr<IslandData> islandData) {
    if (islandData) _islandData = std::move(islandData);
    if (!_islandData) {
        KTDebug::LogError(LogTag, "Island Data is null.");
        return;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const engine::Vector3 at = Island::GetAttackSelectConfig(_islandData->islandId, static_cast<int>(i));
        if (auto* rect = buttons[i]->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_anchoredPosition({at.x, at.y});
    }
    _visible = true;
    // A hide still running would take away buttons that have just popped up.
    if (_hideRoutine.IsRunning()) _hideRoutine.Stop();
    if (_showRoutine.IsRunning()) _showRoutine.Stop();
    _showRoutine = StartRoutine(ShowCoroutine(0));
}

engine::Routine AttackSelect::ShowCoroutine(float delay) {
    // This comes before the delay, so the old buttons can't be clicked during the wait.
    for (auto& b : buttons) {
        if (!b) continue;
        b->Hide(false);
        b->StopTween();
        if (b->button) b->button->set_interactable(false);
    }
    if (delay > 0) co_await engine::Seconds{delay};
    _noBuilding = true;
    if (noBuildingTip) noBuildingTip->SetActive(false);
    int first = -1;
    const auto& list = _islandData->buildingDataList;
    for (int i = 0; i < ButtonCount && static_cast<std::size_t>(i) < buttons.size(); ++i) {
        if (static_cast<std::size_t>(i) >= list.size()) break;
        const IslandBuildingData& building = list[static_cast<std::size_t>(i)];
        // Skipped buildings cost no gap. With levels 0, 2, 1 and hp 0, 0, 3 only button 2 pops up,
        // at once, and becomes the guide's target.
        if (building.level < 1 || building.hp <= 0 || !buttons[static_cast<std::size_t>(i)]) continue;
        if (first < 0) {
            first = i;
            Services::Get<IGuide>().SetTarget(GuideTargetID::AttackSelect,
                                              &buttons[static_cast<std::size_t>(i)]->transform(), GuideTargetType::UI);
            // A running guide waits for this; without one there is no guide manager to tell.
            if (GuideMgr::HasInstance()) GuideMgr::Instance().InvokeEvent(GuideEvent::AttackSelectShow);
        }
        _noBuilding = false;
        buttons[static_cast<std::size_t>(i)]->Show({GetIcon(i)});
        co_await engine::Seconds{ButtonGapSeconds};
    }
    if (_noBuilding && noBuildingTip) {
        noBuildingTip->SetActive(true);
        // An earlier shrink of the tip must end first, or two tweens would drive the same scale.
        engine::anim::Tweens::Kill(&noBuildingTip->transform());
        noBuildingTip->transform().set_localScale({0.1f, 0.1f, 0.1f});
        engine::anim::TweenScale(noBuildingTip->transform(), 1.0f, TipSeconds);
        co_await engine::Seconds{TipSeconds};
    }
    _showRoutine = {};
}

void AttackSelect::Hide() {
    if (AttackSelect* select = Instance()) select->HideInternal();
}

void AttackSelect::HideInternal() {
    // Cleared at once, before the buttons are gone, so Change2GoldBubble can't bring them back
    // during the hide.
    _visible = false;
    if (_showRoutine.IsRunning()) _showRoutine.Stop();
    _showRoutine = {};
    for (auto& b : buttons) {
        if (!b) continue;
        b->StopTween();
        if (b->button) b->button->set_interactable(false);
    }
    if (!_hideRoutine.IsRunning()) _hideRoutine = StartRoutine(HideCoroutine());
    Services::Get<IGuide>().SetTarget(GuideTargetID::AttackSelect, nullptr, GuideTargetType::UI);
}

engine::Routine AttackSelect::HideCoroutine() {
    if (GuideMgr::HasInstance()) GuideMgr::Instance().RemoveEvent(GuideEvent::AttackSelectShow);
    for (auto& b : buttons) {
        // Only visible buttons take up time: three of them need 0.6 s before the tip's turn.
        if (!b || !b->Visible()) continue;
        b->Hide(true);
        co_await engine::Seconds{0.2};
    }
    if (_noBuilding && noBuildingTip) {
        // Cleared before the shrink, so a later hide doesn't play it again.
        _noBuilding = false;
        engine::anim::Tweens::Kill(&noBuildingTip->transform());
        noBuildingTip->transform().set_localScale({1, 1, 1});
        engine::anim::TweenScale(noBuildingTip->transform(), 0.1f, TipSeconds);
        co_await engine::Seconds{TipSeconds};
        noBuildingTip->SetActive(false);
    }
    _hideRoutine = {};
}

void AttackSelect::Destroy() {
    if (AttackSelect* select = Instance()) engine::Destroy(&select->gameObject());
}

void AttackSelect::Change2GoldBubble(float delay) {
    AttackSelect* select = Instance();
    if (!select || !select->_visible) return;
    if (select->_showRoutine.IsRunning()) select->_showRoutine.Stop();
    // Reuses the kept island data and button positions. With a delay of 1.5 s and three standing
    // buildings, the buttons pop up at about 1.5, 1.65 and 1.8 s.
    select->_showRoutine = select->StartRoutine(select->ShowCoroutine(delay));
}

}  // namespace game
