/*
 * Converts between scores and fill amounts along one list of key points, and sets the shader's
 * stops for a filled height. SetKeys comes before the conversions, which give 0 without keys.
 * ItemKeys prepares such lists for two images that meet at a shared boundary score.
 */
#include "features/union/target/UnionTargetProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIFillSlicedImage.h"

namespace game {

namespace {

engine::Color Blend(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, engine::Mathf::Clamp01(t)); }

// Half to even, as the default rounding mode does.
std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace

ProgressImg::ProgressImg(UIFillSlicedImage* img, float h) : _img(img), height(h) {
    if (_img) {
        if (auto* rect = _img->rectTransform()) height = rect->sizeDelta().y;
        _img->set_sliceFillAmount(0);
    }
}

void ProgressImg::SetKeys(std::vector<ProgressKey> keys) {
    // Both conversions stop at the first key past their value, so fills must ascend and scores
    // must not fall along them.
    std::stable_sort(keys.begin(), keys.end(), [](const ProgressKey& a, const ProgressKey& b) { return a.fill < b.fill; });
    _listPos = std::move(keys);
}

float ProgressImg::Fill() const { return _img ? _img->sliceFillAmount() : _fill; }

void ProgressImg::SetFill(float fill) {
    _fill = fill;
    if (_img) _img->set_sliceFillAmount(fill);
}

float ProgressImg::CalculateFillAmount(std::int64_t score) const {
    // Score 0 needs its own exit: with below 0 and s[0] 1, ItemKeys also puts score 0 at fill
    // k[0], and the scan would pick that key.
    if (score == 0 || _listPos.empty()) return 0;
    const ProgressKey* lo = &_listPos.front();
    const ProgressKey* hi = &_listPos.back();
    for (const ProgressKey& key : _listPos)
        if (key.score <= score) lo = &key;
    for (const ProgressKey& key : _listPos)
        if (key.score > score) {
            hi = &key;
            break;
        }
    // Equal scores mean the score is outside the keys or on the last one, so that end's fill
    // applies and the division below never sees 0. Between fill 0.2 at 100 and 0.6 at 200, score
    // 150 gives 0.4.
    if (lo->score == hi->score) return hi->score < score ? hi->fill : lo->fill;
    const double t = std::clamp(static_cast<double>(score - lo->score) / static_cast<double>(hi->score - lo->score), 0.0, 1.0);
    return static_cast<float>(lo->fill + (hi->fill - lo->fill) * t);
}

std::int32_t ProgressImg::CalculateScore() const {
    if (_listPos.empty()) return 0;
    const float fill = Fill();
    const ProgressKey* lo = &_listPos.front();
    const ProgressKey* hi = &_listPos.back();
    for (const ProgressKey& key : _listPos)
        if (key.fill <= fill) lo = &key;
    for (const ProgressKey& key : _listPos)
        if (key.fill >= fill) {
            hi = &key;
            break;
        }
    // On a key point both ends coincide: that key's score.
    const double span = hi->fill - lo->fill;
    const double t = span > 0 ? std::clamp((fill - lo->fill) / span, 0.0, 1.0) : 0.0;
    return RoundEven(lo->score + (static_cast<double>(hi->score) - lo->score) * t);
}

ProgressImg::Gradient ProgressImg::GradientFor(float h, float H, float D) {
    Gradient g;
    if (H <= 0 || h <= 0 || h >= D + H) return g;
    g.setColors = true;
    // Positions count down from the image's top as a share of H: color0 at the filled edge, color1
    // D below it. H 1000, h 600 and D 500 give 0.4 and 0.9.
    if (D <= h && h <= H) {
        g.color0 = color0;
        g.color1 = color1;
        g.pos0 = (H - h) / H;
        g.pos1 = (H - (h - D)) / H;
    } else if (h <= D && h <= H) {
        g.color0 = color0;
        g.color1 = Blend(color0, color1, h / D);
        g.pos0 = (H - h) / H;
        g.pos1 = 1;
    } else if (h >= D && h - D <= H) {
        // The edge lies above the image: with H 1000, h 1200 and D 500 the top keeps 0.6 of
        // color0, and color1 is reached at 0.3.
        g.color0 = Blend(color1, color0, (H - (h - D)) / D);
        g.color1 = color1;
        g.pos0 = 0;
        g.pos1 = (H - (h - D)) / H;
    } else {
        g.color0 = Blend(color0, color1, (h - H) / D);
        g.color1 = Blend(color0, color1, h / D);
        g.pos0 = 0;
        g.pos1 = 1;
    }
    return g;
}

void ProgressImg::SetColor(float h) {
    if (!_img) return;
    std::shared_ptr<engine::assets::Material> material = _img->material();
    if (!material || material->name() != ShaderName) {
        material = std::make_shared<engine::assets::Material>(ShaderName, ShaderName);
        _img->set_material(material);
    }
    const Gradient g = GradientFor(h, height);
    if (g.setColors) {
        material->SetColor("_Color0", g.color0);
        material->SetColor("_Color1", g.color1);
    }
    material->SetFloat("_Pos0", g.pos0);
    material->SetFloat("_Pos1", g.pos1);
}

std::pair<std::vector<ProgressKey>, std::vector<ProgressKey>> ItemKeys(std::int32_t below,
                                                                       const std::array<std::int32_t, 4>& s,
                                                                       const std::array<float, 4>& k) {
    // The points from s[1] to s[2] are split by the lengths above k[3] in the lower image and
    // below k[0] in the upper: k[3] 0.75, k[0] 0.25 and scores 200 and 300 give b 250.
    const double r = 1.0 - k[3];
    const double share = r + k[0] > 0 ? r / (r + k[0]) : 0.0;
    const std::int32_t b = RoundEven(s[1] + (static_cast<double>(s[2]) - s[1]) * share);
    // A marker's two edges are one point apart, so the fill crosses it on the point that reaches
    // its score.
    std::vector<ProgressKey> lower = {{0, below}, {k[0], s[0] - 1}, {k[1], s[0]}, {k[2], s[1] - 1}, {k[3], s[1]}, {1, b}};
    std::vector<ProgressKey> upper = {{0, b}, {k[0], s[2] - 1}, {k[1], s[2]}, {k[2], s[3] - 1}, {k[3], s[3]}, {1, s[3]}};
    return {std::move(lower), std::move(upper)};
}

}  // namespace game
