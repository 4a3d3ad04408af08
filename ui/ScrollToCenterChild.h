#pragma once
// A paged scroll view that snaps to one child page at a time, and a relay of a scroll
// view's drag events.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"

namespace game {

class ScrollToCenterChild : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    float ScrollSpeed = 8.0f;
    int InitChild = 0;
    engine::Ref<engine::Transform> _uiGrid;  // its active children are the pages
    engine::Event<int> OnPageChanged;

    int currentPage() const { return _current; }
    void set_currentPage(int value);
    void SetEnable(bool enable);
    // The previous page, wrapping to the last.
    void ToFront();
    // The next page, wrapping to the first.
    void ToNext();
    void SetCurrentPageIndex(int index);
    int GetTotalPages() const { return _pageCount; }
    float targetPagePosition() const { return _targetPagePosition; }
    // The normalised scroll position of each page.
    const std::vector<float>& pagePositions() const { return _pageArray; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void GoTo(int page);
    float CurrentPosition() const;

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    std::vector<float> _pageArray;
    float _targetPagePosition = 0;
    bool _isDrag = false;
    int _pageCount = 0;
    int _current = 0;
    std::vector<engine::Ref<engine::ui::RectTransform>> _items;
    float _pageOffset = 0;
};

class ScrollRectEventHandler : public engine::Component,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
public:
    std::function<void(engine::ui::PointerEventData&)> OnBeginDragCallback, OnDragCallback, OnEndDragCallback;

    void OnBeginDrag(engine::ui::PointerEventData& e) override {
        if (OnBeginDragCallback) OnBeginDragCallback(e);
    }
    void OnDrag(engine::ui::PointerEventData& e) override {
        if (OnDragCallback) OnDragCallback(e);
    }
    void OnEndDrag(engine::ui::PointerEventData& e) override {
        if (OnEndDragCallback) OnEndDragCallback(e);
    }
};

}  // namespace game
