/*
 * Makes a horizontal scroll view rest on whole pages, working in normalized positions from 0
 * (first page) to 1 (last). ChangePage and the end of a drag both set target_ and lerping_ and
 * wake the component; Update then glides towards the target and sleeps when there is no glide.
 * moveStarted_ spans the whole move, so a glide interrupted by a drag or another request still
 * gives one start event and one end event.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ScrollRect* HorizontalScrollSnap::Scroll() const { return gameObject().GetComponent<ScrollRect>(); }

int HorizontalScrollSnap::PageCount() const {
    ScrollRect* s = Scroll();
    return s && s->content() ? static_cast<int>(s->content()->childCount()) : 0;
}

bool HorizontalScrollSnap::CanDrag() const {
    ScrollRect* s = Scroll();
    return isActiveAndEnabled() && s && s->horizontal() && s->content() && PageCount() > 0;
}

float HorizontalScrollSnap::PagePosition(int page) const {
    const int n = PageCount();
    // Of five pages, page 2 lies at 0.5. A single page gives 0 and avoids dividing by zero.
    return n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0.0f;
}

int HorizontalScrollSnap::NearestPage() const {
    const int n = PageCount();
    // Also covers a missing scroll view, which counts as no pages, so Scroll() is not null below.
    if (n < 2) return 0;
    const float x = Scroll()->horizontalNormalizedPosition() * static_cast<float>(n - 1);
    // Clamped because the view may stand past its ends: 1.1 over five pages is 4.4, which gives
    // page 4.
    return std::clamp(static_cast<int>(std::lround(x)), 0, n - 1);
}

void HorizontalScrollSnap::DistributePages() {
    ScrollRect* s = Scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return;
    const float w = s->viewRect().width;
    const int n = PageCount();
    for (int i = 0; i < n; ++i) {
        auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
        if (!page) continue;
        page->set_anchorMin({0, 0});
        page->set_anchorMax({0, 1});
        page->set_pivot({0, 0.5f});
        page->set_sizeDelta({w, 0});
        // In a view 300 wide, page 2 starts at 600, and three pages make the content 900 wide.
        page->set_anchoredPosition({w * static_cast<float>(i), 0});
    }
    content->set_anchorMin({0, 0});
    content->set_anchorMax({0, 1});
    content->set_pivot({0, 0.5f});
    content->set_sizeDelta({w * static_cast<float>(n), 0});
}

void HorizontalScrollSnap::Start() {
    // Laid out first, as the normalized position set below depends on the content's width.
    DistributePages();
    const int n = PageCount();
    currentPage_ = n > 0 ? std::clamp(StartingScreen, 0, n - 1) : 0;
    if (ScrollRect* s = Scroll()) s->set_horizontalNormalizedPosition(PagePosition(currentPage_));
    started_ = true;
}

void HorizontalScrollSnap::BeginMove() {
    if (moveStarted_) return;
    // Set before the event, so a listener that asks for another page does not start the move
    // twice.
    moveStarted_ = true;
    changeStart_.Invoke();
}

void HorizontalScrollSnap::SetCurrent(int page) {
    if (page == currentPage_) return;
    // Stored before the event, so listeners that read CurrentPage() see the new page.
    currentPage_ = page;
    pageChanged_.Invoke(page);
}

void HorizontalScrollSnap::ChangePage(int page) {
    if (page < 0 || page >= PageCount()) return;
    if (!started_) {
        StartingScreen = page;
        SetCurrent(page);
        return;
    }
    // Already at rest on that page: no glide and no events.
    if (page == currentPage_ && !lerping_ && !dragging_ &&
        std::fabs(Scroll()->horizontalNormalizedPosition() - PagePosition(page)) < 1e-4f)
        return;
    BeginMove();
    SetCurrent(page);
    target_ = PagePosition(page);
    lerping_ = true;
    Wake(*this);
}

void HorizontalScrollSnap::Update() {
    if (!lerping_ || dragging_) {
        SleepUntilWoken(*this);  // until a page change or a drag's end starts the glide
        return;
    }
    ScrollRect* s = Scroll();
    if (!s) return;
    const float now = s->horizontalNormalizedPosition();
    // At speed 7.5 a frame of 0.02 s covers 0.15 of what is left. The cap at 1 keeps a long frame
    // from overshooting.
    const float step = std::min(1.0f, transitionSpeed * static_cast<float>(Time::deltaTime()));
    float next = now + (target_ - now) * step;
    // The distance between first and last page in the view's units, so arrival means less than a
    // quarter unit away, however many pages there are.
    const float w = s->viewRect().width * static_cast<float>(std::max(1, PageCount() - 1));
    const bool arrived = std::fabs(target_ - next) * std::max(w, 1.0f) < 0.25f;
    if (arrived) next = target_;
    s->set_horizontalNormalizedPosition(next);
    if (!arrived) return;
    // Both flags are cleared before the event, so a listener can start the next move from it.
    lerping_ = false;
    moveStarted_ = false;
    changeEnd_.Invoke(currentPage_);
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& e) {
    if (!CanDrag()) return;
    dragging_ = true;
    lerping_ = false;
    dragStartPage_ = currentPage_;
    dragStartX_ = e.pressPosition.x;
    BeginMove();
}

void HorizontalScrollSnap::OnDrag(PointerEventData&) {
    if (dragging_ && CanDrag()) SetCurrent(NearestPage());
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    const int n = PageCount();
    if (n == 0) return;
    int page = NearestPage();
    const float moved = e.position.x - dragStartX_;
    // With a threshold of 100, a drag from x 400 to 250 moves on one page even if the starting
    // page is still nearest.
    if (page == dragStartPage_ && std::fabs(moved) > fastSwipeThreshold)
        page = std::clamp(dragStartPage_ + (moved < 0 ? 1 : -1), 0, n - 1);
    SetCurrent(page);
    // Glides even when the page is the same, so the view settles and the end event follows.
    target_ = PagePosition(page);
    lerping_ = true;
    Wake(*this);
}

}  // namespace engine::ui
