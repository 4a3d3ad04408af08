#pragma once
// A row of tab buttons with one selected tab, a two-sprite icon switch and a button that
// flips between two sprites.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class TabGroup;

class TabButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> selectedImage;

    void Initialize(TabGroup* group, int index);
    void OnClick();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::anim::Animator> _selectedAnimator;
    engine::Ref<TabGroup> tabGroup;
    int index = -1;
};

class TabGroup : public engine::Component {
public:
    std::function<void(int)> onChanged;

    void set_Buttons(std::vector<engine::Ref<TabButton>> buttons) { _buttons = std::move(buttons); }
    const std::vector<engine::Ref<TabButton>>& Buttons() const { return _buttons; }
    int ButtonCount() const { return static_cast<int>(_buttons.size()); }
    int SelectedIndex() const { return _selectedIndex; }
    // A value outside the buttons deselects every tab (-1).
    void set_SelectedIndex(int value);
    engine::ui::HorizontalOrVerticalLayoutGroup* Group();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<TabButton>> _buttons;
    engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup> _group;
    int _selectedIndex = -1;
};

class TabBtnChange : public engine::Component {
public:
    engine::Ref<engine::ui::Image> target;
    std::shared_ptr<engine::assets::Sprite> btnEnable, btnDisable;

    // true shows btnDisable, false btnEnable, as the assets expect.
    void ChangeBtnIcon(bool enabled);
    void RemapReferences(const engine::CloneMap& map) override;
};

class SwapToggle : public engine::Component {
public:
    std::shared_ptr<engine::assets::Sprite> onSprite, notOnSprite;
    // Set on the assets; nothing is shown from them.
    std::string onLanguageKey, notOnLanguageKey, textKey;

    bool isOn() const { return mIsOn; }
    void set_isOn(bool value);
    void OnSwap() { set_isOn(!mIsOn); }
    // Click actions on its button; the same object and method is the same listener.
    void AddListener(engine::Delegate<void()> action);
    void RemoveListener(const engine::Delegate<void()>& action);

    void Awake() override;

private:
    engine::ui::Image* image();

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> button;
    bool mIsOn = true;
};

}  // namespace game
