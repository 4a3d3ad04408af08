#pragma once
// Key-framed curves, evaluated as cubic Hermite segments between keys (the tangents are
// slopes), clamped to the first and last key outside their range. An empty curve is
// 0 everywhere. `CurveSet` is the asset of named curves.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine::anim {

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    // Keeps the keys sorted by time; returns the new key's index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // {"keys": [[time, value, inTangent, outTangent], ...]} (tangents optional), or
    // {"linear": [t0, v0, t1, v1]}.
    static AnimationCurve FromFields(const assets::Fields& f);

private:
    std::vector<Keyframe> keys_;
};

class CurveSet : public assets::Asset {
public:
    CurveSet(std::string name, std::map<std::string, AnimationCurve, std::less<>> curves);
    static const assets::AssetType& Type();
    // Null when the set has no curve of that name.
    const AnimationCurve* Find(std::string_view name) const;
    const std::map<std::string, AnimationCurve, std::less<>>& curves() const { return curves_; }

private:
    std::map<std::string, AnimationCurve, std::less<>> curves_;
};

}  // namespace engine::anim
