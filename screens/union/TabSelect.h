#pragma once
// A tab bar over pages: the shared tab-button group picks the index, the bar sizes the
// buttons, shows the chosen page and hides the others. A page registers its listeners in
// Show under WhileShown(), which its Hide ends, so only the shown page listens; a hidden
// page may stay enabled (a canvas or canvas group hides it), so WhileEnabled() would not.

#include <functional>
#include <vector>

#include "core/GameComponent.h"
#include "core/Owner.h"
#include "core/SubOwner.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class TabGroup;

class TabSelectItem : public GameComponent {
public:
    bool Visible = false;

    // Finds the page's object and its optional canvas and canvas group.
    virtual void Init();
    // An override calls the base's first; the base ends WhileShown().
    virtual void Hide();
    virtual void Show();

protected:
    void SetVisible(bool visible);
    // The owner of what lasts until the page's next Hide (or its destruction): registered
    // in Show, it is heard while the page shows, once however often it is shown.
    Owner WhileShown() const { return _whileShown; }

    engine::ui::Canvas* _canvas = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::GameObject* _go = nullptr;

private:
    SubOwner _whileShown;
};

class TabSelectMain : public engine::Component {
public:
    engine::Ref<TabGroup> _tabGroup;
    std::vector<engine::Ref<TabSelectItem>> _selectList;
    std::function<void(int)> OnTabSelectChanged;
    engine::Vector2 _tabBtnSmallSize{181, 58};
    engine::Vector2 _tabBtnLargeSize{212, 69};

    // With the group and the pages set: deselects, takes the group's changes, inits pages.
    void Awake() override;
    void Setup();
    void RemapReferences(const engine::CloneMap& map) override;

    void SetDefaultSelectIndex(int index);
    int SelectedIndex() const;
    TabSelectItem* SelectItem() const;
    const std::vector<engine::Ref<TabSelectItem>>& SelectList() const { return _selectList; }

private:
    void OnChanged(int index);
    bool _setUp = false;
};

}  // namespace game
