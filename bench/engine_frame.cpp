// The cost of one engine frame against a plain loop of virtual calls over the same
// number of objects: how much the frame loop adds per component. Prints the ratio of
// the two per component, from the medians of their repetitions.
// Then the component lookups the game makes, on a scene shaped like a client screen
// (a canvas of windows, rows of images, texts and widgets) with components from the
// engine's ui library and from this program: per lookup, and one frame at rest.
// Then the frame of a screen of canvases at rest, and the same screen with one text
// changing a frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Medians.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    const auto count = state.range(0);
    for (long i = 0; i < count; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    engine.RunFrame();  // Start callbacks
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto count = state.range(0);
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (long i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects) {
            // Hidden from the optimiser, so the call stays a real virtual call as the
            // engine's is, instead of being resolved and inlined.
            PlainBase* object = o.get();
            benchmark::DoNotOptimize(object);
            object->Update();
        }
    state.SetItemsProcessed(state.iterations() * count);
}

// ---- lookups on a screen ----

using engine::GameObject;
using engine::ui::RectTransform;

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void Click() = 0;
};

class Widget : public engine::Component, public IClickable {
public:
    void Click() override { benchmark::DoNotOptimize(++clicks); }
    long clicks = 0;
};

class Badge : public engine::Component {};  // one on the screen, as a tip is

struct Screen {
    std::vector<GameObject*> objects;  // every object, parents before children
    std::vector<GameObject*> leaves;
    GameObject* root = nullptr;
};

GameObject* Node(Screen& s, const char* name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->set_sizeDelta({200, 40});
    s.objects.push_back(go);
    return go;
}

// A root canvas with 4 windows of 6 panels of 8 rows; a row holds an image (and a layout
// element on every other one) and a label with a text and a widget: 413 objects,
// 1,116 components.
Screen BuildScreen() {
    Screen s;
    s.root = Node(s, "UIRoot", nullptr);
    s.root->AddComponent<engine::ui::Canvas>();
    s.root->AddComponent<engine::ui::CanvasScaler>();
    for (int w = 0; w < 4; ++w) {
        GameObject* window = Node(s, "Window", &s.root->transform());
        window->AddComponent<engine::ui::Image>();
        for (int p = 0; p < 6; ++p) {
            GameObject* panel = Node(s, "Panel", &window->transform());
            panel->AddComponent<engine::ui::VerticalLayoutGroup>();
            for (int r = 0; r < 8; ++r) {
                GameObject* row = Node(s, "Row", &panel->transform());
                row->AddComponent<engine::ui::Image>();
                if (r % 2 == 0) row->AddComponent<engine::ui::LayoutElement>();
                GameObject* label = Node(s, "Label", &row->transform());
                label->AddComponent<engine::ui::Text>()->set_text("label");
                label->AddComponent<Widget>();
                s.leaves.push_back(label);
            }
        }
    }
    s.objects.back()->AddComponent<Badge>();
    return s;
}

template <class Body>
void RunOnScreen(benchmark::State& state, Body body) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    Screen screen = BuildScreen();
    engine.RunFrame();
    engine.RunFrame();
    long lookups = 0;
    for (auto _ : state) lookups += body(screen);
    state.SetItemsProcessed(lookups);
}

// GetComponent of a base class from another library (a hit on most objects), of this
// program's widget (a hit on a third) and of the canvas (a miss but on the root).
void BM_GetComponent(benchmark::State& state) {
    RunOnScreen(state, [](Screen& s) {
        for (GameObject* go : s.objects) {
            benchmark::DoNotOptimize(go->GetComponent<engine::ui::Graphic>());
            benchmark::DoNotOptimize(go->GetComponent<Widget>());
            benchmark::DoNotOptimize(go->GetComponent<engine::ui::Canvas>());
        }
        return long(3 * s.objects.size());
    });
}

// GetComponent of an interface that is not a component.
void BM_GetComponentInterface(benchmark::State& state) {
    RunOnScreen(state, [](Screen& s) {
        for (GameObject* go : s.objects) benchmark::DoNotOptimize(go->GetComponent<IClickable>());
        return long(s.objects.size());
    });
}

void BM_GetComponentInParent(benchmark::State& state) {
    RunOnScreen(state, [](Screen& s) {
        for (GameObject* go : s.leaves) benchmark::DoNotOptimize(go->GetComponentInParent<engine::ui::Canvas>());
        return long(s.leaves.size());
    });
}

// The whole screen searched: for every graphic, and for the one badge.
void BM_GetComponentsInChildrenGraphic(benchmark::State& state) {
    RunOnScreen(state, [](Screen& s) {
        benchmark::DoNotOptimize(s.root->GetComponentsInChildren<engine::ui::Graphic>());
        return 1L;
    });
}

void BM_GetComponentsInChildrenBadge(benchmark::State& state) {
    RunOnScreen(state, [](Screen& s) {
        benchmark::DoNotOptimize(s.root->GetComponentsInChildren<Badge>());
        return 1L;
    });
}

