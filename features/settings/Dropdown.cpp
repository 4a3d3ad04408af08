#include "features/settings/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

engine::ui::RectTransform& RectOf(engine::GameObject& go) {
    auto* rect = go.GetComponent<engine::ui::RectTransform>();
    return rect ? *rect : *go.AddComponent<engine::ui::RectTransform>();
}

engine::ui::Canvas* RootCanvasAbove(const engine::Transform& t) {
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (auto* canvas = at->gameObject().GetComponent<engine::ui::Canvas>()) return canvas->rootCanvas();
    return nullptr;
}

// A canvas of its own, so the object is drawn and pressed at `order` whatever lies around.
void SortAt(engine::GameObject& go, int order) {
    auto* canvas = go.AddComponent<engine::ui::Canvas>();
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(order);
}

}  // namespace

Dropdown::Dropdown(const Dropdown& o)
    : Selectable(o), _options(o._options), _value(o._value), _onValueChanged(o._onValueChanged) {}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(_options.size()) - 1;
    value = last < 0 ? 0 : std::clamp(value, 0, last);
    const bool changed = value != _value;
    _value = value;
    RefreshCaption();
    if (changed && notify) _onValueChanged.Invoke(_value);
}

void Dropdown::Show() {
    if (_expanded || !IsInteractable() || _options.empty()) return;
    _expanded = true;
    // Unseen or without a canvas nothing could press the list, so it is state only.
    if (!isActiveAndEnabled()) return;
    if (engine::ui::Canvas* root = RootCanvasAbove(transform())) MakeList(*root);
}

void Dropdown::MakeList(engine::ui::Canvas& root) {
    // The blocker fills the screen just beneath the list, so a press beside the list
    // reaches nothing else and closes it.
    engine::GameObject* blocker = engine::GameObject::Create("Blocker", &root.transform());
    auto& blockerRect = RectOf(*blocker);
    blockerRect.SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
    SortAt(*blocker, ListSortingOrder - 1);
    blocker->AddComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    blocker->AddComponent<engine::ui::Button>()->onClick().AddListener(
        engine::ui::UIEvent<>::Listener(this, &Dropdown::OnBlockerClick));
    _blocker = blocker;

    // The list hangs under the drop-down, one row of the drop-down's height per option;
    // it opens upwards when the screen has no room below.
    const auto& dropRect = RectOf(gameObject());
    const float rowHeight = std::max(dropRect.rect().height, 1.0f);
    const int count = static_cast<int>(_options.size());
    engine::GameObject* list = engine::GameObject::Create("List", &transform());
    auto& listRect = RectOf(*list);
    listRect.set_pivot({0.5f, 1});
    listRect.SetAnchorsSizeAndPosition({0, 0}, {1, 0}, {0, rowHeight * static_cast<float>(count)}, {0, 0});
    {
        engine::Vector3 corners[4], screen[4];
        listRect.GetWorldCorners(corners);
        RectOf(root.gameObject()).GetWorldCorners(screen);
        if (corners[0].y < screen[0].y) {
            listRect.set_pivot({0.5f, 0});
            listRect.SetAnchorsSizeAndPosition({0, 1}, {1, 1}, {0, rowHeight * static_cast<float>(count)}, {0, 0});
        }
    }
    SortAt(*list, ListSortingOrder);
    list->AddComponent<engine::ui::Image>();
    _list = list;

    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i), &list->transform());
        auto& itemRect = RectOf(*item);
        itemRect.set_pivot({0.5f, 1});
        itemRect.SetAnchorsSizeAndPosition({0, 1}, {1, 1}, {0, rowHeight}, {0, -rowHeight * static_cast<float>(i)});
        auto* image = item->AddComponent<engine::ui::Image>();
        engine::GameObject* label = engine::GameObject::Create("Label", &item->transform());
        RectOf(*label).SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<engine::ui::Text>();
        text->set_raycastTarget(false);
        text->set_text(_options[static_cast<std::size_t>(i)]);
        if (engine::ui::Text* caption = captionText()) text->set_fontSize(caption->fontSize());
        auto* toggle = item->AddComponent<engine::ui::Toggle>();
        toggle->set_targetGraphic(image);
        toggle->SetIsOnWithoutNotify(i == _value);
        auto* pick = item->AddComponent<DropdownItem>();
        pick->index = i;
        pick->dropdown = this;
        toggle->onValueChanged().AddListener(engine::ui::UIEvent<bool>::Listener(pick, &DropdownItem::OnToggle));
    }
}

void Dropdown::DropList(bool deactivate) {
    for (engine::Ref<engine::GameObject>* part : {&_list, &_blocker}) {
        if (!*part) continue;
        if (deactivate) (*part)->SetActive(false);
        engine::Destroy(part->get());
        *part = nullptr;
    }
}

void Dropdown::Hide() {
    _expanded = false;
    DropList(true);
}

bool Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) return false;
    Hide();
    set_value(index);
    return true;
}

void Dropdown::OnPointerClick(engine::ui::PointerEventData& e) {
    if (e.button != engine::ui::InputButton::Left) return;
    if (_expanded)
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list goes down with the drop-down; the blocker, elsewhere, is hidden at once.
    _expanded = false;
    if (_blocker) _blocker->SetActive(false);
    DropList(false);
}

void Dropdown::OnDestroy() { DropList(false); }

engine::ui::Text* Dropdown::captionText() const {
    engine::Transform* t = transform().Find("Label");
    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void Dropdown::RefreshCaption() {
    engine::ui::Text* caption = captionText();
    if (!caption) return;
    caption->set_text(_value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : "");
}

void DropdownItem::OnToggle(bool) {
    if (dropdown) dropdown->Choose(index);
}

}  // namespace game
