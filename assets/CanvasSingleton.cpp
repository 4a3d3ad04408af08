/*
 * Makes the canvas on demand and remembers it in one process-wide reference, which the registered
 * process reset clears.
 */
#include "assets/CanvasSingleton.h"

#include "state/Global.h"
#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("CanvasSingleton", &game::CanvasSingleton::Reset);

namespace game {

namespace {
engine::Ref<engine::ui::RectTransform> s_canvas;
}

engine::ui::RectTransform* CanvasSingleton::GetCanvas() {
    // A canvas that is still there is returned as it is; the template is looked up only when the
    // reference is empty.
    if (s_canvas) return s_canvas.get();
    engine::GameObject* prefab = Global::Assets().GlobalCanvasPrefab();
    if (!prefab) {
        KTDebug::LogError(LogTag, "Global.assets.globalCanvasPrefab is NULL!");
        return nullptr;
    }
    engine::GameObject* canvas = engine::Instantiate(*prefab);
    engine::DontDestroyOnLoad(canvas);
    s_canvas = dynamic_cast<engine::ui::RectTransform*>(&canvas->transform());
    return s_canvas.get();
}

// Only forgets the canvas, without destroying it; the next request makes a new one.
void CanvasSingleton::Reset() { s_canvas = nullptr; }

}  // namespace game
