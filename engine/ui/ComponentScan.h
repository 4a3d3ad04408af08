#pragma once
// GetComponentsInChildren<T> for the canvas passes that run several times a frame,
// into a list the caller reuses.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

template <class T>
bool IsComponentOf(const Component& c) {
    return ComponentCast<T>(&c) != nullptr;
}

// Whether `t`'s object may hold a canvas: a rectangle knows from its cached parts that
// it holds none (destroyed ones included), so only the others are asked.
inline bool MayHoldCanvas(const Transform& t) {
    const RectTransform* rect = AsRectTransform(&t);
    return !rect || rect->layoutParts().canvas;
}

// `t.gameObject().GetComponent<Canvas>()`.
inline Canvas* CanvasOn(const Transform& t) { return MayHoldCanvas(t) ? t.gameObject().GetComponent<Canvas>() : nullptr; }

// Appends what `go.GetComponentsInChildren<T>()` returns.
template <class T>
void AppendComponentsInChildren(const GameObject& go, std::vector<T*>& out) {
    if (!go.activeInHierarchy() && go.inScene()) return;
    for (const auto& c : go.components())
        if (IsComponentOf<T>(*c)) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            break;
        }
    for (Transform* child : go.transform().children()) AppendComponentsInChildren(child->gameObject(), out);
}

}  // namespace engine::ui
