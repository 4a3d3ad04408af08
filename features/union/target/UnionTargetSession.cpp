/*
 * Connects the shared UnionTargetMgr to a login. Awake registers the listeners, the record class,
 * the score service and the read-back with the component as owner; the handlers keep no state and
 * pass everything to the manager, which OnComponentDestroy resets.
 */
#include "features/union/target/UnionTargetSession.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/union/IUnionTargetScores.h"
#include "features/union/target/UnionTargetMgr.h"
#include "net/PushDispatch.h"
#include "cmd.pb.h"
#include "net/ReadBacks.h"

namespace game {

ActDataUnionTarget::ActDataUnionTarget(const pb::ActData& data, bool debugLog) : activity::ActivityData(data, debugLog) {
    auto mgr = UnionTargetMgr::Instance();
    mgr->Init();
    const ActivityStatus status = Status();
    // A record made after the end must not set the mark, since the mark stands for a login that
    // saw the activity running.
    if (!IsDone && (status == ActivityStatus::ActivityStatusActive || status == ActivityStatus::ActivityStatusNew))
        mgr->MarkOverState();
}

// The manager's rules in the table's order.
class UnionTargetSession::Scores final : public IUnionTargetScores {
public:
    std::vector<UnionTargetScoreRow> ScoreTypeDict() override {
        auto mgr = UnionTargetMgr::Instance();
        std::vector<UnionTargetScoreRow> rows;
        for (const std::string& name : mgr->ScoreTypeOrder) {
            auto it = mgr->ScoreTypeDict.find(name);
            // The order list and the map are separate, so a name without a rule is skipped.
            if (it == mgr->ScoreTypeDict.end()) continue;
            rows.push_back({it->second.WheelType(), static_cast<std::int32_t>(it->second.Id()), it->second.Score()});
        }
        return rows;
    }
};

void UnionTargetSession::RegisterKinds(Owner owner) {
    activity::ActivityDataFactory::RegisterKind<ActDataUnionTarget>(UnionTargetMgr::ActivityId, owner, true);
}

void UnionTargetSession::Awake() {
    UnionTargetMgr::Instance();
    RegisterKinds(this);
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &UnionTargetSession::OnActivityStatistic}, this);
    PushDispatch::Register(
        BroadcastMsgType::FamilyTreeScore, [](const Json& frame) { UnionTargetMgr::Instance()->OnScorePush(frame); },
        this);
    _scores = std::make_shared<Scores>();
    Services::Provide<IUnionTargetScores>(_scores, this);
    // The server may have carried out a claim whose reply was lost. Reading the tree back first
    // lets the claim's caller find the state the server holds.
    ReadBacks::Register({CallEffects::Command(pb::CMD_ACTION_FAMILY_TREE_REWARD_REQ)}, this,
                        [] { return UnionTargetMgr::Instance()->ReadBack(); });
}

// The manager outlives this component, so without the reset the next login would start with the
// former player's state.
void UnionTargetSession::OnComponentDestroy() { UnionTargetMgr::Instance()->ResetPlayerState(); }

void UnionTargetSession::OnActivityStatistic(const std::string& name) { UnionTargetMgr::Instance()->OnActivityStatistic(name); }

}  // namespace game
