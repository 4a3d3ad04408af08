/*
 * Stands in for a friend entry by answering from public fields that a test sets directly. The
 * player's own data sits in one shared PlayerBaseData, so a change made through the field or
 * through BaseData() shows in both.
 */
#pragma once
// A friend-list entry as the friend subsystem would give it, with every answer settable
// and the refreshes it is asked for recorded.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"

namespace game::test {

class FakeFriend : public IFriendEntry {
public:
    explicit FakeFriend(UserId uid) : base(std::make_shared<PlayerBaseData>()) { base->Uid = uid; }

    std::shared_ptr<PlayerBaseData> BaseData() const override { return base; }
    std::string Name() const override { return base->Name; }
    std::int32_t StarNum() const override { return base->StarNum; }
    bool IsNewFriend() const override { return isNew; }
    bool isOnline() const override { return online; }
    std::string familyName() const override { return unionName; }
    std::int32_t familyIcon() const override { return unionIcon; }
    // Only FBandTencent can match, and only while platformFriend is set; other types and an empty
    // list give false.
    bool IsType(std::initializer_list<FriendType> types) const override {
        for (FriendType t : types)
            if (t == FriendType::FBandTencent && platformFriend) return true;
        return false;
    }
    // A star count of zero or less leaves the data untouched, but the call is still recorded, so
    // refreshEvents holds one flag per call in call order.
    void RefreshData(std::int32_t starNum, bool invokeRefreshEvent) override {
        if (starNum > 0) base->RefreshStarNum(starNum);
        refreshEvents.push_back(invokeRefreshEvent);
    }

    std::shared_ptr<PlayerBaseData> base;
    bool isNew = false;
    bool online = false;
    bool platformFriend = false;
    std::string unionName;
    std::int32_t unionIcon = 0;
    std::vector<bool> refreshEvents;
};

}  // namespace game::test
