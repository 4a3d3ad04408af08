#pragma once
// The guide table's entry (GuideConfigItem, an entry of "guideConfig"'s "_d") and the
// step record the guides can build in code (GuideStepData) with its factories and the
// three tests of whether a step may show now: its target registered, the camera where
// the step wants it, the step's window on top. The guides script their steps in code;
// these records are the table's form of the same steps.

#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "engine/Math.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"

namespace game {

enum class CameraStatus : std::int32_t;

class GuideConfigItem {
public:
    // Fills the record from a table entry; nothing for a missing one.
    void ParseData(const Json& entry);
    Json ConfigToJson() const;
    void SetGuideID(GuideID id) { Type = id; }

    int Id = 0;
    GuideID Type = GuideID::None;
    GuidePropertyType ProperType = GuidePropertyType::None;
    GuideUIType UIType = GuideUIType::None;
    std::string WinName;
    std::shared_ptr<TargetConfigItem> TargetItem;
    std::shared_ptr<TargetConfigItem> MaskTargetItem;
    CameraStatus CamStatus{};
    std::shared_ptr<DialogConfigItem> DialogItem;
    bool NeedMask = true;
    std::string AudioName;
    bool IsLeft = false;
    engine::Vector2 StartAnchorPos{};
    engine::Vector2 EndAnchorPos{};
    std::string Desc;
    bool FoldoutDetail = false;
};

class GuideStepData {
public:
    static GuideStepData Force_SetDialog(int dialogId, bool isMask, GuideTargetID targetId, CameraStatus cameraStatus,
                                         std::string winname);
    static GuideStepData Force_SetFinger(GuideTargetID targetId, GuideTargetID maskTargetId, bool isMask,
                                         CameraStatus cameraStatus, std::string audioName, int dialogId);
    static GuideStepData Force_SetSwipe(bool isLeft, bool isMask, std::string audioName, int dialogId);
    // `multiple` is not kept.
    static GuideStepData Force_SetDrag(GuideTargetID maskTarget, std::string audioName, engine::Vector2 startAnchorPos,
                                       engine::Vector2 endAnchorPos, int multiple, int dialogId);
    static GuideStepData Optional_SetDialog(int dialogId, std::string winname);
    static GuideStepData Optional_SetFinger(GuideTargetID targetId, std::string audioName, int dialogId);
    static GuideStepData Optional_SetSwipe(bool isLeft, std::string audioName, int dialogId);
    static GuideStepData Optional_SetDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos,
                                          std::string audioName, int multiple, int dialogId);

    // No target, or the guide manager holds one under the target's id.
    bool IsTriggerTarget() const;
    // No camera wish, or the game camera is there.
    bool IsTriggerCameraStatus() const;
    // The step's window is the guide's current window, exactly.
    bool IsTriggerWinName() const;

    GuidePropertyType ProperTyType = GuidePropertyType::None;
    GuideUIType UIType = GuideUIType::None;
    std::string WinName;
    std::shared_ptr<TargetConfigItem> TargetItem;
    GuideTargetID MaskTargetID = GuideTargetID::None;
    CameraStatus CamStatus{};
    std::shared_ptr<DialogConfigItem> DialogItem;
    bool NeedMask = false;
    std::string AudioName;
    bool IsLeft = false;
    engine::Vector2 StartAnchorPos{};
    engine::Vector2 EndAnchorPos{};

private:
    static GuideStepData Make(GuidePropertyType kind, int dialogId);
    void SetTarget(GuideTargetID targetId);
};

}  // namespace game
