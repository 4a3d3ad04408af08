#pragma once
// The novice tutorial's local server. While the tutorial runs (guide step not 0) it
// answers the spin, attack, raid and build calls on the device from the tutorial's
// saved state, reports each finished step to the game server (3700600) and finishes
// the tutorial once the server accepts the final report, which carries the player's
// resulting properties and island.
//
// The final report is retried on its own schedule (1 s, then each wait 1.25 times the
// one before, at most 10 s; the bad-network tip from the 6th failure on) only while no
// reply comes. A reply that refuses it stops the tutorial on this device: the saved
// state stays, and the game returns to the login, whose guide record then decides.
//
// Provides IGuideServer (the request layer's local answers) and slot::ISlotTutorial.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/LoginScope.h"
#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"
#include "features/slot/SlotPeers.h"
#include "net/IGuideServer.h"

namespace pb {
class CommonRewardData;
class GuideInfo;
enum LoginType : int;
}  // namespace pb

namespace game {

class NoviceGuideData;

class GuideServerNew final : public PlainSingleton<GuideServerNew, Handout::Reference>,
                             public IGuideServer,
                             public slot::ISlotTutorial {
public:
    static constexpr const char* LogTag = "GuideServerNew";
    static constexpr float FirstRetryDelay = 1;
    static constexpr float RetryDelayGrowth = 1.25f;
    static constexpr float MaxRetryDelay = 10;
    static constexpr int FailuresBeforeTip = 6;

    // Offers the services below; withdrawn with the owner.
    static void Provide(Owner owner);

    // At login, with the reply's guide record: nothing when the step is 0; otherwise the
    // local commands, the island screen's interface hidden and the tutorial's state
    // loaded (a missing step table leaves the tutorial off, logged).
    void InitData(const pb::GuideInfo& guideInfo);
    // The same with the steps given (tests, tools).
    void InitData(const pb::GuideInfo& guideInfo, std::shared_ptr<NoviceGuideData> steps);

    // IGuideServer
    bool IsGuideRequest(std::int32_t cmd) override;
    void GuideRespond(HTTPOperation& operation, std::int32_t cmd) override;
    // slot::ISlotTutorial
    bool IsInNoviceGuide() override;
    bool CanPlayWheel() override;
    void ForbidNextSpin() override;
    bool IsGuideIntroduceFinish() override;
    float WheelAnimationPauseTime() override;
    void SetEnergyBottleEffectStatus(bool done) override;

    // The script's step is done: report it, then move on (or, on the final step, finish
    // once the server accepts).
    void StepChanged();
    // The skip: coins kept, energy 0, one shield lost, step 0, nothing reported.
    engine::Routine SkipGuide();

    static int Guide();
    void set_Guide(int step);
    bool IsFinalStep() const;
    bool IsReporting() const { return _reporting > 0; }

    std::shared_ptr<const pb::CommonRewardData> GuideRewardData;

private:
    engine::Routine Report();
    engine::Routine ReportFinal(std::int32_t step);
    void OnGuideInit();
    void OnGuideFinish();

    void OnLogout(const ::pb::LoginType&);

    std::vector<std::int32_t> _cmds;
    int _reporting = 0;
    bool _finalReporting = false;
    LoginScope _thisLogin;  // last: its listener goes before the state it reads
};

}  // namespace game
