/*
 * Plays the mining window's guide as one coroutine: opening dialogue, drag hint, closing dialogue.
 * While the hint shows, a condition watches for a dig or for the window being left, and a flag
 * carries which of the two ended it.
 */
#include "features/events/mining/MinecraftGuide.h"

#include <any>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/guide/GuideRegistry.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/WindowManager.h"

namespace game::mining {

namespace {

// any_cast matches the exact pointer type only, so a RectTransform pointer has to be tried
// separately and is then converted to its base.
engine::Transform* AsTransform(const std::any& arg) {
    if (const auto* t = std::any_cast<engine::Transform*>(&arg)) return *t;
    if (const auto* r = std::any_cast<engine::ui::RectTransform*>(&arg)) return *r;
    return nullptr;
}

// A point in the popup layer's local space (where the guide's overlay draws).
engine::Vector2 OnPopupLayer(const engine::Transform& point) {
    // Without a popup layer the world position is used unconverted.
    GameCanvas* canvas = Global::Canvas();
    engine::Transform* layer = canvas && canvas->Popup ? &canvas->Popup->transform() : nullptr;
    const engine::Vector3 local = layer ? layer->InverseTransformPoint(point.position()) : point.position();
    return {local.x, local.y};
}

}  // namespace

MinecraftGuide::MinecraftGuide(const std::vector<std::any>& args) : ForceGuideBase(GuideID::Minecraft) {
    for (const std::any& arg : args) _keyPoints.emplace_back(AsTransform(arg));
}

bool MinecraftGuide::OnMiningWindow() {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->CurrentWinId() == WinID::UIMinecraft;
}

// Has a side effect when the window is gone: it records the leaving and exits the guide. A dig is
// recognised by the manager's count of cached digs.
bool MinecraftGuide::DugOrLeft() {
    if (!OnMiningWindow()) {
        _left = true;
        Exit();
        return true;
    }
    const MinecraftMgr* mgr = MinecraftMgr::Instance();
    return mgr && mgr->CacheDigCount() > 0;
}

engine::Routine MinecraftGuide::MainGuide() {
    if (!OnMiningWindow()) co_return;
    std::vector<int> first{FirstDialog};
    co_await ShowDialogListOnMask(std::move(first));
    // Checked after the dialogue, since either transform may have gone while it was showing.
    if (_keyPoints.size() != 2 || !_keyPoints[0] || !_keyPoints[1]) co_return;
    const engine::Vector2 start = OnPopupLayer(*_keyPoints[0]);
    const engine::Vector2 end = OnPopupLayer(*_keyPoints[1]) + engine::Vector2{50, 50};
    SetMaskActive(false);
    Condition skip = [this] { return DugOrLeft(); };
    co_await ShowDragOutMask(start, end, std::move(skip));
    // The hint ends for a dig and for leaving alike; only a dig leads on to the closing line.
    if (_left) co_return;
    co_await engine::NextFrame{};
    std::vector<int> last{LastDialog};
    co_await ShowDialogListOnMask(std::move(last));
}

void MinecraftGuide::Register() {
    GuideRegistry::Register(GuideID::Minecraft, [](const std::vector<std::any>& args) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<MinecraftGuide>(args);
    });
}

}  // namespace game::mining
