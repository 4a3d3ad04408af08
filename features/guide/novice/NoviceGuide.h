#pragma once
// The novice tutorial's script: the forced guide 11 that runs the step table's steps one
// after another by their action kind (the starting scene, dialogs, the wheel's and the
// passage's animations, builds, the repair, scripted spins with their attack and raid
// choices, the attack on the player's island, the island's reward). After each step it
// hands over to GuideServerNew, which reports the step and moves it on; the loop ends
// when the step becomes 0 (the final report accepted, or the skip).
//
// A resumed tutorial first moves the camera to the saved view.

#include <memory>
#include <string>

#include "features/guide/GuideBase.h"

namespace game {

class NoviceGuideStepData;
class NoviceGuideSlotPlayData;
class NoviceGuidePlotData;
class NoviceGuideAnimationData;
class NoviceGuideBuildBuildingData;
class NoviceGuideRewardData;
class NoviceGuideData;
struct IntroduceDialogCofigItem;

class NoviceGuide final : public ForceGuideBase {
public:
    static constexpr const char* LogTag = "NoviceGuide";

    NoviceGuide() : ForceGuideBase(GuideID::Novice) {}
    // The guide engine builds it for GuideID 11 while the tutorial's state is loaded.
    static void Register();

    engine::Routine MainGuide() override;

private:
    static int GuideId();
    static const NoviceGuideData& Data();
    static float FingerDelayShowTime();
    bool IsFirstBuildAction() const;

    engine::Routine Guide();
    void Finish();
    void GuideInitExtraOperation();
    void ShowGuideReward();
    void OnShowGuideStory();
    engine::Routine ShowGuidePassIslandStory();

    engine::Routine GuideInit();
    engine::Routine PlayPlot(std::shared_ptr<NoviceGuidePlotData> record);
    engine::Routine PlayAnimation(std::shared_ptr<NoviceGuideAnimationData> record);
    engine::Routine BuildBuilding(std::shared_ptr<NoviceGuideBuildBuildingData> record);
    engine::Routine BuildItem(int index);
    engine::Routine FixBuilding();
    engine::Routine BuildBeAttacked();
    engine::Routine PassIslandReward(std::shared_ptr<NoviceGuideRewardData> record);
    engine::Routine PlaySlot(std::shared_ptr<NoviceGuideSlotPlayData> record);
    engine::Routine WaitForClickIntroduceDialog(std::shared_ptr<NoviceGuideSlotPlayData> record);
    engine::Routine ShowIntroduceDialog(std::string type, std::string textKey);
    engine::Routine ShowStealIntroduce();
    engine::Routine WheelAttack();
    engine::Routine WheelRevenge();
    engine::Routine WheelSteal();
    engine::Routine LeaveWheelFor(CameraStatus view);
    engine::Routine ConfirmTargetThenWheel();
    engine::Routine WaitForClickSelectAttack();
    engine::Routine WaitForClickSelectSteal();
    engine::Routine MoveCamera(CameraStatus status);
    engine::Routine WaitWhileNavigationMoves();
    engine::Routine WaitUntilRegistered(GuideTargetID id);

    void ChangeCurrentCkData(const NoviceGuideSlotPlayData& data);
    static void SetCurrentStateTypeToLocal(int type);
    static void SetUserPropertyDataToLocal();
    static void AdvanceStep();

};

}  // namespace game
