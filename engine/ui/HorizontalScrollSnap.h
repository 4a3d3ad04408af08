#pragma once
// A pager over a horizontal scroll view on the same object: the content's children are
// pages one view wide, and the view comes to rest on whole pages. A drag that ends
// more than `fastSwipeThreshold` screen pixels from where it began moves at least one
// page that way; otherwise the nearest page wins. Moves approach their page on the
// game clock (`transitionSpeed` is the share of the way covered per second, as a rate).
//
// Events: a change starts (the first drag or page request of a move), the page changed
// (the nearest page differs from the current one, or a request named a new page), a
// change ends (the view rests on the current page). `MoveStarted` is true from the
// start to the end.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect;

class HorizontalScrollSnap : public Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    // The page shown when the pager starts.
    int StartingScreen = 0;
    float transitionSpeed = 7.5f;
    float fastSwipeThreshold = 100;

    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    bool MoveStarted() const { return moveStarted_; }
    // Scrolls to `page` (ignored outside the pages). Before the pager starts it only
    // chooses the page it starts on.
    void ChangePage(int page);

    UIEvent<>& OnSelectionChangeStartEvent() { return changeStart_; }
    UIEvent<int>& OnSelectionPageChangedEvent() { return pageChanged_; }
    UIEvent<int>& OnSelectionChangeEndEvent() { return changeEnd_; }

    void Start() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    ScrollRect* Scroll() const;
    bool CanDrag() const;
    void DistributePages();
    float PagePosition(int page) const;
    int NearestPage() const;
    void BeginMove();
    void SetCurrent(int page);

    int currentPage_ = 0;
    int dragStartPage_ = 0;
    float dragStartX_ = 0;
    float target_ = 0;
    bool started_ = false, moveStarted_ = false, lerping_ = false, dragging_ = false;
    UIEvent<> changeStart_;
    UIEvent<int> pageChanged_, changeEnd_;
};

}  // namespace engine::ui
