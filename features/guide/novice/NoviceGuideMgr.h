#pragma once
// The novice tutorial's state: its steps, its saved state with the local replies, and
// the flags other features read while it runs (the spin and build permissions, the
// passage's end, the island-pass story, the introduction dialog). The current step is
// the player's UserData.GuideStep, which GuideServerNew advances.
//
// Made on first use; ResetData (logout, the tutorial's end) forgets it, deleting the
// saved state when it had one, and the next use makes a fresh one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PlainSingleton.h"
#include "features/guide/novice/NoviceGuideData.h"

namespace google::protobuf {
class Message;
}

namespace pb {
class GuideInfo;
}

namespace game {

class NoviceGuideLocalData;

class NoviceGuideMgr : public PlainSingleton<NoviceGuideMgr, Handout::Reference> {
public:
    static constexpr const char* LogTag = "NoviceGuideMgr";

    bool CompleteFindNewIsland = false;
    bool PlayStoryPolt = false;
    bool CanPlayWheel = true;
    bool CanBuildBuilding = true;
    std::string GuideConfigKeys;
    std::shared_ptr<NoviceGuideData> GuideData;
    std::shared_ptr<NoviceGuideLocalData> GuideLocalData;
    std::int32_t FingerDelayTime = 0;
    bool IsShowWholeLight = false;
    bool IsGuideIntroduceFinish = true;
    bool IsPlayEnergyBottleEffectDone = true;

    // Loads the step table and the saved state. False (logged) without a usable table:
    // the tutorial then does not start.
    bool InitMgr(const pb::GuideInfo& info);
    // The same with the steps given (tests, tools); null steps fail as a missing table.
    bool InitMgr(const pb::GuideInfo& info, std::shared_ptr<NoviceGuideData> steps);
    bool IsReady() const { return GuideData && GuideLocalData; }

    static int Guide();
    void set_Guide(int step);
    bool IsFinalSteap() const;
    bool IsSameActionByActionType(GuideActionIdType type) const;
    bool IsActionFirstShowByResutType(const std::string& type) const;
    int GetFirstBuildActionStepID() const;
    int GetSlotShowActionStepID() const;
    bool IsFinalPlot() const;
    static bool IsRevenge(int id) { return id == 1 || id == 2; }
    static bool IsAttackBuilding(int id) { return id == 2 || id == 4; }

    std::shared_ptr<google::protobuf::Message> GetRespondResultByUrl(std::int32_t cmd);
    void SetCurrentStateTypeToLocal(CurrentPositionType type);
    void SetUserPropertyDataToLocal();
    void SetSkipGuideData();
    void SaveToLocal();
    void ChangeCkData(const NoviceGuideSlotPlayData& data);
    void UpdateLocalEngry(std::int64_t energy);

    void SetCanPlayWheelState(bool value) { CanPlayWheel = value; }
    void SetEnergyBottleEffectStatus(bool done) { IsPlayEnergyBottleEffectDone = done; }

    // Forgets the manager (the reference held by the caller goes with it).
    static void ResetData();

private:
    // The guide engine's swipe test reads the current step's kind.
    void PublishStepKind() const;
};

}  // namespace game
