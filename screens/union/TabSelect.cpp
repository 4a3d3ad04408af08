/*
 * Turns a change of the tab group's index into button sizes and one shown page. Setup connects the
 * group to OnChanged, which resizes the buttons, calls Show or Hide on the pages and then tells
 * OnTabSelectChanged. Pages need Init before they can be shown or hidden, since that finds what
 * SetVisible switches.
 */
#include "screens/union/TabSelect.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "ui/TabGroup.h"

namespace game {

void TabSelectItem::Init() {
    _go = &gameObject();
    _canvas = _go->GetComponent<engine::ui::Canvas>();
    _canvasGroup = _go->GetComponent<engine::ui::CanvasGroup>();
}

// Uses the first means found: canvas, then canvas group, then the whole object. With either of the
// first two the object stays active. Before Init all three are null and only Visible changes.
void TabSelectItem::SetVisible(bool visible) {
    Visible = visible;
    if (_canvas) {
        _canvas->set_enabled(visible);
    } else if (_canvasGroup) {
        _canvasGroup->set_alpha(visible ? 1.0f : 0.0f);
        _canvasGroup->set_interactable(visible);
        _canvasGroup->set_blocksRaycasts(visible);
    } else if (_go) {
        _go->SetActive(visible);
    }
}

void TabSelectItem::Show() { SetVisible(true); }
void TabSelectItem::Hide() {
    SetVisible(false);
    _whileShown.Clear();
}

void TabSelectMain::Awake() {
    if (_tabGroup) Setup();
}

void TabSelectMain::Setup() {
    // May be called again: without a group it leaves _setUp false, so a later call can still do
    // the work.
    if (_setUp || !_tabGroup) return;
    _setUp = true;
    // Deselects before the handler is attached, so OnChanged doesn't run on pages that have not
    // had Init.
    _tabGroup->set_SelectedIndex(-1);
    _tabGroup->onChanged = [this](int index) { OnChanged(index); };
    for (auto& page : _selectList)
        if (page) page->Init();
}

void TabSelectMain::RemapReferences(const engine::CloneMap& map) {
    if (auto* g = map.Map(_tabGroup.get())) _tabGroup = g;
    for (auto& page : _selectList)
        if (auto* p = map.Map(page.get())) page = p;
}

void TabSelectMain::SetDefaultSelectIndex(int index) {
    if (_tabGroup) _tabGroup->set_SelectedIndex(index);
}

int TabSelectMain::SelectedIndex() const { return _tabGroup ? _tabGroup->SelectedIndex() : -1; }

TabSelectItem* TabSelectMain::SelectItem() const {
    const int index = SelectedIndex();
    // An index of -1, or a tab beyond the last page, gives null.
    if (index < 0 || index >= static_cast<int>(_selectList.size())) return nullptr;
    return _selectList[static_cast<std::size_t>(index)].get();
}

void TabSelectMain::OnChanged(int index) {
    if (_tabGroup) {
        for (int i = 0; i < _tabGroup->ButtonCount(); ++i) {
            TabButton* tab = _tabGroup->Buttons()[static_cast<std::size_t>(i)].get();
            auto* layout = tab ? tab->gameObject().GetComponent<engine::ui::LayoutElement>() : nullptr;
            // The first button without a layout element ends the sizing; the pages below are still
            // switched.
            if (!layout) break;
            const engine::Vector2 size = i == index ? _tabBtnLargeSize : _tabBtnSmallSize;
            layout->set_preferredWidth(size.x);
            layout->set_preferredHeight(size.y);
        }
    }
    // Goes in list order, so with three pages and index 0 the new page's Show runs before the Hide
    // of pages 1 and 2. Index -1 hides them all.
    for (int i = 0; i < static_cast<int>(_selectList.size()); ++i) {
        TabSelectItem* page = _selectList[static_cast<std::size_t>(i)].get();
        if (!page) continue;
        if (i == index)
            page->Show();
        else
            page->Hide();
    }
    if (OnTabSelectChanged) OnTabSelectChanged(index);
}

}  // namespace game
