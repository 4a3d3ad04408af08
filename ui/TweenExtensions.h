#pragma once
// Tween completion that hands a value to its callback, and a tween's own time scale.

#include <any>
#include <functional>
#include <utility>

#include "engine/anim/Tween.h"

namespace game {

using TweenCallbackWithParam = std::function<void(const std::any& param)>;

// Replaces the tween's completion callback with one that calls action(param).
template <class T>
T& OnComplete(T& tween, TweenCallbackWithParam action, std::any param) {
    tween.OnComplete([action = std::move(action), param = std::move(param)] {
        if (action) action(param);
    });
    return tween;
}

template <class T>
T& SetTimeScale(T& tween, float timeScale) {
    tween.SetTimeScale(timeScale);
    return tween;
}

}  // namespace game
