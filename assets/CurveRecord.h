#pragma once
// The shared table of named animation curves (the curve asset's record, reached through
// `Global::Assets().Curves()`). A miss logs an error and gives an empty, flat curve.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/anim/AnimationCurve.h"

namespace game {

class CurveRecord : public engine::Component {
public:
    static constexpr const char* LogTag = "CurveRecord";
    // The curve asset, an entry of the start-up preload's launch cache.
    static constexpr const char* PrefabPath = "Common/CurveRecord";

    // `Type` is the popup type (ui's PopupType: None 0, Slider 1, Fade 2, Drop 3, Scale 4).
    struct PopCurveDic {
        std::int32_t Type = 0;
        engine::anim::AnimationCurve Curve;
    };
    struct CurveDic {
        std::string Name;
        engine::anim::AnimationCurve Curve;
    };

    std::vector<PopCurveDic> _popCurve;
    std::vector<CurveDic> _curves, _wheelCurves, _actCollectionCurves, _takeInShopCurves;

    // Lookups on the shared record (an empty curve, logged, without one).
    static engine::anim::AnimationCurve GetPopupCurve(std::int32_t popupType);
    static engine::anim::AnimationCurve GetCurve(std::string_view name);
    static engine::anim::AnimationCurve GetWheelCurve(std::string_view name);
    static engine::anim::AnimationCurve GetActCollectionCurve(std::string_view name);
    static engine::anim::AnimationCurve GetTakeInShopCurve(std::string_view name);

    // The curve asset's builder. Data: {"popCurve": {"<popup type name>": curve},
    // "curves" | "wheelCurves" | "actCollectionCurves" | "takeInShopCurves": {"<name>": curve}},
    // each curve as engine::anim::AnimationCurve::FromFields reads it; throws on bad data.
    static void Build(engine::GameObject& root, const nlohmann::json& data);
};

}  // namespace game
