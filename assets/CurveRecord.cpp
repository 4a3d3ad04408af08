/*
 * Loads named curves from JSON into a component and looks them up by name or popup type. The
 * builder fills one list per set, and the static lookups reach the shared record through the
 * global assets, so they find nothing until that record is available. Named sets share one search,
 * which is told by a member pointer which list to scan. A missing record and a missing entry end
 * the same way, in a logged error and an empty curve.
 */
#include "assets/CurveRecord.h"

#include "state/Global.h"
#include "assets/GlobalAssets.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"

namespace game {

namespace {

using Curves = std::vector<CurveRecord::CurveDic> CurveRecord::*;

// A name's position is its popup type number, used both when reading the data and in the error
// text, so order and count must stay in step with the type's values.
constexpr const char* kPopupTypeNames[] = {"None", "Slider", "Fade", "Drop", "Scale"};
constexpr std::int32_t kPopupTypeCount = 5;

std::string PopupTypeName(std::int32_t type) {
    return type >= 0 && type < kPopupTypeCount ? kPopupTypeNames[type] : std::to_string(type);
}

// Scans in stored order, so the first of two equal names wins. The curve is returned by value and
// the caller may keep it.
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

void CurveRecord::Build(engine::GameObject& root, const nlohmann::json& data) {
    auto* record = root.AddComponent<CurveRecord>();
    // The component is added before this check, so null data still leaves a record, with every set
    // empty.
    if (data.is_null()) return;
    const engine::assets::Fields fields(data, PrefabPath);
    for (const auto& [name, curve] : fields.Members("popCurve")) {
        // Turns the name into its number: "Drop" stops at 3, while an unknown name runs on to 5,
        // the count, and is rejected.
        std::int32_t type = 0;
        while (type < kPopupTypeCount && name != kPopupTypeNames[type]) ++type;
        if (type == kPopupTypeCount) curve.Fail("is not a popup type");
        record->_popCurve.push_back({type, engine::anim::AnimationCurve::FromFields(curve)});
    }
    // Pairs each JSON key with the list it fills; a new named set needs an entry here as well as
    // its own lookup.
    const std::pair<const char*, Curves> sets[] = {{"curves", &CurveRecord::_curves},
                                                   {"wheelCurves", &CurveRecord::_wheelCurves},
                                                   {"actCollectionCurves", &CurveRecord::_actCollectionCurves},
                                                   {"takeInShopCurves", &CurveRecord::_takeInShopCurves}};
    for (const auto& [key, set] : sets)
        for (const auto& [name, curve] : fields.Members(key))
            (record->*set).push_back({name, engine::anim::AnimationCurve::FromFields(curve)});
}

}  // namespace game
