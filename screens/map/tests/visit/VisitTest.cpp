/*
 * Covers visiting islands: the window that shows a finished island of one's own or another
 * player's, and the FriendIsland component that supplies the island data. Opening or swiping the
 * window announces the island through EventCenter, and FriendIsland answers a friend's uid with a
 * planet info call followed by a data event. The fixture subscribes to these events and keeps what
 * they carry in lists, so tests compare whole sequences.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/ui/Text.h"
#include "features/map/FriendIsland.h"
#include "interface.pb.h"
#include "screens/map/MapPrefabs.h"
#include "screens/map/UICheckIsland.h"
#include "screens/map/tests/MapFixture.h"
#include "ui/CheckIslandInfo.h"

namespace game::map::test {
namespace {

// Holds at most one window at a time and records the three visit events in arrival order.
class VisitTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The player's own uid, different from the uids visited below, so that those count as
        // other players.
        user_->BaseData()->Uid = 700;
        EventCenter::AddListener(EventNames::FriendIslandDataBack, {this, &VisitTest::OnData}, this);
        EventCenter::AddListener(EventNames::ToSelfIsland, {this, &VisitTest::OnToSelf}, this);
        EventCenter::AddListener(EventNames::ToFriendIsland, {this, &VisitTest::OnToFriend}, this);
    }
    void TearDown() override {
        // The window may already be gone by now, hence the check; it is destroyed before the base
        // fixture goes.
        if (window_) engine::Destroy(window_.get());
        MapTest::TearDown();
    }
    void OnData(const std::shared_ptr<IslandData>& data) { data_.push_back(data); }
    void OnToSelf(const std::int32_t& island) { toSelf_.push_back(island); }
    void OnToFriend(const std::int64_t& uid) { toFriend_.push_back(uid); }

    // Only the latest window is remembered, so destroy an open one before calling this again. The
    // info travels inside a std::any, which gives its content back only under the exact type
    // stored, here CheckIslandInfo.
    UICheckIsland* OpenWindow(CheckIslandInfo info) {
        window_ = engine::GameObject::Create("UI_CheckIsland");
        MapPrefabs::BuildCheckIsland(*window_.get(), nlohmann::json::object());
        auto* window = window_->GetComponent<UICheckIsland>();
        window->Open({}, std::any(std::move(info)));
        return window;
    }
    // Having BaseData set is what makes this info describe another player instead of an own
    // island.
    static CheckIslandInfo Other(UserId uid) {
        CheckIslandInfo info({}, {});
        info.BaseData = std::make_shared<PlayerBaseData>(uid, "Rival", "");
        return info;
    }
    // Raises the gesture event directly, with nothing but the direction filled in; no pointer
    // input or frame is needed.
    static void Swipe(engine::SwipeDirection direction) {
        engine::Finger finger;
        finger.swipeDirection = direction;
        engine::Gestures::OnFingerSwipe.Invoke(finger);
    }
    int PlanetCalls() const {
        int n = 0;
        // Several commands may share the gateway route, so calls are told apart by command; a
        // match adds 1 and anything else 0.
        for (const auto& call : api_->Calls("gateway/rpc")) n += call.cmd == pb::CMD_PLANET_INFO_REQ;
        return n;
    }

    engine::Ref<engine::GameObject> window_;
    std::vector<std::shared_ptr<IslandData>> data_;
    std::vector<std::int32_t> toSelf_;
    std::vector<std::int64_t> toFriend_;
};

TEST_F(VisitTest, BrowseButtonsFollowTheFinishedOwnIslands) {
    struct Case {
        int current, shown;
        bool previous, next;
    };
    // Finished islands are those below the current one. With 7 current they are 1 to 6, so 1 has
    // no previous and 6 has no next. With 2 current only island 1 is finished, and with 1 current
    // none is, so both buttons stay hidden.
    const Case cases[] = {{7, 1, false, true}, {7, 6, true, false}, {7, 3, true, true},
                          {1, 1, false, false}, {2, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.shown));
        island_->islandId = c.current;
        if (window_) engine::Destroy(window_.get());
        engine().RunFrame();
        auto* window = OpenWindow(CheckIslandInfo(c.shown));
        EXPECT_EQ(window->previousButton()->activeSelf(), c.previous);
        EXPECT_EQ(window->nextButton()->activeSelf(), c.next);
    }
}

TEST_F(VisitTest, SwipesBrowseOwnIslandsOnly) {
    island_->islandId = 7;
    auto* window = OpenWindow(CheckIslandInfo(3));
    // Opening the window already announces the island shown, so the list starts with 3 before any
    // swipe.
    EXPECT_EQ(toSelf_, (std::vector<std::int32_t>{3}));
    // Left goes to the next island and right to the previous one: 3, 4, 5, then back to 4.
    Swipe(engine::SwipeDirection::Left);
    Swipe(engine::SwipeDirection::Left);
    Swipe(engine::SwipeDirection::Right);
    EXPECT_EQ(toSelf_, (std::vector<std::int32_t>{3, 4, 5, 4}));
    EXPECT_EQ(window->info()->islandID, 4);
    engine::Destroy(window_.get());
    window_ = nullptr;
    engine().RunFrame();
    // Cleared so that the check for the other player's window sees only events raised from here
    // on.
    toSelf_.clear();
    auto* other = OpenWindow(Other(8001));
    EXPECT_FALSE(other->previousButton()->activeSelf());
    EXPECT_FALSE(other->nextButton()->activeSelf());
    EXPECT_EQ(other->islandNameText()->text(), "");
    Swipe(engine::SwipeDirection::Left);
    Swipe(engine::SwipeDirection::Up);
    EXPECT_TRUE(toSelf_.empty());
    // The opening announced the uid once, and the swipes added nothing to either list.
    EXPECT_EQ(toFriend_, (std::vector<std::int64_t>{8001}));
}

TEST_F(VisitTest, ClosingRunsTheExitActionAndHidesTheVisitIsland) {
    int entered = 0, left = 0, hides = 0;
    // A named listener, because it has to be removed again before the local counter it captures
    // goes out of scope.
    EventCenter::SignalListener onHide([&hides] { ++hides; });
    EventCenter::AddListener(EventNames::HideFriendIsland, onHide, this);
    CheckIslandInfo info(2);
    info.CheckJumpInfo.showIslandAction = [&entered] { ++entered; };
    info.CheckJumpInfo.closeIslandAction = [&left] { ++left; };
    auto* window = OpenWindow(std::move(info));
    // Gives the entry time to finish; the enter action has run once and the close button is
    // visible before closing is tried.
    engine().RunFor(1);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(window->closeButton()->activeSelf());
    window->CloseWithoutParam();
    engine().RunFor(1);
    EventCenter::RemoveListener(EventNames::HideFriendIsland, onHide);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(VisitTest, AnotherPlayersIslandComesFromThePlanetInfoCall) {
    engine::GameObject* go = engine::GameObject::Create("Visit");
    go->AddComponent<FriendIsland>();
    // Lets the new component start before the event it should answer is raised.
    engine().RunFrame();
    // The explicit 64-bit type matches the listeners of this event, which take the uid as
    // std::int64_t.
    EventCenter::Invoke(EventNames::ToFriendIsland, std::int64_t{30001});
    // Waits for the reply, stopping at the first one and giving up after 300 frames; the assertion
    // below then guards the indexing.
    for (int i = 0; i < 300 && data_.empty(); ++i) engine().RunFrame();
    ASSERT_EQ(data_.size(), 1u);
    EXPECT_EQ(data_[0]->islandId, 2);
    EXPECT_EQ(data_[0]->buildingDataList.size(), 5u);
    EXPECT_EQ(data_[0]->buildingDataList[3].level, 4);
    EXPECT_EQ(data_[0]->PlayerData->Uid, 30001);
    EXPECT_EQ(PlanetCalls(), 1);
    // A refused call announces nothing.
    EventCenter::Invoke(EventNames::ToFriendIsland, std::int64_t{30002});
    engine().RunFor(2);
    // The second call did go out, so the unchanged data count means it was refused and not that it
    // was never sent.
    EXPECT_EQ(PlanetCalls(), 2);
    EXPECT_EQ(data_.size(), 1u);
    EventCenter::Invoke(EventNames::HideFriendIsland);
    engine::Destroy(go);
}

TEST_F(VisitTest, OwnIslandsShowEveryBuildingFinished) {
    engine::GameObject* go = engine::GameObject::Create("Visit");
    auto* visit = go->AddComponent<FriendIsland>();
    auto data = visit->GetSelfIslandData(3);
    EXPECT_EQ(data->islandId, 3);
    // The pointers are equal, so asking for island 4 changes the record returned for island 3. A
    // caller that needs the earlier values must copy them first.
    EXPECT_EQ(data, visit->GetSelfIslandData(4));  // one record, reused
    EXPECT_EQ(data->islandId, 4);
    // The same object as the player's own base data, not a copy, so later changes to it show here
    // too.
    EXPECT_EQ(data->PlayerData, user_->BaseData());
    ASSERT_EQ(data->buildingDataList.size(), 5u);
    for (const auto& b : data->buildingDataList) {
        EXPECT_EQ(b.level, 4);
        EXPECT_FLOAT_EQ(b.hp, 1);
    }
    engine::Destroy(go);
}

}  // namespace
}  // namespace game::map::test
