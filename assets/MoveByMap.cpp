/*
 * Moves a transform along recorded points, one step per MoveNext call, until the call returns
 * false. MoveByMap blends neighbouring samples by a fractional index, while MoveByRoadmap sets
 * whole points by an integer one. A null target does not change the counting, so the sequence
 * still ends after the same number of steps.
 */
#include "assets/MoveByMap.h"

#include <algorithm>
#include <cmath>

#include "core/KTDebug.h"
#include "engine/Transform.h"

namespace game {

MoveByMap::MoveByMap(engine::Transform* target, std::vector<engine::Vector3> positionMap,
                     std::vector<engine::Vector3> eulerAnglesMap, bool isLocal)
    : _target(target), _positionMap(std::move(positionMap)), _eulerAnglesMap(std::move(eulerAnglesMap)), _isLocal(isLocal) {
    if (!target) KTDebug::LogInfo(Tag, "Target cannot be null.");
}

bool MoveByMap::MoveNext() {
    const int n = static_cast<int>(_positionMap.size());
    const int a = static_cast<int>(std::floor(_current));
    bool applied = false;
    if (n > 0 && _current <= static_cast<float>(n - 1)) {
        // At _current 1.25 this blends points 1 and 2 with weight 0.25; on a whole index both ends
        // are the same point.
        const int b = std::min(static_cast<int>(std::ceil(_current)), n - 1);
        const engine::Vector3 p = engine::Vector3::Lerp(_positionMap[a], _positionMap[b], _current - static_cast<float>(a));
        if (_target) _isLocal ? _target->set_localPosition(p) : _target->set_position(p);
        applied = true;
    }
    // Angles are not blended: the sample at the rounded-down index holds until the next one. A
    // list longer than the positions keeps the sequence going alone.
    if (!_eulerAnglesMap.empty() && _current <= static_cast<float>(_eulerAnglesMap.size()) - 1) {
        const engine::Vector3 e = _eulerAnglesMap[a];
        if (_target) _isLocal ? _target->set_localEulerAngles(e) : _target->set_eulerAngles(e);
        applied = true;
    }
    // Three points at Speed 0.5 give five applied steps, at 0, 0.5, 1, 1.5 and 2; without angles
    // the sixth call returns false.
    _current += Speed;
    return applied;
}

MoveByRoadmap::MoveByRoadmap(engine::Transform* target, std::vector<engine::Vector3> roadmap, bool isLocal)
    : target(target), roadmap(std::move(roadmap)), isLocal(isLocal) {
    if (!target) KTDebug::LogError(Tag, "Invalid Arguments.");
}

bool MoveByRoadmap::MoveNext() {
    if (index >= static_cast<int>(roadmap.size())) return false;
    if (target) isLocal ? target->set_localPosition(roadmap[index]) : target->set_position(roadmap[index]);
    ++index;
    return true;
}

}  // namespace game
