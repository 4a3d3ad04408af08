#pragma once
// The curve record popups read, for fixtures whose windows pop: handed straight to the
// shared assets, so the start-up preload and its bundles are not needed. The Drop and
// Scale curves run straight from 0 to 1 unless a test gives its own.

#include <cstdint>
#include <utility>

#include "state/Global.h"
#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "ui/Popup.h"

namespace game::test {

inline CurveRecord* InstallPopupCurves(
    engine::anim::AnimationCurve drop = engine::anim::AnimationCurve::Linear(0, 0, 1, 1),
    engine::anim::AnimationCurve scale = engine::anim::AnimationCurve::Linear(0, 0, 1, 1)) {
    engine::GameObject* go = engine::GameObject::Create("CurveRecord");
    engine::DontDestroyOnLoad(go);  // the shipped record outlives scene changes too
    auto* record = go->AddComponent<CurveRecord>();
    record->_popCurve = {{static_cast<std::int32_t>(PopupType::Drop), std::move(drop)},
                         {static_cast<std::int32_t>(PopupType::Scale), std::move(scale)}};
    Global::Assets().SetCurvesForTests(record);
    return record;
}

}  // namespace game::test
