#pragma once
// Whether any window of a fixed set is opened (UIManager::IsWinOpened of one of them),
// for checks asked every frame. A "no" is kept while neither the scene's shape nor the
// window manager's records (creations and shared loads in flight, window objects and
// instances) change, since only those can turn it into a "yes"; a "yes" is asked again
// each time (a window whose destruction is pending stops counting at once).
//
//   static constexpr std::array kRewards = {WinID::UINewPet, WinID::UIPassDisplayReward};
//   static AnyWinOpened rewardShown{kRewards};
//   if (rewardShown()) ...

#include <cstdint>
#include <span>

#include "ui/WindowRegistry.h"

namespace game {

class UIManager;

class AnyWinOpened {
public:
    explicit AnyWinOpened(std::span<const WinID> ids) : _ids(ids) {}
    bool operator()() const;

private:
    std::span<const WinID> _ids;
    // What the kept "no" was found against; a hierarchy count of 0 keeps none.
    mutable const UIManager* _manager = nullptr;
    mutable std::uint64_t _hierarchy = 0;
    mutable std::uint64_t _records = 0;
};

}  // namespace game
