/*
 * Keeps three parallel lists, where one index names a slot placed by the layout, a holder that
 * follows the slot, and the item inside the holder. InitContent grows and fills the lists; hiding
 * an item later hides its slot, and TweenGrid moves the holders to where the layout puts the
 * remaining slots.
 */
#include "ui/TweenableGrid.h"

#include <string>

#include "state/GameStateUtils.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TweenableGrid::Awake() {
    _transform = &transform();
    _rectTrans = dynamic_cast<engine::ui::RectTransform*>(&transform());
    _contentTrans = transform().Find("Content");
    _gridTrans = transform().Find("Grid");
}

void TweenableGrid::RemapReferences(const engine::CloneMap& map) { _itemPrefab = map.Map(_itemPrefab.get()); }

// An index must exist in both the holder and the slot list.
bool TweenableGrid::IsValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(_contentItemList.size()) &&
           index < static_cast<int>(_gridItemList.size());
}

void TweenableGrid::RebuildGrid() {
    if (!_gridTrans) return;
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(_gridTrans.get()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

engine::Routine TweenableGrid::InitContent(int itemCount, SetItemAction setItemAction) {
    // The component can be destroyed during a frame wait, so this reference is tested after each
    // one before members are touched.
    engine::Ref<TweenableGrid> self(this);
    if (!_contentTrans || !_gridTrans || !_itemPrefab) co_return;
    engine::GameObject* placeholder = engine::GameObject::CreateTemplate("placeholder");
    placeholder->AddComponent<engine::ui::RectTransform>();
    placeholder->AddComponent<engine::ui::LayoutElement>();
    engine::Ref<engine::GameObject> templateRef(placeholder);
    for (int i = 0; i < itemCount; ++i) {
        // Entries are reused and the lists never shrink: a call with 5 and then one with 3 creates
        // nothing new, and the last loop hides indices 3 and 4.
        if (static_cast<int>(_itemList.size()) < i + 1) {
            engine::GameObject* slot = engine::Instantiate(*placeholder, _gridTrans.get());
            engine::GameObject* holder = engine::Instantiate(*placeholder, _contentTrans.get());
            slot->set_name(std::to_string(i));
            holder->set_name(std::to_string(i));
            engine::GameObject* item = engine::Instantiate(*_itemPrefab, &holder->transform());
            _gridItemList.emplace_back(&slot->transform());
            _contentItemList.emplace_back(&holder->transform());
            _itemList.emplace_back(&item->transform());
            item->AddComponent<TweenableGridItem>()->Init(this, i);
        }
        const auto at = static_cast<std::size_t>(i);
        if (_gridItemList[at]) _gridItemList[at]->gameObject().SetActive(true);
        // The slot must be active and laid out before its position is copied to the holder.
        RebuildGrid();
        co_await engine::NextFrame{};
        if (!self) co_return;
        if (!_contentItemList[at] || !_gridItemList[at] || !_itemList[at]) continue;
        _contentItemList[at]->set_position(_gridItemList[at]->position());
        _itemList[at]->gameObject().SetActive(true);
        if (setItemAction) setItemAction(*_itemList[at], i);
    }
    // The clamp stops a negative count from turning into a huge unsigned start index, so such a
    // count hides every item.
    for (std::size_t i = static_cast<std::size_t>(std::max(itemCount, 0)); i < _itemList.size(); ++i) {
        if (_gridItemList[i]) _gridItemList[i]->gameObject().SetActive(false);
        if (_itemList[i]) _itemList[i]->gameObject().SetActive(false);
    }
    if (templateRef) engine::Destroy(templateRef.get());
}

void TweenableGrid::OnItemDisable(int index) {
    // Items are also disabled when the grid itself is hidden; no glide is started then.
    if (!gameObject().activeInHierarchy() || !IsValidIndex(index)) return;
    if (_gridItemList[static_cast<std::size_t>(index)])
        _gridItemList[static_cast<std::size_t>(index)]->gameObject().SetActive(false);
    GameStateUtils::DisableInputUntil(TweenGrid());
}

engine::Routine TweenableGrid::TweenGrid() {
    engine::Ref<TweenableGrid> self(this);
    RebuildGrid();
    co_await engine::NextFrame{};
    if (!self) co_return;
    engine::anim::Tween last;
    for (std::size_t i = 0; i < _contentItemList.size() && i < _gridItemList.size(); ++i) {
        engine::Transform* holder = _contentItemList[i].get();
        if (!holder || !_gridItemList[i]) continue;
        // A holder may still be gliding from an earlier removal; that tween is ended so that two
        // do not pull it to different slots.
        engine::anim::Tweens::Kill(holder);
        last = engine::anim::TweenMove(*holder, _gridItemList[i]->position(), _tweenDuration).SetEase(_tweenEase);
    }
    // Named before the wait: GCC 12 destroys a temporary lambda's captures twice there.
    engine::Until glided{[last] { return !(last.valid() && last.IsActive() && last.IsPlaying()); }};
    // All the tweens start together with the same duration, so waiting for the last one covers
    // them all. With no holder to move, the tween is invalid and the wait ends at once.
    co_await glided;
}

}  // namespace game
