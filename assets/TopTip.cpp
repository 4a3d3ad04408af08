/*
 * Shows short messages through a static queue whose front entry is the one on screen. ShowTopTip
 * appends a record and starts the display when it is the sole one; after that, the end of
 * HideRoutine pops the front and calls ShowNextTip, so the chain drives itself. A tip object and
 * the queue share one TopTipData record, so changing stayTime in the queue also shortens a tip
 * already showing. The routines hold an engine::Ref and test it after waits, because the tip can
 * be destroyed in between.
 */
#include "assets/TopTip.h"

#include <algorithm>

#include "assets/CanvasSingleton.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("TopTip", &game::TopTip::Reset);

namespace game {

namespace {
constexpr float kScrollSpeed = 200.0f;  // units per second

// Also ends when the tween is no longer active, so a tween stopped before its end does not hold
// the waiting routine here for good.
engine::Routine WaitTween(engine::anim::Tween tween) {
    while (tween.IsActive() && !tween.IsComplete()) co_await engine::NextFrame{};
}
}  // namespace

// ---- the queue ----

void TopTip::Show(const std::string& message, float staytime, std::function<void()> clickCallBack) {
    // Runs before the message is judged, so a blank or duplicate message still replaces the
    // callback that a tap on the current tip will call.
    _clickCallBack = std::move(clickCallBack);
    ShowTopTip(message, staytime);
}

void TopTip::ShowTopTip(const std::string& message, float stayTime) {
    // A blank tip tells a person nothing: a missing text is the log's to report.
    if (message.find_first_not_of(" \t\r\n") == std::string::npos) {
        KTDebug::LogWarning("TopTip", "a blank tip was not shown");
        return;
    }
    if (_shownLog.size() == ShownLogSize) _shownLog.pop_front();
    _shownLog.push_back({message, stayTime});
    ++_shownCount;
    stayTime = std::max(0.0f, stayTime);
    // A duplicate returns before the cut below, so repeating a waiting text neither shortens nor
    // extends any stay.
    for (const auto& entry : _queue)
        if (entry->message == message) return;
    // Cuts the earlier entries before the new one joins, which keeps its full stay. Three
    // different tips of 2 seconds in quick succession end up with 0.125, 0.5 and 2 seconds.
    for (const auto& entry : _queue) entry->stayTime *= 0.25f;
    _queue.push_back(std::make_shared<TopTipData>(TopTipData{message, stayTime, true}));
    if (_queue.size() == 1) ShowNextTip();
}

void TopTip::ShowNextTip() {
    if (_queue.empty()) return;
    TopTip* tip = TakeTip();
    if (!tip) return;
    tip->set_data(_queue.front());
    CoroutineProxy::StartWithoutStop(ShowRoutine(tip));
}

TopTip* TopTip::ShowForever(const std::string& message) {
    TopTip* tip = TakeTip();
    if (!tip) return nullptr;
    // This record never enters the queue and has autoHide off, so ShowRoutine ends after the stay
    // and leaves the panel in view until Hide.
    tip->set_data(std::make_shared<TopTipData>(TopTipData{message, DefaultStayTime, false}));
    CoroutineProxy::StartWithoutStop(ShowRoutine(tip));
    return tip;
}

void TopTip::Reset() {
    _queue.clear();
    if (_pool) _pool->Destroy();
    _pool.reset();
    _clickCallBack = nullptr;
    _shownLog.clear();
    _shownCount = 0;
}

// ---- the pool ----

void TopTip::BuildPool(engine::GameObject* prefab) {
    // At most one idle tip; the container outlives scene loads.
    _pool = std::make_unique<ObjectPool>(prefab, 1, false, true);
}

void TopTip::Initialize(engine::GameObject* prefab) {
    if (!_pool && prefab) BuildPool(prefab);
}

engine::Routine TopTip::Initialize() {
    if (_pool) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(PrefabPath);
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    // Tested again because TakeTip or another Initialize may have built the pool during the load.
    if (!_pool && prefab && prefab->gameObject()) BuildPool(prefab->gameObject());
}

TopTip* TopTip::TakeTip() {
    if (!_pool) {
        auto prefab = GameAssets::Load<engine::assets::Prefab>(PrefabPath);
        if (!prefab || !prefab->gameObject()) {
            KTDebug::LogError(LogTag, "prefab on InitPrefabPool is null");
            return nullptr;
        }
        BuildPool(prefab->gameObject());
    }
    engine::GameObject* go = _pool->Retrive();
    if (!go) return nullptr;
    if (engine::ui::RectTransform* canvas = CanvasSingleton::GetCanvas()) go->transform().SetParent(canvas, false);
    return go->GetComponent<TopTip>();
}

// ---- one tip ----

void TopTip::Awake() {
    _live.push_back(this);
    auto rectOf = [this](std::string_view path) {
        engine::Transform* t = transform().Find(path);
        return t ? dynamic_cast<engine::ui::RectTransform*>(t) : nullptr;
    };
    panel_ = rectOf("Panel");
    mask_ = rectOf("Panel/Mask");
    if (engine::Transform* button = transform().Find("ClickBtn"))
        clickBtn_ = button->gameObject().GetComponent<engine::ui::Button>();
    _textComponent = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (panel_) panel_->set_anchoredPosition({0, HiddenY});
    if (clickBtn_) clickBtn_->onClick().AddListener({this, &TopTip::OnClick});
}

void TopTip::OnComponentDestroy() { std::erase(_live, this); }

void TopTip::set_data(std::shared_ptr<TopTipData> value) {
    if (value != _data && value && _textComponent) {
        _textComponent->set_text(value->message);
        // The flag, not the pointer, marks the lookup as done, so a text without a Language is not
        // searched again for the next message.
        if (!_languageLookedUp) {
            _txtLanguageCache = _textComponent->gameObject().GetComponent<Language>();
            _languageLookedUp = true;
        }
        if (_txtLanguageCache) _txtLanguageCache->SetFont();
    }
    _data = std::move(value);
}

void TopTip::UpdateMessage(const std::string& value) {
    if (_data) _data->message = value;
    if (_textComponent) _textComponent->set_text(value);
}

void TopTip::OnClick() {
    if (!_clickCallBack) return;
    // Taken out of the shared slot before the call: a second tap finds nothing to run, and a
    // callback that calls Show can install its successor without having it wiped afterwards.
    auto callBack = std::move(_clickCallBack);
    _clickCallBack = nullptr;
    callBack();
}

void TopTip::Hide() {
    if (!gameObject().activeInHierarchy() || !_data) return;
    // Ends a WaitStay in progress at its next check; HideRoutine then waits for ShowRoutine to
    // clear _tweening before it moves the panel.
    _data->stayTime = 0;
    StartRoutine(HideRoutine());
}

engine::Routine TopTip::WaitStay(engine::Ref<TopTip> tip, double start, float factor) {
    // Reads stayTime afresh each frame, so a cut by ShowTopTip or the zero from Hide works in
    // mid-stay. With 2 seconds and a factor of 0.5 it waits 1 second.
    while (tip && tip->_data && engine::Time::timeAsDouble() - start < tip->_data->stayTime * factor)
        co_await engine::NextFrame{};
}

engine::Routine TopTip::ShowRoutine(engine::Ref<TopTip> tip) {
    if (!tip || !tip->panel_ || !tip->mask_ || !tip->_textComponent || !tip->_data) co_return;
    tip->_tweening = true;
    const engine::anim::Tween drop = engine::ui::TweenAnchorPos(*tip->panel_, {0, ShownY}, TweenDuration);
    engine::ui::Text& text = *tip->_textComponent;
    engine::ui::RectTransform* textRect = text.rectTransform();
    const float width = text.preferredWidth();
    const float frame = tip->mask_->rect().width;
    // The stay is split in halves around the scroll. With a stay of 2 seconds, a width of 500 and
    // a frame of 300, the text rests 1 second, moves 200 units in 1 second and rests 1 second
    // more.
    if (width > frame) {
        const float slide = width - frame;
        if (textRect) textRect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
        text.set_alignment(engine::ui::TextAnchor::MiddleLeft);
        co_await WaitTween(drop);
        co_await WaitStay(tip, engine::Time::timeAsDouble(), 0.5f);
        if (!tip) co_return;
        if (textRect) {
            auto scroll = engine::ui::TweenAnchorPos(*textRect, {-slide, 0}, slide / kScrollSpeed);
            scroll.SetEase(engine::anim::Ease::Linear);
            co_await WaitTween(scroll);
        }
        co_await WaitStay(tip, engine::Time::timeAsDouble(), 0.5f);
    } else {
        // A reused tip may still have the width and left alignment of a long message, so both are
        // set here as well.
        if (textRect) textRect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, frame);
        text.set_alignment(engine::ui::TextAnchor::MiddleCenter);
        co_await WaitTween(drop);
        co_await WaitStay(tip, engine::Time::timeAsDouble(), 1.0f);
    }
    if (!tip) co_return;
    tip->_tweening = false;
    if (tip->_data && tip->_data->autoHide) co_await tip->HideRoutine();
}

engine::Routine TopTip::HideRoutine() {
    engine::Ref<TopTip> tip = this;
    while (tip && tip->_tweening) co_await engine::NextFrame{};
    // The show routine and Hide() may both get here; one hide is enough.
    if (!tip || !tip->gameObject().activeInHierarchy() || !tip->panel_ ||
        tip->panel_->anchoredPosition().y == HiddenY)
        co_return;
    tip->_tweening = true;
    co_await WaitTween(engine::ui::TweenAnchorPos(*tip->panel_, {0, HiddenY}, TweenDuration));
    if (!tip) co_return;
    tip->_tweening = false;
    // Undoes the scroll, so the next message on a reused object starts in place.
    if (engine::ui::RectTransform* textRect = tip->_textComponent ? tip->_textComponent->rectTransform() : nullptr)
        textRect->set_anchoredPosition({0, 0});
    // Compares records by pointer: a ShowForever tip, or one left over after Reset, does not match
    // the front and so leaves the queue alone.
    if (!_queue.empty() && _queue.front() == tip->_data) {
        _queue.pop_front();
        ShowNextTip();
    }
    if (_pool)
        _pool->Recycle(&tip->gameObject());
    else
        engine::Destroy(&tip->gameObject());
}

}  // namespace game
