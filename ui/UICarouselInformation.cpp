/*
 * Plays a list of messages as an endless ticker that scrolls upwards. Show drives two text lines
 * in turn: Present slides a line sideways if it is too long, holds it, fills the line that follows
 * and scrolls the wrapper. _playingIndex names the message in the "Current" line, and both the
 * insert methods and the choice of the next message count from it.
 */
#include "ui/UICarouselInformation.h"

#include <algorithm>

#include "core/Yielders.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {

template <class T>
T* Part(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// Resumes once the tween has run out (or was killed).
engine::Routine WaitFor(engine::anim::Tween tween) {
    while (tween.IsActive() && !tween.IsComplete()) co_await engine::NextFrame{};
}

}  // namespace

UICarouselInformation::Presentation UICarouselInformation::PresentationOf(float textWidth, float showWidth) {
    Presentation p;
    // Text that fits keeps the default presentation and does not slide.
    if (textWidth <= showWidth) return p;
    // The slide runs 10 units past the overflow: text 300 wide in a window of 200 moves by 110,
    // and the time grows with that distance.
    p.slideDistance = textWidth + 10 - showWidth;
    p.slideSeconds = p.slideDistance * SlideSecondsPerUnit;
    p.holdSeconds = HoldAfterSlideSeconds;
    return p;
}

void UICarouselInformation::Awake() {
    auto* content = Part<engine::ui::RectTransform>(&transform(), "Content");
    _moveTextRectTrans = Part<engine::ui::RectTransform>(&transform(), "Content/TextWrapper");
    engine::Transform* wrapper = _moveTextRectTrans.get();
    _currentTextRectTrans = Part<engine::ui::RectTransform>(wrapper, "Current");
    _currentText = Part<engine::ui::Text>(wrapper, "Current");
    _nextTextRectTrans = Part<engine::ui::RectTransform>(wrapper, "Next");
    _nextText = Part<engine::ui::Text>(wrapper, "Next");
    _placeHoderText = Part<engine::ui::Text>(wrapper, "PlaceHolder");
    // The width and the rest positions are read once, before anything moves; the wrapper is later
    // placed relative to its own.
    if (content) _showTextWidth = content->rect().width;
    if (_moveTextRectTrans) _textOriginPos = _moveTextRectTrans->anchoredPosition();
    if (_currentTextRectTrans) _currentOrigin = _currentTextRectTrans->anchoredPosition();
    if (_nextTextRectTrans) _nextOrigin = _nextTextRectTrans->anchoredPosition();
}

int UICarouselInformation::InsertIndex() const {
    const int size = static_cast<int>(_messageList.size());
    // The message after the playing one may already be on screen in "Next", so new ones go behind
    // it: with 4 messages and index 1 they land at 3. With a single message they come directly
    // after it. The cap at the size turns a position past the end into an append.
    return std::min(size >= 2 ? _playingIndex + 2 : _playingIndex + 1, size);
}

void UICarouselInformation::InsetNewMsgs(const std::string& msg) {
    if (msg.empty()) return;
    _messageList.insert(_messageList.begin() + std::max(InsertIndex(), 0), msg);
}

void UICarouselInformation::InsertNewMsgs(const std::vector<std::string>& messageList) {
    if (messageList.empty()) return;
    // The whole batch goes in at one position and keeps its order.
    _messageList.insert(_messageList.begin() + std::max(InsertIndex(), 0), messageList.begin(), messageList.end());
}

std::string UICarouselInformation::GetNextMessage() const {
    if (_messageList.empty()) return {};
    // Wraps at the end: after index 2 of 3 comes 0. The start value -1 gives 0 as well.
    return _messageList[static_cast<std::size_t>(_playingIndex + 1) % _messageList.size()];
}

void UICarouselInformation::ResetTexts() {
    // -1 means that no message is playing yet.
    _playingIndex = -1;
    for (engine::ui::Text* t : {_currentText.get(), _nextText.get(), _placeHoderText.get()})
        if (t) t->set_text("");
}

void UICarouselInformation::Init() {
    ResetTexts();
    // Unlike ResetTexts alone, this also drops the waiting messages.
    _messageList.clear();
}

engine::Routine UICarouselInformation::Present(engine::ui::RectTransform* textRect, engine::ui::Text* text,
                                               std::function<void()> fillFollowing, float target) {
    // Measured here, so the text must already be set on the line when this routine starts.
    const Presentation p = PresentationOf(text ? text->preferredWidth() : 0, _showTextWidth);
    const engine::Vector2 origin = textRect ? textRect->anchoredPosition() : engine::Vector2{};
    if (p.slideDistance > 0 && textRect) {
        co_await WaitFor(engine::ui::TweenAnchorPosX(*textRect, origin.x - p.slideDistance, p.slideSeconds));
    }
    co_await Yielders::GetWaitForSeconds(p.holdSeconds);
    // The following line gets its text before the wrapper moves, since that movement brings it
    // into view.
    fillFollowing();
    // The target counts from the wrapper's rest position and not from where it stands now, which
    // is why the second line passes two steps.
    if (_moveTextRectTrans) co_await WaitFor(engine::ui::TweenAnchorPosY(*_moveTextRectTrans, _textOriginPos.y + target, MoveSeconds));
    // The sideways slide is undone only after the line has scrolled away.
    if (textRect) textRect->set_anchoredPosition(origin);
}

engine::Routine UICarouselInformation::Show() {
    // Only the texts are reset: messages that arrived before the line started still play.
    ResetTexts();
    while (_messageList.empty()) co_await Yielders::GetWaitForSeconds(1);
    _playingIndex = 0;
    // Each pass shows two messages and has no exit, so the routine runs until its owner stops it.
    for (;;) {
        // Jumps back from two steps up to the start; "Current" already holds the text that was
        // just visible there.
        if (_moveTextRectTrans) _moveTextRectTrans->set_anchoredPosition(_textOriginPos);
        if (_currentText) _currentText->set_text(_messageList[static_cast<std::size_t>(_playingIndex)]);
        std::function<void()> fillNext = [this] {
            if (_nextText) _nextText->set_text(GetNextMessage());
        };
        co_await Present(_currentTextRectTrans.get(), _currentText.get(), fillNext, LineStep);
        // The message two on goes under "Next" and into "Current" alike, so the jump back
        // to the start position does not show.
        std::function<void()> fillTwoOn = [this] {
            // Advances by two, as "Next" has shown the message between: 5 messages give 0, 2, 4,
            // 1. A single message gives 0 again and repeats. The size is read now, so messages
            // inserted during the pass count.
            _playingIndex = (_playingIndex + 2) % static_cast<int>(_messageList.size());
            const std::string& twoOn = _messageList[static_cast<std::size_t>(_playingIndex)];
            if (_placeHoderText) _placeHoderText->set_text(twoOn);
            if (_currentText) _currentText->set_text(twoOn);
        };
        co_await Present(_nextTextRectTrans.get(), _nextText.get(), fillTwoOn, 2 * LineStep);
    }
}

}  // namespace game
