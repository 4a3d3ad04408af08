#pragma once
// The small activity kinds whose whole behaviour is a few overrides of the base record.
// The daily pack, notice board and bulletin kinds sit with their managers.

#include <memory>
#include <string>

#include "features/activity/ActivityData.h"

namespace game {
class GameAssetRequest;
}

namespace game::activity {

// The activity-list entrance: shown while some activity of the list is.
class ActDataActivityEntrance : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    bool IsShowNewFlagOnMainEntrance() const override;
};

// The mission-panel entrance.
class ActDataMissionEntrance : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
};

// The next feature to unlock: its status always reads Lock.
class ActDataFunctionUnlock : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsUnReachIslandLimit() const override;
    bool HasUnlock() const override { return false; }
    bool IsShowAble() const override;
};

// Hidden in app-review mode.
class ActDataRankList : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
};

// The gift code: marked until opened each day (never in app-review mode).
class ActDataBonusExchange : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowNotice() const override;
};

// The group banner: marked until opened each day while the account is younger than the
// row's `content` in days.
class ActDataGroupBanner : public ActivityData {
public:
    ActDataGroupBanner(const pb::ActData& data, bool debugLog);
    bool IsShowNotice() const override;
    bool CanShowRedDot() const { return _canShowRedDot; }

private:
    bool _canShowRedDot = false;
};

// The pets: shown while the pet feature is open. The record makes its entrance itself,
// in the main scene (no column holds it): one at a time, a newer record's replacing an
// older one's.
class ActDataPet : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
    // Some pet carries the new tag.
    bool IsShowNotice() const override;
    void OnInitData() override;
    // Loads the entrance asset, keeps the load and binds a copy to this record at the
    // custom position.
    engine::Routine LoadEntrance();
    // Drops that load; the entrance calls it when it is destroyed.
    void Unload() override;
    bool HoldsEntranceLoad() const { return _request != nullptr; }

private:
    std::shared_ptr<GameAssetRequest> _request;
};

// Binding the guest account: shown to a guest whose island has reached the platform
// bonus's island.
class ActDataBindAccount : public ActivityData {
public:
    using ActivityData::ActivityData;
    bool IsShowAble() const override;
};

// The planet-upgrade offer: asks the offer when created, shown while the current island
// lies in its range and its time is not over.
class ActDataPlanetUpgrade : public ActivityData {
public:
    ActDataPlanetUpgrade(const pb::ActData& row, bool refresh);
    bool IsShowAble() const override;
};

}  // namespace game::activity
