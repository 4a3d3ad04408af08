/*
 * Plays a short gain label: both Show forms set the text and colour, then hand over to Rise, which
 * puts the label back at its base position and runs the move and the fade side by side for
 * riseTime.
 */
#include "ui/RisingTextItem.h"

#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace game {

void RisingTextItem::Awake() {
    _textTrans = transform().Find("Value");
    if (_textTrans) _valueText = _textTrans->gameObject().GetComponent<engine::ui::Text>();
}

void RisingTextItem::Show(const std::string& text, engine::Color color, std::function<void()> onTweenDone) {
    if (_valueText) {
        _valueText->set_text(text);
        _valueText->set_color(color);
    }
    Rise(std::move(onTweenDone));
}

void RisingTextItem::Show(const std::string& propertyKey, long long amount, std::function<void()> onTweenDone) {
    Show(StringUtils::Format("+{0}", amount), propertyKey == "money" ? moneyColor : propertyColor, std::move(onTweenDone));
}

void RisingTextItem::Rise(std::function<void()> onTweenDone) {
    // Without the "Value" child nothing is animated and onTweenDone is not called.
    if (!_textTrans) return;
    _textTrans->set_localPosition({0, 0, 0});
    engine::anim::TweenLocalMoveY(*_textTrans, risePosY, riseTime).OnComplete([done = std::move(onTweenDone)] {
        if (done) done();
    });
    if (_valueText) {
        engine::Color c = _valueText->color();
        // The fade starts from opaque, whatever alpha the caller's colour had.
        c.a = 1;
        _valueText->set_color(c);
        engine::ui::TweenFade(*_valueText, 0.01f, riseTime);
    }
}

}  // namespace game
