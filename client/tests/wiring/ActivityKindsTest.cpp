// The union's ("family") and the friends' ("friend") activity rows, made by the factory
// once the game controller has registered their kinds: the union entrance shows once the
// union is unlocked and is marked by any union dot; the friends' entrance is marked by
// an unread private chat.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "assets/IFucUnlock.h"
#include "client/ActivityKinds.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPeers.h"
#include "features/social/tests/FakeSocialChat.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "interface.pb.h"

namespace game::test {
namespace {

// Every id counts as open until a test puts it in locked, so an empty set unlocks everything; the
// second argument is ignored.
class Gate final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view id, bool) override { return !locked.contains(std::string(id)); }
    std::set<std::string> locked;
};

class ActivityKindsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSocialActivityKinds(this);
        // Both services are provided with the fixture as their owner, which is what lets TearDown
        // remove them with one call.
        Services::Provide<IFucUnlock>(gate_, this);
        Services::Provide<ISocialChat>(chat_, this);
    }
    void TearDown() override {
        // The services go before the engine does; left registered, they would carry this test's
        // locks and unread flag into the next one.
        Services::RemoveAllFor(this);
        EngineTest::TearDown();
    }
    // Sets nothing but the id, so the factory has to choose the row's class from that; the other
    // fields keep their protobuf defaults.
    static activity::ActivityDataPtr Make(const std::string& id) {
        pb::ActData row;
        row.set_id(id);
        return activity::ActivityDataFactory::CreateActivityData(row);
    }
    // The fixture keeps its own handles, so a test can change the lock or the unread flag after
    // the services are provided.
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    std::shared_ptr<FakeSocialChat> chat_ = std::make_shared<FakeSocialChat>();
};

TEST_F(ActivityKindsTest, TheUnionRowShowsOnceUnlockedAndIsMarkedByAnyUnionDot) {
    auto row = Make(activity::ActivityName::Union);
    ASSERT_TRUE(std::dynamic_pointer_cast<ActDataUnion>(row));
    EXPECT_FALSE(row->IsShowAble()) << "no union manager yet";
    EXPECT_FALSE(row->IsShowNotice());

    // The row was made before the manager existed and is not made again, so it has to look the
    // manager up when asked rather than at construction.
    auto* unions = engine::GameObject::Create("GameController")->AddComponent<UnionManager>();
    // With "family" in the set IsActOpen("family") is false; clearing the set turns the same call
    // true.
    gate_->locked.insert("family");
    EXPECT_FALSE(row->IsShowAble());
    gate_->locked.clear();
    EXPECT_TRUE(row->IsShowAble());

    EXPECT_FALSE(row->IsShowNotice());
    unions->RedController->Add(UnionRedType::ApplyMessage, true);
    EXPECT_TRUE(row->IsShowNotice());
    unions->RedController->Add(UnionRedType::ApplyMessage, false);
    EXPECT_FALSE(row->IsShowNotice());
}

TEST_F(ActivityKindsTest, TheFriendsRowIsMarkedByAnUnreadChat) {
    auto row = Make(activity::ActivityName::Friend);
    ASSERT_TRUE(std::dynamic_pointer_cast<ActDataFriend>(row));
    EXPECT_FALSE(row->IsShowNotice()) << "no friends' managers yet";
    engine::GameObject::Create("GameController")->AddComponent<FriendMgr>();
    EXPECT_FALSE(row->IsShowNotice());
    // The manager alone does not mark the row: the unread flag is the one thing changed between
    // the two checks.
    chat_->unread = true;
    EXPECT_TRUE(row->IsShowNotice());
}

}  // namespace
}  // namespace game::test
