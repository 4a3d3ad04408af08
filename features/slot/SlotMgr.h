#pragma once
// The spin manager: charges the bet the moment the player spins, sends the spin, turns
// the reply into the player's coins, energy and shields (or hands an attack or raid on),
// gives the reels their stop pattern and refunds a failed spin. It fetches the slot
// detail once the main screen is built, keeps the playing flag the rest of the game
// waits on (the `ISlot` service) and decides which reel icons show.
//
// A spin's bet is its caller's argument (`SlotSpin`, which the spin button fills from the
// bet selector): the charge, the request, the refund and the result record all take it
// from there, never from the selector's saved choice.
//
// The reels are a seam (`SlotReels`): until the reels are built the default stops at
// once and presents a result by showing the new values.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/slot/SlotConfig.h"
#include "features/slot/SlotData.h"
#include "features/slot/SlotRecords.h"
#include "state/ISlot.h"

namespace pb {
class SlotDetailRpcRsp;
class SlotPlayRpcRsp;
}  // namespace pb

namespace game::slot {

class SlotMgr;

// What the manager asks of the reels and their result effects.
class SlotReels {
public:
    virtual ~SlotReels() = default;
    void Attach(SlotMgr* mgr) { _mgr = mgr; }

    // The reels start turning for `spin`; `afterRotate` runs once they have stopped.
    virtual void StartRoll(const SlotSpin& spin, std::function<void()> afterRotate);
    // Stops the reels on the pattern (or at once without one) and presents the result
    // when there is one and its effect is ready.
    virtual engine::Routine OnPlayResult(std::optional<SlotPlayResultData> pattern);
    // Starts preparing the result's effect; false when one exists already.
    virtual bool InitEffect(std::string_view) { return false; }
    virtual bool IsEffectReady(std::string_view) { return true; }
    // Presents a result; ends with SlotMgr::SetPlaying(false).
    virtual void PlaySlotResultEffect(const SlotResultData& result);
    // The "+N" energy gain text for count × multiple.
    virtual engine::Routine ShowGainEnergyText(std::int32_t count, std::int32_t multiple);
    virtual void SetDatas(const SlotData&) {}
    virtual void UpdateIcons() {}

protected:
    SlotMgr* _mgr = nullptr;
    std::function<void()> _afterRotate;
};

class SlotMgr : public ComponentSingleton<SlotMgr>, public ISlot {
public:
    static constexpr const char* LogTag = "SlotMgr";
    static constexpr std::int32_t NotUnlockMultipleCode = 130009;
    static constexpr double RefundDelaySeconds = 0.6;
    // How long a spin waits for an attack or raid effect before giving the result up.
    static constexpr double EffectTimeoutSeconds = 10.0;
    static constexpr const char* LowEnergyScene = "zhuanpan3";

    void OnAwake() override;
    void OnDestroyed() override;
    void OnEnable() override;

    // ---- ISlot ----
    bool IsPlaying() override { return _isPlaying; }

    void SetPlaying(bool playing);
    // Starts one spin of `spin.multiple`; refused (false, logged) while one runs.
    bool PlaySlot(SlotSpin spin);
    bool CanShowIcon(const std::string& name) const;
    // The debug console's slot command.
    void HandleCommand();

    // The detail routine ("PreGameStartLoadingPhase1" starts it).
    engine::Routine RequestDetail();

    SlotConfig SlotCfg;
    SlotData slotData;
    std::int32_t EnergyDiff = 0;

    void SetReels(std::unique_ptr<SlotReels> reels);
    SlotReels& Reels() { return *_reels; }
    bool DetailBack() const { return _detailBack; }
    std::int32_t DetailRequestTimes() const { return _detailRequestTimes; }
    const pb::SlotDetailRpcRsp* Detail() const { return _detail.get(); }
    // The resumption queued by the last detail ("fire", "steal" or empty).
    const std::string& QueuedResumption() const { return _queuedResumption; }

private:
    void OnPreGameStartLoadingPhase1();
    void OnActivityChanged();
    engine::Routine RequestDetailOnce();
    engine::Routine ApplyDetail(std::shared_ptr<const pb::SlotDetailRpcRsp> detail);
    engine::Routine Resume(std::shared_ptr<const pb::SlotDetailRpcRsp> detail, std::string type);
    engine::Routine RequestPlay(SlotSpin spin);
    engine::Routine WaitForEffect(std::string type, bool* ready);
    void ProcessData(const pb::SlotPlayRpcRsp& rsp, bool handOver);
    void TryLowEnergyOffer(const pb::SlotItem& item);
    engine::Routine RequestFailed(std::int64_t energy, std::int32_t multiple);
    engine::Routine HandleResult();
    void AfterRotate();
    void UpdateReelIcons();

    std::unique_ptr<SlotReels> _reels;
    std::shared_ptr<const pb::SlotDetailRpcRsp> _detail;
    std::string _queuedResumption;
    bool _isPlaying = false;
    bool _detailBack = false;
    // Whether the reels were last built with the score icon.
    bool _scoreIconShown = false;
    bool _detailStarted = false;
    std::int32_t _maxDetailRequestTimes = 5;
    std::int32_t _detailRequestTimes = 0;
    float _waitScapeTime = 2.0f;
    bool _isShowNoInternet = false;
};

}  // namespace game::slot
