/*
 * Snaps a scroll view to evenly spaced pages. OnEnable turns the active children of the grid into
 * normalised positions, GoTo picks one as the target, and FixedUpdate eases the view toward it
 * unless a drag is going on. OnEndDrag turns the release position into a page and uses GoTo, as
 * the paging calls do. Pages are counted on enabling, so children added or switched later are not
 * seen until the next enable.
 */
#include "ui/ScrollToCenterChild.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void ScrollToCenterChild::Awake() { _scrollRect = gameObject().GetComponent<engine::ui::ScrollRect>(); }

void ScrollToCenterChild::RemapReferences(const engine::CloneMap& map) {
    if (auto* mapped = map.Map(_uiGrid.get())) _uiGrid = mapped;
}

void ScrollToCenterChild::OnEnable() {
    _items.clear();
    _pageArray.clear();
    if (_uiGrid) {
        for (engine::Transform* child : _uiGrid->children()) {
            if (!child->gameObject().activeSelf()) continue;
            auto* rt = dynamic_cast<engine::ui::RectTransform*>(child);
            if (std::find(_items.begin(), _items.end(), rt) == _items.end()) _items.emplace_back(rt);
        }
    }
    _pageCount = static_cast<int>(_items.size());
    // A single page lies at 0 (and no division by zero).
    _pageOffset = _pageCount > 1 ? 1.0f / static_cast<float>(_pageCount - 1) : 0.0f;
    // Five pages give an offset of 0.25 and the positions 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < _pageCount; ++i) _pageArray.push_back(_pageOffset * static_cast<float>(i));
    set_currentPage(InitChild);
    // The setter changes the page number but not the target, so the target is set here, even when
    // the number was unchanged.
    _targetPagePosition = _current >= 0 && _current < _pageCount ? _pageArray[static_cast<std::size_t>(_current)] : 0;
}

void ScrollToCenterChild::OnDisable() {
    _items.clear();
    _pageArray.clear();
}

void ScrollToCenterChild::set_currentPage(int value) {
    if (value == _current) return;
    _current = value;
    OnPageChanged(value);
}

void ScrollToCenterChild::SetEnable(bool enable) {
    if (_scrollRect) _scrollRect->set_enabled(enable);
    set_enabled(enable);
}

void ScrollToCenterChild::GoTo(int page) {
    set_currentPage(page);
    if (page >= 0 && page < static_cast<int>(_pageArray.size()))
        _targetPagePosition = _pageArray[static_cast<std::size_t>(page)];
}

void ScrollToCenterChild::ToFront() {
    if (_pageCount < 1) return;
    GoTo(_current - 1 < 0 ? _pageCount - 1 : _current - 1);
}

void ScrollToCenterChild::ToNext() {
    if (_pageCount < 1) return;
    GoTo(_current + 1 >= _pageCount ? 0 : _current + 1);
}

void ScrollToCenterChild::SetCurrentPageIndex(int index) { GoTo(index); }

float ScrollToCenterChild::CurrentPosition() const {
    if (!_scrollRect) return 0;
    return _scrollRect->horizontal() ? _scrollRect->horizontalNormalizedPosition()
                                     : _scrollRect->verticalNormalizedPosition();
}

void ScrollToCenterChild::FixedUpdate() {
    if (_isDrag || !_scrollRect) return;
    // At speed 8 and a fixed step of 0.02 s, one step covers 0.16 of the distance left, so the
    // motion slows as it nears the page.
    const float t = ScrollSpeed * engine::Time::fixedDeltaTime();
    if (_scrollRect->horizontal()) {
        _scrollRect->set_horizontalNormalizedPosition(
            engine::Mathf::Lerp(_scrollRect->horizontalNormalizedPosition(), _targetPagePosition, t));
    } else if (_scrollRect->vertical()) {
        _scrollRect->set_verticalNormalizedPosition(
            engine::Mathf::Lerp(_scrollRect->verticalNormalizedPosition(), _targetPagePosition, t));
    }
}

void ScrollToCenterChild::OnBeginDrag(engine::ui::PointerEventData&) { _isDrag = true; }

void ScrollToCenterChild::OnEndDrag(engine::ui::PointerEventData&) {
    _isDrag = false;
    if (_pageCount < 1 || _current < 0 || _current >= _pageCount) return;
    int page = 0;
    if (_pageOffset > 0) {
        const float d = CurrentPosition() - _pageArray[static_cast<std::size_t>(_current)];
        const int s = d > 0 ? 1 : (d < 0 ? -1 : 0);
        // A drag either way moves at least one page, plus one for each whole offset covered. With
        // five pages and page 1 at 0.25, a release at 0.3 goes to page 2, and a release at 0.6
        // (0.35 / 0.25, floored to 1) to page 3; the clamp stops it at the end pages.
        page = std::clamp(_current + s + s * static_cast<int>(std::floor(std::fabs(d) / _pageOffset)), 0,
                          _pageCount - 1);
    }
    GoTo(page);
}

}  // namespace game
