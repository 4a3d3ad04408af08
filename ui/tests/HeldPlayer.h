#pragma once
// Global's player records replaced by a test's for its run: Hold keeps the records it
// replaces, Restore puts back those it replaced.

#include <memory>
#include <utility>

#include "core/IslandData.h"
#include "core/UserData.h"
#include "state/Global.h"

namespace game::test {

class HeldPlayer {
public:
    void Hold(std::shared_ptr<UserData> user) {
        savedUser_ = Global::userData;
        heldUser_ = true;
        Global::userData = std::move(user);
    }
    void Hold(std::shared_ptr<UserData> user, std::shared_ptr<IslandData> island) {
        Hold(std::move(user));
        savedIsland_ = Global::islandData;
        heldIsland_ = true;
        Global::islandData = std::move(island);
    }
    void Restore() {
        if (heldUser_) Global::userData = savedUser_;
        if (heldIsland_) Global::islandData = savedIsland_;
    }

private:
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    bool heldUser_ = false;
    bool heldIsland_ = false;
};

}  // namespace game::test
