#pragma once
// The tree page's fill: each progress image ties fill amounts to scores by key points, so
// the fill passes a level's marker exactly when the level's score is reached, and its top
// edge is coloured by a two-stop gradient of the material "Custom/UnionTargetProgress".
//
// Read first: ItemKeys, ProgressImg::CalculateFillAmount.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"

namespace game {

class UIFillSlicedImage;

struct ProgressKey {
    float fill = 0;
    std::int32_t score = 0;
};

class ProgressImg {
public:
    static constexpr const char* ShaderName = "Custom/UnionTargetProgress";
    static constexpr engine::Color color0{0.8470588f, 1, 0.1058824f, 1};
    static constexpr engine::Color color1{0.6f, 0.8745f, 0.0706f, 0};
    static constexpr float shadeDistance = 500;

    // Empties the image and reads its height; without an image, a height of `height`.
    explicit ProgressImg(UIFillSlicedImage* img, float height = 0);

    UIFillSlicedImage* _img = nullptr;
    float height = 0;
    std::vector<ProgressKey> _listPos;

    void SetKeys(std::vector<ProgressKey> keys);
    float Fill() const;
    void SetFill(float fill);
    // 0 for a score of 0 or without keys; between keys by straight lines.
    float CalculateFillAmount(std::int64_t score) const;
    // The score at the current fill, rounded half to even.
    std::int32_t CalculateScore() const;
    // The gradient of the image for a filled height `h`; the image gets its own material.
    void SetColor(float h);

    // The gradient's four properties for a filled height (a null colour: unchanged).
    struct Gradient {
        bool setColors = false;
        engine::Color color0, color1;
        float pos0 = 0, pos1 = 0;
    };
    static Gradient GradientFor(float h, float H, float D = shadeDistance);

private:
    float _fill = 0;
};

// The two images' keys of a level item: `below` the cumulative score under slot 0 (0
// under level 1), `slots` the slots' cumulative scores, `k` the item's marker edges.
std::pair<std::vector<ProgressKey>, std::vector<ProgressKey>> ItemKeys(std::int32_t below,
                                                                       const std::array<std::int32_t, 4>& slots,
                                                                       const std::array<float, 4>& k);

}  // namespace game
