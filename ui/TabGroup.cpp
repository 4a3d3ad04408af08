/*
 * Switches tabs by toggling two objects per tab: the button shows while the tab is unselected, the
 * selected image while it is selected. TabGroup::Awake gives each button its group and index, a
 * click passes that index to set_SelectedIndex, and the group updates the tabs before calling
 * onChanged. TabBtnChange and SwapToggle are separate components that swap an image between two
 * sprites.
 */
#include "ui/TabGroup.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game {

void TabButton::Initialize(TabGroup* group, int i) {
    if (selectedImage) {
        _selectedAnimator = selectedImage->gameObject().GetComponent<engine::anim::Animator>();
        selectedImage->gameObject().SetActive(false);
    }
    tabGroup = group;
    index = i;
    if (button) button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &TabButton::OnClick));
}

void TabButton::OnClick() {
    // Selecting comes first because it activates the selected image, the object that holds the
    // animator.
    if (tabGroup) tabGroup->set_SelectedIndex(index);
    if (_selectedAnimator) _selectedAnimator->SetTrigger("OnSelected");
}

void TabButton::RemapReferences(const engine::CloneMap& map) {
    if (auto* b = map.Map(button.get())) button = b;
    if (auto* r = map.Map(selectedImage.get())) selectedImage = r;
}

void TabGroup::Awake() {
    // A tab's index is its place in the list, and empty places still count: with the middle of
    // three missing, the last remains 2. Only buttons in the list by now are connected here.
    for (int i = 0; i < ButtonCount(); ++i)
        if (_buttons[static_cast<std::size_t>(i)]) _buttons[static_cast<std::size_t>(i)]->Initialize(this, i);
}

void TabGroup::RemapReferences(const engine::CloneMap& map) {
    for (auto& b : _buttons)
        if (auto* mapped = map.Map(b.get())) b = mapped;
}

engine::ui::HorizontalOrVerticalLayoutGroup* TabGroup::Group() {
    // A failed lookup is not remembered, so a layout group added later is still found.
    if (!_group) _group = gameObject().GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
    return _group.get();
}

void TabGroup::set_SelectedIndex(int value) {
    // Normalized before the comparison: with three tabs, 3 becomes -1, and if nothing was selected
    // the call ends without onChanged.
    if (value < 0 || value >= ButtonCount()) value = -1;
    if (value == _selectedIndex) return;
    _selectedIndex = value;
    for (int i = 0; i < ButtonCount(); ++i) {
        TabButton* tab = _buttons[static_cast<std::size_t>(i)].get();
        if (!tab) continue;
        if (tab->button) tab->button->gameObject().SetActive(i != _selectedIndex);
        if (tab->selectedImage) tab->selectedImage->gameObject().SetActive(i == _selectedIndex);
    }
    // Listeners get the normalized index, after the tabs' objects have been switched.
    if (onChanged) onChanged(_selectedIndex);
}

void TabBtnChange::ChangeBtnIcon(bool enabled) {
    if (target) target->set_sprite(enabled ? btnDisable : btnEnable);
}

void TabBtnChange::RemapReferences(const engine::CloneMap& map) {
    if (auto* t = map.Map(target.get())) target = t;
}

// AddListener and RemoveListener do nothing until the button has been found here.
void SwapToggle::Awake() {
    button = gameObject().GetComponent<engine::ui::Button>();
    if (button) button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &SwapToggle::OnSwap));
}

engine::ui::Image* SwapToggle::image() {
    if (!_image) _image = gameObject().GetComponent<engine::ui::Image>();
    return _image.get();
}

void SwapToggle::set_isOn(bool value) {
    // The state starts as true, so set_isOn(true) on a fresh toggle leaves the image with the
    // sprite it already has.
    if (value == mIsOn) return;
    mIsOn = value;
    if (auto* img = image()) img->set_sprite(mIsOn ? onSprite : notOnSprite);
}

void SwapToggle::AddListener(engine::Delegate<void()> action) {
    if (button) button->onClick().AddListener(std::move(action));
}

void SwapToggle::RemoveListener(const engine::Delegate<void()>& action) {
    if (button) button->onClick().RemoveListener(action);
}

}  // namespace game
