/*
 * Fills step records from table entries or from factory calls, turning target and dialog ids into
 * the configuration's shared records. The factories begin with Make, which sets the kind and the
 * dialog, and then add what their sort of step needs. The IsTrigger tests compare a finished step
 * with the live state: the manager's targets, the camera and the current window name.
 */
#include "features/guide/GuideStepData.h"

#include <nlohmann/json.hpp>

#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "state/GameCamera.h"
#include "state/Global.h"

namespace game {

namespace {

// Only 1 means true; a missing key reads 0 and gives false. An entry without "isMask" thus turns
// NeedMask off, although the field starts as true.
bool EntryFlag(const Json& json, std::string_view key) { return JsonUtils::GetInt(json, key, 0) == 1; }

std::shared_ptr<TargetConfigItem> StepTarget(GuideTargetID id) { return GuideConfig::Instance().GetTargetConfigItem(id); }

}  // namespace

void GuideConfigItem::ParseData(const Json& entry) {
    // Anything but an object leaves the record as it was. For an object, a missing key writes its
    // default over the old value.
    if (!entry.is_object()) return;
    Id = JsonUtils::GetInt(entry, "id", 0);
    Type = static_cast<GuideID>(JsonUtils::GetInt(entry, "type", 0));
    ProperType = static_cast<GuidePropertyType>(JsonUtils::GetInt(entry, "properType", 0));
    UIType = static_cast<GuideUIType>(JsonUtils::GetInt(entry, "uiType", 0));
    WinName = JsonUtils::GetString(entry, "winName");
    // Ids are resolved here, during parsing, so the record holds what the configuration returns at
    // this moment.
    TargetItem = StepTarget(static_cast<GuideTargetID>(JsonUtils::GetInt(entry, "targetId", 0)));
    MaskTargetItem = StepTarget(static_cast<GuideTargetID>(JsonUtils::GetInt(entry, "maskTargetId", 0)));
    CamStatus = static_cast<CameraStatus>(JsonUtils::GetInt(entry, "cameraStatus", 0));
    DialogItem = GuideConfig::Instance().GetDialogConfigItem(JsonUtils::GetInt(entry, "dialogId", 0));
    NeedMask = EntryFlag(entry, "isMask");
    AudioName = JsonUtils::GetString(entry, "audioName");
    IsLeft = EntryFlag(entry, "isLeft");
    StartAnchorPos = {JsonUtils::GetFloat(entry, "startAnchorPosX", 0), JsonUtils::GetFloat(entry, "startAnchorPosY", 0)};
    EndAnchorPos = {JsonUtils::GetFloat(entry, "endAnchorPosX", 0), EndAnchorPos.y};
    Desc = JsonUtils::GetString(entry, "desc");
}

// Fields a factory does not set keep their defaults: no mask, no target, no camera status and an
// empty window name.
GuideStepData GuideStepData::Make(GuidePropertyType kind, int dialogId) {
    GuideStepData step;
    step.ProperTyType = kind;
    step.DialogItem = GuideConfig::Instance().GetDialogConfigItem(dialogId);
    return step;
}

void GuideStepData::SetTarget(GuideTargetID targetId) { TargetItem = StepTarget(targetId); }

GuideStepData GuideStepData::Force_SetDialog(int dialogId, bool isMask, GuideTargetID targetId,
                                             CameraStatus cameraStatus, std::string winname) {
    GuideStepData step = Make(GuidePropertyType::Force, dialogId);
    step.NeedMask = isMask;
    step.CamStatus = cameraStatus;
    step.SetTarget(targetId);
    // A dialog step takes its window from the caller; the finger steps read it from their target's
    // record.
    step.WinName = std::move(winname);
    return step;
}

GuideStepData GuideStepData::Force_SetFinger(GuideTargetID targetId, GuideTargetID maskTargetId, bool isMask,
                                             CameraStatus cameraStatus, std::string audioName, int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Force, dialogId);
    // Kept as a bare id, not looked up, and IsTriggerTarget does not test it.
    step.MaskTargetID = maskTargetId;
    step.NeedMask = isMask;
    step.CamStatus = cameraStatus;
    step.SetTarget(targetId);
    step.AudioName = std::move(audioName);
    // Must come after SetTarget, which fills TargetItem. Without a record for the id the window
    // name is empty.
    step.WinName = step.TargetItem ? step.TargetItem->TargetWin : std::string();
    return step;
}

GuideStepData GuideStepData::Force_SetSwipe(bool isLeft, bool isMask, std::string audioName, int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Force, dialogId);
    step.NeedMask = isMask;
    step.IsLeft = isLeft;
    step.AudioName = std::move(audioName);
    return step;
}

GuideStepData GuideStepData::Force_SetDrag(GuideTargetID maskTarget, std::string audioName,
                                           engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos, int,
                                           int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Force, dialogId);
    // Only the mask target is stored. TargetItem stays empty, so IsTriggerTarget lets a drag step
    // through at once.
    step.MaskTargetID = maskTarget;
    step.StartAnchorPos = startAnchorPos;
    step.EndAnchorPos = endAnchorPos;
    step.NeedMask = true;
    step.AudioName = std::move(audioName);
    return step;
}

GuideStepData GuideStepData::Optional_SetDialog(int dialogId, std::string winname) {
    GuideStepData step = Make(GuidePropertyType::Optional, dialogId);
    step.NeedMask = false;
    step.WinName = std::move(winname);
    return step;
}

GuideStepData GuideStepData::Optional_SetFinger(GuideTargetID targetId, std::string audioName, int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Optional, dialogId);
    step.SetTarget(targetId);
    step.AudioName = std::move(audioName);
    // The window again follows the target's record, so SetTarget has to run first.
    step.WinName = step.TargetItem ? step.TargetItem->TargetWin : std::string();
    return step;
}

GuideStepData GuideStepData::Optional_SetSwipe(bool isLeft, std::string audioName, int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Optional, dialogId);
    // A swipe has neither target nor window, so of the three tests only IsTriggerWinName can hold
    // it back, while a named window is current.
    step.IsLeft = isLeft;
    step.AudioName = std::move(audioName);
    return step;
}

GuideStepData GuideStepData::Optional_SetDrag(engine::Vector2 startAnchorPos, engine::Vector2 endAnchorPos,
                                              std::string audioName, int, int dialogId) {
    GuideStepData step = Make(GuidePropertyType::Optional, dialogId);
    step.StartAnchorPos = startAnchorPos;
    step.EndAnchorPos = endAnchorPos;
    // The one optional step that asks for a mask; the other optional factories leave NeedMask
    // false.
    step.NeedMask = true;
    step.AudioName = std::move(audioName);
    return step;
}

bool GuideStepData::IsTriggerTarget() const {
    if (!TargetItem) return true;
    // HasInstance comes first so that the test does not make a manager; without one, a step with a
    // target may not show.
    return GuideMgr::HasInstance() && GuideMgr::Instance().IsContainTargetKey(TargetItem->TargetID);
}

bool GuideStepData::IsTriggerCameraStatus() const {
    // Status 0 stands for no wish, so the step passes even when there is no camera. With any other
    // status a missing camera fails the test.
    if (static_cast<std::int32_t>(CamStatus) == 0) return true;
    const GameCamera* camera = Global::Camera();
    return camera && camera->Status() == CamStatus;
}

// An empty name is compared like any other: such a step passes only while the current window name
// is empty too.
bool GuideStepData::IsTriggerWinName() const { return WinName == GuideMgr::CurrentWinName(); }

Json GuideConfigItem::ConfigToJson() const { return Json(); }

}  // namespace game
