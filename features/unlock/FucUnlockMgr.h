#pragma once
// The feature unlock: several features open one at a time, in the order of the table
// "FunctionUnlock.bytes", as the player reaches further islands. The manager loads the
// server's unlocked ids (3700104) and the table, answers every feature gate
// (`IsActOpen`, provided to the layers below as IFucUnlock), queues the forced guide
// that points at the unlock entrance when the current feature can be unlocked, and
// unlocks it on the server (3700100) for the unlock window.
//
// The gate fails open: an unlisted id, and every id before the table is applied (also
// for the rest of a session whose unlock-list request failed), counts as open. The
// server must enforce each gate itself.
//
// Read first: the loading (OnPreGameStartLoading, ApplyTable), IsActOpen, ActiveGuide,
// UnlockCurFucUntilOperationBack.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/guide/GuideTypes.h"
#include "features/unlock/FucUnlockItemData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class FunctionUnlockConfigAry;
}

namespace game {

class GameTask;
struct ValueChangedInfo;

class FucUnlockMgr : public ComponentSingleton<FucUnlockMgr> {
public:
    static constexpr const char* LogTag = "FucUnlockMgr";
    static constexpr const char* ConfigKey = pb::ConfigKeys::FunctionUnlockConfig;
    static constexpr float TipSeconds = 2;

    void OnAwake() override;
    void OnDestroyed() override;

    // ---- the gate ----
    bool IsActOpen(std::string_view id, bool needShowLockUI);
    // The listed record, or a new empty one (not unlocked).
    FucUnlockItemPtr GetUnlockDataById(const std::string& id) const;
    bool GetFucUnlockStateById(const std::string& id) const;
    bool IsFucNeedUnlockById(const std::string& id) const;
    bool IsFucReachUnlockConditionById(const std::string& id) const;
    FucUnlockItemPtr CurFucUnlockItemData() const { return _fucUnlockData.CurUnlockFucItemData(); }
    bool IsCurLockFucCanUnlock() const;
    bool AllUnlock() const;
    bool IsConfigBack() const { return _isConfigBack; }
    const FucUnlockData& Data() const { return _fucUnlockData; }

    // ---- the unlock guide and the entrance ----
    void ActiveGuide();
    engine::Routine OnUnlockBtnClick();
    engine::Routine UnlockCurFucUntilOperationBack(std::function<void(bool)> callback);
    void GuideTaskFinish(bool isSuccess);
    void GuideFuncUnlock(const std::string& id);
    bool HasFucInGuideing() const;
    // The show condition of the unlock-guide task.
    bool CanShowUnlockGuide() const;
    const std::shared_ptr<GameTask>& Task() const { return _task; }

    // ---- loading; public for tests ----
    void ApplyTable(const pb::FunctionUnlockConfigAry& table);
    void TriggerUnlockFuc();
    bool IsUnlockDataBack() const { return _isUnlockDataBack; }

private:
    void OnPreGameStartLoading();
    void OnNewbieGuideFinish() { ActiveGuide(); }
    void OnNewIsland() { TriggerUnlockFuc(); }
    void OnBeforePropertyChanged(const ValueChangedInfo& info);
    void OnFucUnlockGuideComplete();
    engine::Routine RequestUnlockList();
    engine::Routine RequestTable();
    static engine::Routine ApplyWhenListBack(std::shared_ptr<const pb::FunctionUnlockConfigAry> table);

    bool _isConfigBack = false;
    bool _isUnlockDataBack = false;
    FucUnlockData _fucUnlockData;
    std::vector<GuideID> _needGuideFucGuideIdList{GuideID::Pet, GuideID::Union, GuideID::OreIsland,
                                                  GuideID::GuardCard, GuideID::BetUnlockMultiple};
    std::shared_ptr<GameTask> _task;
    std::shared_ptr<void> _provider;
};

// Registers the unlock guide (GuideID FucUnlock) with the guide engine.
void RegisterGuide_FucUnlock();

}  // namespace game
