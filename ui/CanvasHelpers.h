#pragma once
// Components that put screen parts on the right canvas, order the root canvases and
// fit a layout to the screen's aspect ratio. Window and scene assets carry them.

#include <cstdint>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

// Moves its object onto a layer canvas of the game canvas when created, then removes
// itself.
class CanvasLayout : public engine::Component {
public:
    enum class Layer : std::int32_t {
        Scene = 10,
        Content = 20,
        Popup = 30,
        DynamicContent1 = 40,
        DynamicContent2 = 45
    };
    // The engine layer of interface objects.
    static constexpr int UILayer = 5;
    static constexpr const char* LogTag = "CanvasLayout";

    Layer layer = Layer::Content;

    void Awake() override;
    void Start() override;
};

// Moves its object onto the global canvas kept across scene loads.
class GlobalCanvasLayout : public engine::Component {
public:
    void Awake() override;
};

// Gives the canvas on its object its place among the root canvases.
class CanvasSortOrder : public engine::Component {
public:
    enum class Order : std::int32_t { Game = 0, Login = 1, Guide = 2, Loading = 3, Tip = 4, Update = 5, Splash = 6 };
    // Back to front.
    static constexpr Order sort[] = {Order::Game, Order::Guide,  Order::Loading, Order::Login,
                                     Order::Tip,  Order::Update, Order::Splash};

    static int GetSortingOrder(Order order);

    Order order = Order::Game;

    void Awake() override;
};

// Sizes three rectangles for the screen: one matched to the height, one to the canvas,
// and one that takes whichever fits the screen's aspect.
class CanvasLayer : public engine::Component {
public:
    // Set on the asset; without one the scaler above is used.
    engine::Ref<engine::ui::CanvasScaler> scaler;
    engine::Ref<engine::ui::RectTransform> matchHeight, matchWidth, adaptive;

    engine::ui::RectTransform* canvasRect() const { return _canvasRect.get(); }

    void Awake() override;
    void Start() override { Adaptive(); }
    void Adaptive();

private:
    engine::Ref<engine::ui::RectTransform> _canvasRect;
};

}  // namespace game
