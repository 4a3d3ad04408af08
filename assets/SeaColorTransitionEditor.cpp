/*
 * Takes snapshots of the sea material's colours and ranges, one record per camera view. Waking
 * finds the material on a child renderer, lists the views already recorded and selects the wheel
 * view's record as current. Recording depends on that material and does nothing without it.
 */
#include "assets/SeaColorTransitionEditor.h"

#include <algorithm>

#include "state/Global.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"

namespace game {

void SeaColorTransitionEditor::Awake() {
    _status.clear();
    for (const ParmStruct& p : parms) _status.push_back(p._statu);
    // The search includes inactive children, so a hidden sea is found too.
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true))
        _seaMat = renderer->material();
    auto wheel = std::ranges::find(parms, CameraStatus::Wheel, &ParmStruct::_statu);
    if (wheel != parms.end()) _currentParm = *wheel;
}

void SeaColorTransitionEditor::RecordData() {
    if (!_seaMat) return;
    GameCamera* camera = Global::Camera();
    ParmStruct p;
    // Without a camera the record is filed under None, replacing an earlier None record.
    p._statu = camera ? camera->Status() : CameraStatus::None;
    p._time = 0;
    p._waterFarColor = _seaMat->GetColor("_Color");
    p._waterMiddleColor = _seaMat->GetColor("_MiddleColor");
    p._waterNearColor = _seaMat->GetColor("_TintColor");
    p._waterFarColorRange = _seaMat->GetFloat("_RampMin");
    p._waterMiddleColorRange = _seaMat->GetFloat("_RampMiddle");
    p._waterNearColorRange = _seaMat->GetFloat("_RampMax");
    p._edgeWaveColor_1 = _seaMat->GetColor("_EdgeColor1");
    p._edgeWaveColor_2 = _seaMat->GetColor("_EdgeColor2");
    p._edgeWaveColor_1_range = _seaMat->GetFloat("_EdgeColorMin");
    p._edgeWaveColor_2_range = _seaMat->GetFloat("_EdgeColorMax");
    // The curve is not read from the material; it is rebuilt from the keys of the component's own
    // curve.
    p._curve = engine::anim::AnimationCurve(_curve.keys());
    auto same = std::ranges::find(parms, p._statu, &ParmStruct::_statu);
    if (same != parms.end())
        *same = std::move(p);
    else
        parms.push_back(std::move(p));
}

}  // namespace game
