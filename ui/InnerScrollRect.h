#pragma once
// A scroll view inside another that scrolls along the other axis (a vertical list in a
// horizontal pager, or the reverse): each drag goes to itself or to the parents,
// decided by its first clear direction.

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace Framework {

class InnerScrollRect : public engine::ui::ScrollRect {
public:
    enum class DragTarget { Self = 0, Parent = 1, Uncertain = 2 };

    float dragDeltaRate = 0.05f;

    DragTarget dragTarget() const { return _dragTarget; }

    void Start() override;
    void OnDestroy() override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;

private:
    void Collect();
    DragTarget Decide(engine::Vector2 position) const;
    void Act();

    std::vector<engine::ui::IInitializePotentialDragHandler*> _initHandlers;
    std::vector<engine::ui::IDragHandler*> _dragHandlers;
    std::vector<engine::ui::IBeginDragHandler*> _beginHandlers;
    std::vector<engine::ui::IEndDragHandler*> _endHandlers;
    std::optional<engine::ui::PointerEventData> _beginDragData;
    engine::Vector2 _startPosition;
    engine::Vector2 _drageDeltaThreshold;
    DragTarget _dragTarget = DragTarget::Self;
    bool _collected = false;
};

}  // namespace Framework
