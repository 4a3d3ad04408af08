// One frame of scrolling a 10,000-row recycling list: the scroll moves half a row, the
// list runs its pass and the canvas lays out again. Reports the rows parked per frame
// beside the time per frame, and prints the median frame of the repetitions against
// the aim of 20 µs.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/Medians.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/VirtualList.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

void BM_VirtualListScrollFrame(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    constexpr int Rows = 10000;
    constexpr float RowHeight = 60, ViewHeight = 1000;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* viewObject = GameObject::Create("Scroll", &canvas->transform());
    auto* view = viewObject->AddComponent<RectTransform>();
    view->set_sizeDelta({400, ViewHeight});
    GameObject* contentObject = GameObject::Create("Content", view);
    auto* content = contentObject->AddComponent<RectTransform>();
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 0});
    auto* group = contentObject->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->set_childForceExpandHeight(false);
    contentObject->AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewObject->AddComponent<engine::ui::ScrollRect>();
    scroll->set_content(content);
    scroll->set_horizontal(false);

    GameObject* row = GameObject::CreateTemplate("Row");
    row->AddComponent<RectTransform>()->set_sizeDelta({400, RowHeight});
    row->AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(RowHeight);

    auto* list = viewObject->AddComponent<game::VirtualList>();
    list->SetItemPrefabs({row});
    list->set_ItemMaxInsCount(30);  // above the 17 rows in view plus two on each side
    long parked = 0;
    list->OnReleaseItem += engine::Event<game::VirtualListItem&>::Listener([&](game::VirtualListItem&) { ++parked; });
    list->Rebuild(Rows);
    for (int i = 0; i < 100; ++i) list->UpdatePass();

    const float step = (RowHeight / 2) / (Rows * RowHeight - ViewHeight);
    float position = 1, direction = -1;
    parked = 0;
    for (auto _ : state) {
        position += direction * step;
        if (position <= 0 || position >= 1) direction = -direction;
        scroll->set_verticalNormalizedPosition(position);
        list->UpdatePass();
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    state.counters["rows_recycled_per_frame"] =
        benchmark::Counter(static_cast<double>(parked), benchmark::Counter::kAvgIterations);
    state.counters["live_rows"] = static_cast<double>(list->items().size());
}

}  // namespace

BENCHMARK(BM_VirtualListScrollFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::Repeat);

// A scroll frame of the list should cost at most this on a developer's machine.
constexpr double kAimMicros = 20;

int main(int argc, char** argv) {
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double frame = reporter.Time("BM_VirtualListScrollFrame"); frame > 0)
        std::printf("\nScroll frame of the 10,000-row list: %.1f us, %.2f of the %.0f us aim (median of %d)\n", frame,
                    frame / kAimMicros, kAimMicros, bench::Repetitions());
    benchmark::Shutdown();
    return 0;
}
