#pragma once
// The declared step records of the guide configuration: a step item with its kinds, the
// step's trigger condition, the legacy guide item, the click keys the guides' targets are
// named by, and the guide constants. They carry data only; the guides script their steps
// in code (GuideStepData.h), so nothing creates the step items yet.

#include <string>
#include <string_view>

#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideStepData.h"
#include "features/guide/GuideTypes.h"

namespace game {

class GuideStepItem {
public:
    virtual ~GuideStepItem() = default;

    virtual void ExitStep() {}
    virtual void HidePanel() {}
    virtual bool IsTrigger() { return false; }
    virtual void NextStep() {}
    virtual void ShowPanel() {}
    virtual void WaitForFinish() {}

    int stepId = 0;
    GuideConfigItem ConfigItem;
};

// The kinds of step, by the guide they belong to and by what the step shows.
class ForceGuideStepItem : public GuideStepItem {};
class OptionalGuideStepItem : public GuideStepItem {};
class DialogGuideStep : public GuideStepItem {};
class FingerGuideStep : public GuideStepItem {};
class DragGuideStep : public GuideStepItem {};
class SwipeGuideStep : public GuideStepItem {};
class LongPressGuideStep : public GuideStepItem {};
class SlidingAroundGuideStep : public GuideStepItem {};

struct GuideTriggerCondition {
    CameraStatus CamStatus{};
    std::string WinName;
    GuideTargetID TargetID = GuideTargetID::None;
};

struct GuideTriggerConditonItem {};

struct GuideStepItemData {
    GuidePropertyType ProperTyType = GuidePropertyType::None;
    GuideTriggerCondition conditon;
    TargetConfigItem targetItem;
    DialogConfigItem dialogItem;
    bool NeedMask = false;
};

struct GuideItem {
    int guideId = 0;
    GuidePropertyType guideType = GuidePropertyType::None;  // forced or optional
    std::string dialogDesc;
    bool isShowNext = false;
    float dialogDelay = 0;
    float dialogPos = 0;
    std::string clickTarget;
    float clickShowDelay = 0;
    float SwipeDelay = 0;
    float maskTarget = 0;
    float maskAnimation = 0;
    std::string audioName;
    float audioDelay = 0;
};

// Each key is its own name: the keys name guide targets in tables and logs.
struct GuideClickKeys {
#define ISLAND_GUIDE_CLICK_KEY(name) static constexpr std::string_view name = #name;
    ISLAND_GUIDE_CLICK_KEY(Wheel)
    ISLAND_GUIDE_CLICK_KEY(BuildButton)
    ISLAND_GUIDE_CLICK_KEY(BuyBuilding)
    ISLAND_GUIDE_CLICK_KEY(RevengeTab)
    ISLAND_GUIDE_CLICK_KEY(AttackFriendsTab)
    ISLAND_GUIDE_CLICK_KEY(RevengeButton)
    ISLAND_GUIDE_CLICK_KEY(AttackSelect)
    ISLAND_GUIDE_CLICK_KEY(ConfirmButton)
    ISLAND_GUIDE_CLICK_KEY(FreeEnergyButton)
    ISLAND_GUIDE_CLICK_KEY(InviteFriendButton)
    ISLAND_GUIDE_CLICK_KEY(RepairButton)
    ISLAND_GUIDE_CLICK_KEY(HandbookOpenBtn)
    ISLAND_GUIDE_CLICK_KEY(HandbookRewadBtn)
    ISLAND_GUIDE_CLICK_KEY(TaskButton)
    ISLAND_GUIDE_CLICK_KEY(MainTaskRewardBtn)
    ISLAND_GUIDE_CLICK_KEY(MainMenuBtn)
    ISLAND_GUIDE_CLICK_KEY(MainMenuFriendBtn)
    ISLAND_GUIDE_CLICK_KEY(SendEnergyBtn)
    ISLAND_GUIDE_CLICK_KEY(ActivityUnlockBtn)
    ISLAND_GUIDE_CLICK_KEY(SelectSharkSkill)
    ISLAND_GUIDE_CLICK_KEY(PetButton)
    ISLAND_GUIDE_CLICK_KEY(PetCarryArea)
    ISLAND_GUIDE_CLICK_KEY(PetClickPet)
    ISLAND_GUIDE_CLICK_KEY(PetCard)
    ISLAND_GUIDE_CLICK_KEY(PetEngery)
    ISLAND_GUIDE_CLICK_KEY(PetLeveUp)
    ISLAND_GUIDE_CLICK_KEY(PetFirstClose)
    ISLAND_GUIDE_CLICK_KEY(PetSecondClose)
    ISLAND_GUIDE_CLICK_KEY(UnionButton)
    ISLAND_GUIDE_CLICK_KEY(UIInformConfirmButton)
#undef ISLAND_GUIDE_CLICK_KEY
};

struct GuideDefine {
    // Seconds a guide waits for its trigger on the main screen.
    static constexpr int WaitGuideTirggerMainTime = 5;
};

}  // namespace game