void BM_ScreenFrameAtRest(benchmark::State& state) {
    RunOnScreen(state, [](Screen&) {
        engine::Engine::Current()->RunFrame();
        return 1L;
    });
}

// A screen shaped like the client's: a scaled root canvas holding four windows, each a
// nested canvas with a background, a title and a fitted list of twenty rows (an icon,
// two texts and a button in a horizontal group): 330 graphics on 430 rectangles.
struct Screenful {
    std::vector<engine::ui::Text*> counts;
};

Screenful BuildCanvasScreen() {
    using namespace engine::ui;
    using engine::GameObject;
    auto rect = [](const char* name, GameObject* parent, engine::Vector2 size) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->set_sizeDelta(size);
        return go;
    };
    auto stretch = [](GameObject* go) {
        auto* rt = static_cast<RectTransform*>(&go->transform());
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({1, 1});
        rt->set_sizeDelta({0, 0});
    };
    Screenful out;
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1080, 1920});
    for (int w = 0; w < 4; ++w) {
        GameObject* win = rect("Window", root, {0, 0});
        stretch(win);
        auto* nested = win->AddComponent<Canvas>();
        nested->set_overrideSorting(true);
        nested->set_sortingOrder(w + 1);
        GameObject* bg = rect("Background", win, {0, 0});
        stretch(bg);
        bg->AddComponent<Image>();
        rect("Title", win, {600, 80})->AddComponent<Text>()->set_text("Window title");
        GameObject* content = rect("Content", win, {900, 0});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->set_spacing(8);
        list->set_childForceExpandHeight(false);
        content->AddComponent<ContentSizeFitter>()->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < 20; ++r) {
            GameObject* row = rect("Row", content, {900, 120});
            row->AddComponent<Image>();
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->set_spacing(10);
            h->set_childForceExpandWidth(false);
            row->AddComponent<LayoutElement>()->set_preferredHeight(120);
            rect("Icon", row, {100, 100})->AddComponent<Image>();
            rect("Name", row, {400, 60})->AddComponent<Text>()->set_text("Player name");
            auto* count = rect("Count", row, {150, 60})->AddComponent<Text>();
            count->set_text("1,234");
            out.counts.push_back(count);
            rect("Button", row, {150, 80})->AddComponent<Image>();
        }
    }
    return out;
}

void BM_CanvasAtRest(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    engine::Screen::SetResolution(1080, 1920);
    BuildCanvasScreen();
    engine.RunFrames(3);  // laid out and meshed
    for (auto _ : state) engine.RunFrame();
    engine::Screen::Reset();
}

void BM_CanvasOneTextChanges(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    engine::Screen::SetResolution(1080, 1920);
    Screenful screen = BuildCanvasScreen();
    engine.RunFrames(3);
    long n = 0;
    for (auto _ : state) {
        screen.counts[static_cast<std::size_t>(n % 80)]->set_text(std::to_string(n));
        ++n;
        engine.RunFrame();
    }
    engine::Screen::Reset();
}

}  // namespace

int main(int argc, char** argv) {
    for (long count : {1, 100, 10000}) {
        benchmark::RegisterBenchmark("BM_EngineFrame", BM_EngineFrame)->Arg(count)->Apply(bench::Repeat);
        benchmark::RegisterBenchmark("BM_PlainVirtualLoop", BM_PlainVirtualLoop)->Arg(count)->Apply(bench::Repeat);
    }
    benchmark::RegisterBenchmark("BM_GetComponent", BM_GetComponent)->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_GetComponentInterface", BM_GetComponentInterface)->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_GetComponentInParent", BM_GetComponentInParent)->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_GetComponentsInChildren<Graphic>", BM_GetComponentsInChildrenGraphic)
        ->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_GetComponentsInChildren<Badge>", BM_GetComponentsInChildrenBadge)
        ->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_ScreenFrameAtRest", BM_ScreenFrameAtRest)->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_CanvasAtRest", BM_CanvasAtRest)->Unit(benchmark::kMicrosecond)->Apply(bench::Repeat);
    benchmark::RegisterBenchmark("BM_CanvasOneTextChanges", BM_CanvasOneTextChanges)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(bench::Repeat);
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEngine frame against a plain virtual call, per component (medians of %d)\n", bench::Repetitions());
    for (const char* count : {"1", "100", "10000"}) {
        const double plain = reporter.Time(std::string("BM_PlainVirtualLoop/") + count);
        if (plain > 0)
            std::printf("  %6s components   %6.2fx\n", count, reporter.Time(std::string("BM_EngineFrame/") + count) / plain);
    }
    if (const double rest = reporter.Time("BM_CanvasAtRest"); rest > 0)
        std::printf("  canvases at rest       %8.1f us a frame\n  one text changing     %8.1f us a frame\n", rest,
                    reporter.Time("BM_CanvasOneTextChanges"));
    benchmark::Shutdown();
    return 0;
}
