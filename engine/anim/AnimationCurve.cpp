/*
 * Builds curves from code or asset fields and evaluates them between the two keys around a time.
 * Evaluation searches by halves, so each way of adding keys has to leave them sorted by time.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep their given order; at that time itself the last of
    // them counts, unless it is the curve's first key time, where the first does.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
    // With both tangents at the line's slope the cubic becomes the line itself: from (0, 0) to (2,
    // 4) the slope is 2, and time 0.5 gives 1.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with the time of existing ones goes in after them, as the constructor would order it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The ends were handled above, so `it` has a key before it and is not the end.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per second of curve time while t runs from 0 to 1, hence the factor dt.
    // With flat tangents from 0 to 10 over one second, time 0.25 gives 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::FromFields(const assets::Fields& f) {
    // "linear" wins when both forms are present, and with neither the curve is empty. Tangents
    // left out are 0, so two bare keys ease in and out.
    if (f.Has("linear")) {
        Vector4 l = f.Vec4("linear");
        return Linear(l.x, l.y, l.z, l.w);
    }
    std::vector<Keyframe> keys;
    auto it = f.raw().find("keys");
    if (it == f.raw().end()) return {};
    if (!it->is_array()) f.Fail("\"keys\" must be an array");
    for (const auto& k : *it) {
        if (!k.is_array() || k.size() < 2 || k.size() > 4) f.Fail("a key must be [time, value, inTangent, outTangent]");
        float v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number() || !std::isfinite(k[i].get<double>())) f.Fail("a key holds a value that is not a number");
            v[i] = static_cast<float>(k[i].get<double>());
        }
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    return AnimationCurve(std::move(keys));
}

CurveSet::CurveSet(std::string name, std::map<std::string, AnimationCurve, std::less<>> curves)
    : Asset(assets::AssetKind::CurveSet, std::move(name), 0), curves_(std::move(curves)) {}

const AnimationCurve* CurveSet::Find(std::string_view name) const {
    auto it = curves_.find(name);
    return it == curves_.end() ? nullptr : &it->second;
}

const assets::AssetType& CurveSet::Type() {
    static const assets::AssetType type{assets::AssetKind::CurveSet, [](const assets::Payload& p) -> std::shared_ptr<assets::Asset> {
        assets::Fields f(p);
        std::map<std::string, AnimationCurve, std::less<>> curves;
        for (auto& [name, c] : f.Members("curves")) curves[name] = AnimationCurve::FromFields(c);
        return std::make_shared<CurveSet>(std::string(p.name), std::move(curves));
    }};
    return type;
}

}  // namespace engine::anim
