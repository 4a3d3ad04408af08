/*
 * Two components driven by the engine's frame count: one steps an image through its sprites, the
 * other drifts a rect until it passes its limits, then puts it back and makes it wait.
 */
#include "features/events/bossraid/DungeonDecorations.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game::dungeon {

void DungeonShellClipAni::Update() {
    if (sp.empty()) return;
    // The -1 test comes first, and a period of 0 or less returns before the modulo could divide by
    // zero. A period of 6 changes the picture on frames 6, 12, 18.
    if (period != -1 && (period <= 0 || engine::Time::frameCount() % period != 0)) return;
    if (i < 0 || i >= static_cast<int>(sp.size())) i = 0;
    if (shell) shell->set_sprite(sp[static_cast<std::size_t>(i)]);
    // Four pictures in turn.
    i = (i + 1) % std::min<int>(4, static_cast<int>(sp.size()));
}

void DungeonShellClipAni::RemapReferences(const engine::CloneMap& map) {
    if (auto* mapped = map.Map(shell.get())) shell = mapped;
}

void DungeonAni::Awake() {
    _rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (engine::Transform* parent = transform().parent())
        _parentRect = parent->gameObject().GetComponent<engine::ui::RectTransform>();
    if (_rect) _startPos = _rect->anchoredPosition();
    if (_parentRect) {
        _xlimitDistance = _parentRect->rect().width;
        _ylimitDistance = _parentRect->rect().height;
    }
    _delayFrame = delayFrames;
}

void DungeonAni::Update() {
    // A delay of 100 skips 99 updates, since the count stops at 1.
    if (_delayFrame > 1) {
        --_delayFrame;
        return;
    }
    if (!_rect) return;
    // The direction is drawn anew every 60 frames and held in between; until the first draw it is
    // zero.
    if (engine::Time::frameCount() % DirectionFrames == 0)
        _direction = {Xspeed + engine::Random::Range(-XspeedRange, XspeedRange),
                      Yspeed + engine::Random::Range(-YspeedRange, YspeedRange)};
    const engine::Vector2 at = _rect->anchoredPosition() + _direction;
    _rect->set_anchoredPosition(at);
    if (std::fabs(at.x) > _xlimitDistance || std::fabs(at.y) > _ylimitDistance) {
        _rect->set_anchoredPosition(_startPos);
        _delayFrame = delayFrames;
    }
}

}  // namespace game::dungeon
