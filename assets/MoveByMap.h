#pragma once
// Step sequences that move a transform along recorded points, one step per advance
// (a routine can await one: it advances once per frame until it reports the end).
// MoveByMap walks a sampled path with a fractional index and blends positions;
// MoveByRoadmap jumps from point to point.

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class MoveByMap {
public:
    static constexpr const char* Tag = "MoveByMap";

    MoveByMap(engine::Transform* target, std::vector<engine::Vector3> positionMap,
              std::vector<engine::Vector3> eulerAnglesMap, bool isLocal);

    // How far the fractional index moves per step.
    float Speed = 1;

    float Current() const { return _current; }
    // One step; false once neither position nor angles had anything left to apply.
    bool MoveNext();
    void Reset() { _current = 0; }
    bool keepWaiting() { return MoveNext(); }

private:
    engine::Ref<engine::Transform> _target;
    std::vector<engine::Vector3> _positionMap;
    std::vector<engine::Vector3> _eulerAnglesMap;
    float _current = 0;
    bool _isLocal;
};

class MoveByRoadmap {
public:
    static constexpr const char* Tag = "MoveByRoadMap";

    MoveByRoadmap(engine::Transform* target, std::vector<engine::Vector3> roadmap, bool isLocal);

    int Current() const { return index; }
    bool MoveNext();
    void Reset() { index = 0; }
    bool keepWaiting() { return MoveNext(); }

private:
    int index = 0;
    engine::Ref<engine::Transform> target;
    std::vector<engine::Vector3> roadmap;
    bool isLocal;
};

}  // namespace game
