/*
 * Prepares a player in a union and drives the tree through the devserver. A test publishes tables
 * and sets the server's state before LoadTree, because the activity record starts the loading as
 * soon as it is made.
 */
#include "features/union/target/tests/UnionTargetFixture.h"

namespace game::test {

UnionTargetTest::UnionTargetTest() = default;

UnionTargetTest::~UnionTargetTest() = default;

void UnionTargetTest::SetUp() {
    WheelTest::SetUp();
    UnionData::Instance()->MyData->UnionId = 77;
    UnionData::Instance()->MyData->Level = 2;
    // Stored values outlive a test: a leftover score would change the rise the manager computes
    // from the first reply.
    UserPrefs::DeleteKey(PrefsKeys::UnionTargetScore);
    UserPrefs::DeleteKey(PrefsKeys::UnionTargetOverRank);
    unions_ = managers_->AddComponent<UnionManager>();
    session_ = managers_->AddComponent<UnionTargetSession>();
}

void UnionTargetTest::TearDown() {
    // A logout test destroys the session itself and nulls the pointer. The frame lets the
    // destruction finish while the base fixture still stands.
    if (session_) engine::Destroy(session_);
    engine().RunFrame();
    WheelTest::TearDown();
}

std::shared_ptr<UnionTargetMgr> UnionTargetTest::Mgr() { return UnionTargetMgr::Instance(); }

void UnionTargetTest::PublishTree(const nlohmann::json& levels, const nlohmann::json& rules,
                 const nlohmann::json& base) {
    PublishTables({{"FamilyTreeReward.bytes", levels}, {"FamilyTreeBase.bytes", base}, {"FamilyTreeScore.bytes", rules}});
}

void UnionTargetTest::SetServer(const nlohmann::json& body) { ASSERT_EQ(PostDev("/dev/uniontarget/set", body.dump()), 200); }

void UnionTargetTest::LoadTree(int status, std::int64_t end) {
    ServeRows({RowSpec{.id = "familyTree", .location = "1", .status = status, .endTime = end}});
    Load();
    // A recorded call also ends the wait, so a refused reply cannot hang it; the extra frames give
    // that reply time to be applied.
    RunUntil([&] { return Mgr()->IsDataBack || CallsOf(301000) > 0; });
    Frames(20);
}

void UnionTargetTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame();
}

nlohmann::json UnionTargetTest::TreeCalls() { return nlohmann::json::parse(GetDev("/dev/uniontarget/calls")); }

int UnionTargetTest::CallsOf(int cmd) {
    int n = 0;
    for (const auto& call : TreeCalls()) n += call.value("cmd", 0) == cmd;
    return n;
}

bool UnionTargetTest::TaskDot() const { return unions_->RedController->GetUnionRedByType(UnionRedType::TaskReward); }

}  // namespace game::test
