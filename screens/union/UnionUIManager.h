#pragma once
// The union windows' root: one component that closes union windows on union-wide events,
// leads from a ranking window to the union page, and holds the union windows' models
// (finding and joining, creating, recruit posts, sign-in). It also wires the union
// core's hooks that point up at the windows (the sign-in flag of the union information,
// a tap on a recruit post).
//
// Read first: GetInstance, then UnionApply.h and UINoUnionPanel.h.

#include <any>
#include <memory>

#include "core/ComponentSingleton.h"
#include "core/EventNames.h"
#include "engine/Routine.h"
#include "features/union/IUnionWindows.h"
#include "screens/union/UnionApply.h"
#include "screens/union/UnionCreateModfiy.h"
#include "screens/union/UnionLookIsland.h"
#include "screens/union/UnionRecruit.h"
#include "screens/union/UnionSign.h"

namespace game {

// The models of the union windows, made with the manager.
struct UnionUIModel {
    UnionApply Apply;
    UnionCreateModfiy CreateModify;
    UnionRecruit Recruit{Apply};
    UnionSign Sign;
    UnionLookIsland LookIsland;
};

class UnionUIManager : public ComponentSingleton<UnionUIManager>, public IUnionWindows {
public:
    static constexpr const char* ObjectName = "_UnionUIManager";

    // The instance; made on a new object "_UnionUIManager" when there is none.
    static UnionUIManager* GetInstance();
    // The models of the instance (made when needed).
    static UnionUIModel& Model() { return GetInstance()->_model; }

    void OnAwake() override;

    // Closes the union info window (61).
    void QuitUnion();
    // Closes the union create window (59).
    void CreatOrJoinUnionFinish(const std::any& = {});
    // From a leaderboard-like window to the union page.
    void OpenUnionFormRankPanel();

    // IUnionWindows
    void SetSignState(bool isSigned) override;
    void JoinUnionFromRecruit(const UnionRecruitExtra& post) override;
    void ShowHandleConfirm() override;
    bool IsUnionPanelShowing() override;

private:
    engine::Routine OpenUnionFormRank();
    void OnOpenUnion(const std::int32_t&);
    void OnLogout(const ::pb::LoginType&);

    UnionUIModel _model;
};

}  // namespace game
