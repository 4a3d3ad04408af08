/*
 * The installed fakes are lambdas that read the fixture's own members at each call, so a test
 * steers the code under test by assigning user_, guest_, gameStart_ or sex_ at any point after
 * SetUp. Head image addresses travel the other way and gather in headRequests_. The fakes and the
 * image queue are reset both before and after a test, so nothing carries over into the next one.
 */
#pragma once
// Set-up for the record tests: the core services' fixture with fresh persistent data,
// an empty device store, the shared state's defaults, a picture-address format, a head
// image cache that records what it is asked for, and a scripted friend list.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/FakeFriend.h"
#include "core/FriendEntry.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TempDir.h"

namespace game::test {

class RecordsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        std::filesystem::create_directories(root_ / "data");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        test::ResetCoreFakes();
        Utils::ResetHeadImageQueue();
        test::InstallCoreFakes({
            .userData = [this] { return user_; },
            .IsGuest = [this] { return guest_; },
            .HeadUrlFormat = [this] { return headUrlFormat_; },
            .GameStartLocalTimeStamp = [this] { return gameStart_; },
            .PlayerSex = [this] { return sex_; },
            .GetFriendByUid = [this](UserId uid) -> std::shared_ptr<IFriendEntry> {
                // A lookup with find leaves the map alone, where operator[] would insert a null
                // entry for an unknown uid.
                auto it = friends_.find(uid);
                return it == friends_.end() ? nullptr : it->second;
            },
            .GetHeadImageFromUrl = [this](const std::string& url) { headRequests_.push_back(url); },
        });
    }
    void TearDown() override {
        Utils::ResetHeadImageQueue();
        // The lambdas capture this, so they have to be dropped before the fixture object is
        // destroyed.
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    std::shared_ptr<FakeFriend> AddFriend(UserId uid) {
        auto f = std::make_shared<FakeFriend>(uid);
        // A second call with the same uid replaces the earlier friend.
        friends_[uid] = f;
        return f;
    }

    engine::test::TempDir temp_{"core-records"};
    // Built from temp_, so it must stay declared after it.
    std::filesystem::path root_ = temp_.path();
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    bool guest_ = false;
    std::string headUrlFormat_ = "https://graph.example/{0}/picture";
    std::int64_t gameStart_ = 0;
    std::optional<std::int32_t> sex_;
    std::map<UserId, std::shared_ptr<FakeFriend>> friends_;
    std::vector<std::string> headRequests_;
};

}  // namespace game::test
