/*
 * Ties the step table to the tutorial's local state and gives other features one place to ask
 * about the current step. InitMgr has to succeed first; until then the queries answer false, 0 or
 * null and the forwarding calls do nothing. Each step change made through set_Guide is also
 * published to GuideMgr as an action kind.
 */
#include "features/guide/novice/NoviceGuideMgr.h"

#include "core/KTDebug.h"
#include "core/UserData.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/novice/NoviceGuideLocalData.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "state/Global.h"

namespace game {

// GuideConfigKeys has to be set before this call, as the table is loaded by it.
bool NoviceGuideMgr::InitMgr(const pb::GuideInfo& info) {
    return InitMgr(info, NoviceGuideData::FromConfig(GuideConfigKeys));
}

bool NoviceGuideMgr::InitMgr(const pb::GuideInfo& info, std::shared_ptr<NoviceGuideData> steps) {
    // Checked before anything is assigned, so a failed start leaves the manager's earlier state as
    // it was.
    if (!steps || !steps->FirstInitData()) {
        KTDebug::LogError(LogTag, "The tutorial does not start without its steps: " + GuideConfigKeys);
        return false;
    }
    GuideData = std::move(steps);
    // The local data keeps a reference to the steps, so GuideData has to be set first and live at
    // least as long.
    GuideLocalData = std::make_shared<NoviceGuideLocalData>(info, *GuideData);
    if (auto init = GuideData->FirstInitData()) {
        FingerDelayTime = init->FingerDelayTime;
        IsShowWholeLight = init->IsWholeLight;
    }
    // Needed even though no step was set here: building the local data may have put the player
    // back to step 1 without publishing it.
    PublishStepKind();
    return true;
}

int NoviceGuideMgr::Guide() { return Global::userData ? Global::userData->GuideStep() : 0; }

void NoviceGuideMgr::set_Guide(int step) {
    // Going through the local data also records the step in the document; without it only the user
    // data changes.
    if (GuideLocalData)
        GuideLocalData->set_Guide(step);
    else if (Global::userData)
        Global::userData->set_GuideStep(step);
    PublishStepKind();
}

void NoviceGuideMgr::PublishStepKind() const {
    // 0 stands for no tutorial step, used when there is no table or the step is below 1.
    GuideMgr::NoviceStepActionType =
        GuideData && Guide() > 0 ? static_cast<int>(GuideData->GetGuideStepDataByID(Guide())->ActionType) : 0;
}

bool NoviceGuideMgr::IsFinalSteap() const { return GuideData && Guide() == GuideData->FinalStepId(); }

bool NoviceGuideMgr::IsSameActionByActionType(GuideActionIdType type) const {
    return GuideData && type != GuideActionIdType::None && GuideData->GetGuideStepDataByID(Guide())->ActionType == type;
}

bool NoviceGuideMgr::IsActionFirstShowByResutType(const std::string& type) const {
    return GuideData && GuideData->IsActionFirstShow(Guide(), type);
}

int NoviceGuideMgr::GetFirstBuildActionStepID() const { return GuideData ? GuideData->GetFirstBuildActionStepID() : 0; }
int NoviceGuideMgr::GetSlotShowActionStepID() const { return GuideData ? GuideData->GetSlotShowActionStepID() : 0; }
bool NoviceGuideMgr::IsFinalPlot() const { return GuideData && Guide() == GuideData->GetFinalPlotStepID(); }

std::shared_ptr<google::protobuf::Message> NoviceGuideMgr::GetRespondResultByUrl(std::int32_t cmd) {
    return GuideLocalData ? GuideLocalData->GetRespondResultByUrl(cmd) : nullptr;
}

void NoviceGuideMgr::SetCurrentStateTypeToLocal(CurrentPositionType type) {
    if (GuideLocalData) GuideLocalData->SetCurrentStateTypeToLocal(static_cast<int>(type));
}
void NoviceGuideMgr::SetUserPropertyDataToLocal() {
    if (GuideLocalData) GuideLocalData->UpdateLocalPropertyData();
}
void NoviceGuideMgr::SetSkipGuideData() {
    if (GuideLocalData) GuideLocalData->SetSkipGuideData();
}
void NoviceGuideMgr::SaveToLocal() {
    if (GuideLocalData) GuideLocalData->SaveToLocal();
}
void NoviceGuideMgr::ChangeCkData(const NoviceGuideSlotPlayData& data) {
    if (GuideLocalData) GuideLocalData->ChangeCkData(data);
}
void NoviceGuideMgr::UpdateLocalEngry(std::int64_t energy) {
    if (GuideLocalData) GuideLocalData->UpdateLocalEngry(energy);
}

void NoviceGuideMgr::ResetData() {
    // HasInstance comes first so that a reset does not create a manager just to discard it.
    if (HasInstance() && Instance().GuideLocalData) NoviceGuideLocalData::ResetData();
    // This value lives in GuideMgr and would otherwise outlast the manager.
    GuideMgr::NoviceStepActionType = 0;
    Reset();
}

}  // namespace game
