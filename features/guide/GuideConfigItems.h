#pragma once
// The records of the guide configuration: a target's mask geometry and window
// (TargetConfigItem, a row of "targetConfig"), a dialog line (DialogConfigItem, a row of
// "dialogConfig") and an introduce-dialog line built in code. Readers never fail: a
// missing key or one of another kind keeps the field's default.

#include <string>

#include "core/JsonUtils.h"
#include "features/guide/GuideTypes.h"

namespace game {

struct TargetConfigItem {
    GuideTargetID TargetID = GuideTargetID::None;
    std::string TargetWin;  // the popup window the target lives in; empty outside popups
    std::string Desc;
    bool MaskImageType = false;
    float ScaleX = 0;
    float ScaleY = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    bool FoldoutDetail = false;
    GuideTargetType targetType = GuideTargetType::UI;  // set when an object registers
    // A record built without a row watches its window; ParseData takes the row's "iswin".
    bool IsNeedWin = true;

    void ParseData(const Json& configItem);
    Json ConfigToJson() const;
    std::string ToString() const;
};

struct DialogConfigItem {
    int Id = 0;
    float Pos = 0;
    bool IsNext = false;
    float Dislay = 0;  // seconds the line stays; 0 until the player taps
    std::string Context;  // the language key of the line
    bool IsAudio = false;
    std::string AudioName;
    std::string RoleAnimation;
    bool IsMask = false;
    std::string Desc;
    bool FoldoutDetail = false;
    float OffsetY = 0;
    GuideID type = GuideID::None;
    DialogRoleState role = static_cast<DialogRoleState>(0);

    void ParseData(const Json& configItem);
    Json ConfigToJson() const;
    std::string ToString() const;
};

struct IntroduceDialogCofigItem {
    IntroduceDialogCofigItem(std::string context, std::string audioName, float delayPalyTime)
        : Context(std::move(context)), AudioName(std::move(audioName)), AudioDelayPlayTime(delayPalyTime) {}
    void SetDialogPos(float pos) { DialogPosY = pos; }

    std::string Context;
    std::string AudioName;
    float AudioDelayPlayTime = 0;
    float DialogPosY = 0;
};

}  // namespace game
