#include "assets/CurveRecord.h"

#include "app/Global.h"
#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"

namespace game {

namespace {

using Curves = std::vector<CurveRecord::CurveDic> CurveRecord::*;

std::string PopupTypeName(std::int32_t type) {
    static constexpr const char* names[] = {"None", "Slider", "Fade", "Drop", "Scale"};
    return type >= 0 && type < 5 ? names[type] : std::to_string(type);
}

engine::anim::AnimationCurve Find(Curves set, std::string_view name) {
    if (const CurveRecord* record = Global::Assets().Curves()) {
        for (const CurveRecord::CurveDic& c : record->*set)
            if (c.Name == name) return c.Curve;
    }
    KTDebug::LogError(CurveRecord::LogTag, "No Curve Of Name : " + std::string(name));
    return {};
}

}  // namespace

engine::anim::AnimationCurve CurveRecord::GetPopupCurve(std::int32_t popupType) {
    if (const CurveRecord* record = Global::Assets().Curves()) {
        for (const PopCurveDic& c : record->_popCurve)
            if (c.Type == popupType) return c.Curve;
    }
    KTDebug::LogError(LogTag, "No Curve About Pop Type : " + PopupTypeName(popupType));
    return {};
}

engine::anim::AnimationCurve CurveRecord::GetCurve(std::string_view name) { return Find(&CurveRecord::_curves, name); }
engine::anim::AnimationCurve CurveRecord::GetWheelCurve(std::string_view name) {
    return Find(&CurveRecord::_wheelCurves, name);
}
engine::anim::AnimationCurve CurveRecord::GetActCollectionCurve(std::string_view name) {
    return Find(&CurveRecord::_actCollectionCurves, name);
}
engine::anim::AnimationCurve CurveRecord::GetTakeInShopCurve(std::string_view name) {
    return Find(&CurveRecord::_takeInShopCurves, name);
}

}  // namespace game
