/*
 * Shares one drag between a scroll rect and the drag handlers on its ancestors. The begin event is
 * held back until the movement shows who owns the drag: Decide picks the owner, Act passes the
 * held event to it, and OnDrag and OnEndDrag then serve that owner alone.
 */
#include "ui/InnerScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace Framework {

void InnerScrollRect::Start() {
    ScrollRect::Start();
    Collect();
}

void InnerScrollRect::Collect() {
    // Runs once, from Start or from a drag event that comes earlier; ancestors changed later are
    // not seen.
    if (_collected) return;
    _collected = true;
    _drageDeltaThreshold = {static_cast<float>(engine::Screen::width()) * dragDeltaRate,
                            static_cast<float>(engine::Screen::height()) * dragDeltaRate};
    // The walk starts at the parent, as collecting this object's own handlers would make
    // OnBeginDrag call itself.
    for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
        engine::GameObject& go = t->gameObject();
        for (auto* h : go.GetComponents<engine::ui::IInitializePotentialDragHandler>()) _initHandlers.push_back(h);
        for (auto* h : go.GetComponents<engine::ui::IDragHandler>()) _dragHandlers.push_back(h);
        for (auto* h : go.GetComponents<engine::ui::IBeginDragHandler>()) _beginHandlers.push_back(h);
        for (auto* h : go.GetComponents<engine::ui::IEndDragHandler>()) _endHandlers.push_back(h);
    }
}

void InnerScrollRect::OnDestroy() {
    _initHandlers.clear();
    _dragHandlers.clear();
    _beginHandlers.clear();
    _endHandlers.clear();
    ScrollRect::OnDestroy();
}

void InnerScrollRect::OnInitializePotentialDrag(engine::ui::PointerEventData& e) {
    Collect();
    // The owner is not known yet, so the ancestors and this rect are both told.
    for (auto* h : _initHandlers) h->OnInitializePotentialDrag(e);
    ScrollRect::OnInitializePotentialDrag(e);
}

InnerScrollRect::DragTarget InnerScrollRect::Decide(engine::Vector2 position) const {
    // Measured from the press point, so small steps add up. For a vertical-only rect with a
    // threshold of 20, a move of (12, 5) is Uncertain, (25, 5) goes to Parent and (5, 12) is Self
    // at once. A tie, or no movement, is also Self.
    const engine::Vector2 d{position.x - _startPosition.x, position.y - _startPosition.y};
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (ax > ay && !horizontal()) return ax >= _drageDeltaThreshold.x ? DragTarget::Parent : DragTarget::Uncertain;
    if (ax < ay && !vertical()) return ay >= _drageDeltaThreshold.y ? DragTarget::Parent : DragTarget::Uncertain;
    return DragTarget::Self;
}

void InnerScrollRect::Act() {
    if (_dragTarget == DragTarget::Uncertain || !_beginDragData) return;
    if (_dragTarget == DragTarget::Self)
        ScrollRect::OnBeginDrag(*_beginDragData);
    else
        for (auto* h : _beginHandlers) h->OnBeginDrag(*_beginDragData);
    // Clearing the held event keeps a later call from sending begin twice.
    _beginDragData.reset();
}

void InnerScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
    Collect();
    // With no begin handler above, this acts as a plain scroll rect and relies on the target being
    // Self, as OnEndDrag leaves it.
    if (_beginHandlers.empty()) {
        ScrollRect::OnBeginDrag(e);
        return;
    }
    _startPosition = e.pressPosition;
    _beginDragData = e;
    _dragTarget = Decide(e.position);
    Act();
}

void InnerScrollRect::OnDrag(engine::ui::PointerEventData& e) {
    if (_dragTarget == DragTarget::Uncertain) {
        _dragTarget = Decide(e.position);
        Act();
    }
    if (_dragTarget == DragTarget::Parent)
        for (auto* h : _dragHandlers) h->OnDrag(e);
    else if (_dragTarget == DragTarget::Self)
        ScrollRect::OnDrag(e);
}

void InnerScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
    // A drag that ends while still Uncertain sends no end, matching the begin that nobody got.
    if (_dragTarget == DragTarget::Parent)
        for (auto* h : _endHandlers) h->OnEndDrag(e);
    else if (_dragTarget == DragTarget::Self)
        ScrollRect::OnEndDrag(e);
    _dragTarget = DragTarget::Self;
    _startPosition = {0, 0};
    _beginDragData.reset();
}

}  // namespace Framework
