/*
 * Ties the union and friends activity records to the live state of those two features.
 * RegisterSocialActivityKinds gives the factory a creator for each kind, and the records it builds
 * keep no answer of their own: they ask the feature singletons at each call. While a singleton
 * does not exist, it counts as "not shown" or "no notice".
 */
#include "client/ActivityKinds.h"

#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/social/FriendMgr.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"

namespace game {

bool ActDataUnion::IsShowAble() const {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->IsUnLock();
}

bool ActDataUnion::IsShowNotice() const {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->RedController && unions->RedController->IsRed();
}

bool ActDataFriend::IsShowNotice() const {
    const FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
    const FriendMgr* friends = FriendMgr::Instance();
    // Either source is enough, and an absent manager does not keep the other from being asked.
    return (gifts && gifts->NeedShowNotice()) || (friends && friends->NeedShowNotice());
}

void RegisterSocialActivityKinds(Owner owner) {
    using activity::ActivityDataFactory;
    // The written return type turns the pointer to the derived record into the factory's
    // ActivityDataPtr.
    ActivityDataFactory::RegisterKind(activity::ActivityName::Union, [](const pb::ActData& row) -> activity::ActivityDataPtr {
        return std::make_shared<ActDataUnion>(row, true);
    }, owner);
    ActivityDataFactory::RegisterKind(activity::ActivityName::Friend, [](const pb::ActData& row) -> activity::ActivityDataPtr {
        return std::make_shared<ActDataFriend>(row, true);
    }, owner);
}

}  // namespace game
