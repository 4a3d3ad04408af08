#pragma once
// Authoring aid on the sea object: records the sea material's colour parameters per
// camera view while the look is designed by hand (set up the sea, record, next view).
// Nothing reads the records at run time; the game only runs the creation step.

#include <vector>

#include "state/GameCamera.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"

namespace game {

class SeaColorTransitionEditor : public engine::Component {
public:
    struct ParmStruct {
        CameraStatus _statu = CameraStatus::None;
        float _time = 0;
        engine::Color _waterFarColor{};
        engine::Color _waterMiddleColor{};
        engine::Color _waterNearColor{};
        float _waterFarColorRange = 0;
        float _waterMiddleColorRange = 0;
        float _waterNearColorRange = 0;
        engine::Color _edgeWaveColor_1{};
        engine::Color _edgeWaveColor_2{};
        float _edgeWaveColor_1_range = 0;
        float _edgeWaveColor_2_range = 0;
        engine::anim::AnimationCurve _curve;
    };

    std::shared_ptr<engine::assets::Material> _seaMat;
    engine::anim::AnimationCurve _curve;
    bool _record = false;
    std::vector<ParmStruct> parms;
    ParmStruct _currentParm;
    std::vector<CameraStatus> _status;

    void Awake() override;
    // Replaces the first entry of the camera's current view, else appends one.
    void RecordData();
    void TweenMatParms(const ParmStruct&) {}
};

}  // namespace game
