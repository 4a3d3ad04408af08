#pragma once
// Engine fixture for UI tests: a portrait screen, a fresh pointer, and helpers that
// build rectangles under an overlay canvas whose units are screen pixels.

#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

class UITest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        ResetPointer();
        anim::Tweens::Reset();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        ResetPointer();
        anim::Tweens::Reset();
        EngineTest::TearDown();
        Screen::Reset();
    }

    // A rectangle under `parent` (the canvas when null): anchored at its parent's centre
    // unless anchors are given, centred on `pos`.
    RectTransform* Rect(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr,
                        Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->set_anchorMin(anchorMin);
        rt->set_anchorMax(anchorMax);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(pos);
        return rt;
    }
    template <class G = Image>
    G* Graphic(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        return Rect(name, pos, size, parent)->gameObject().template AddComponent<G>();
    }
    // The screen point of a canvas position relative to its centre.
    static Vector2 At(Vector2 canvasPos) { return {Screen::width() / 2.0f + canvasPos.x, Screen::height() / 2.0f + canvasPos.y}; }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::test
