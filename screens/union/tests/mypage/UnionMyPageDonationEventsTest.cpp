// The my-union tab asks the donation events for their data when an event is listed and
// its data has never come: the slingshot game's detail, quietly, the puzzle's, the
// orders' and the mining's; the donation rows count from them.

#include "screens/union/tests/mypage/UnionMyPageFixture.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "screens/union/ISlingshotData.h"
#include "core/URLs.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "interface.pb.h"

namespace game::test {
namespace {

class CountingSlingshot final : public ISlingshotData {
public:
    bool dataBack = false;
    int requests = 0;
    bool IsDataBack() override { return dataBack; }
    void RequestData() override { ++requests; }
};

TEST_F(UnionMyPageTest, ThePageAsksTheSlingshotsDetailOnlyWhileListedAndMissing) {
    LevelTable(2400);
    Login(1002, 2);
    auto* centre = managers_->AddComponent<activity::ActivityCenterMgr>();
    CountingSlingshot slingshot;
    // The stub is also the key it is registered under, which lets RemoveAllFor take it out at the
    // end. It lives on this test's stack, so the registration must not outlast the test.
    Services::Provide<ISlingshotData>(slingshot, &slingshot);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* what;
        bool listed;
        bool dataBack;
        int requests;
    };
    // The order matters: an event once inserted stays in the centre, so the unlisted case has to
    // run first.
    for (const Case& c : std::vector<Case>{{"not listed", false, false, 0},
                                           {"listed, no detail yet", true, false, 1},
                                           {"listed, detail held", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        if (c.listed) {
            pb::ActData row;
            row.set_id("slingshot");
            row.set_location("1");
            row.set_status(pb::ActivityStatusActive);
            row.set_starttime(-60);
            row.set_endtime(3600);
            centre->InsertAct(activity::ActivityDataFactory::CreateActivityData(row));
        }
        slingshot.dataBack = c.dataBack;
        // Cleared before each showing, so the expected number belongs to that case alone.
        slingshot.requests = 0;
        page->Show();
        Frames(2);
        EXPECT_EQ(slingshot.requests, c.requests);
        page->Hide();
    }
    Services::RemoveAllFor(&slingshot);
}

void List(activity::ActivityCenterMgr& centre, const char* id) {
    pb::ActData row;
    row.set_id(id);
    row.set_location("1");
    row.set_status(pb::ActivityStatusActive);
    row.set_starttime(-60);
    row.set_endtime(3600);
    centre.InsertAct(activity::ActivityDataFactory::CreateActivityData(row));
}

TEST_F(UnionMyPageTest, ThePageAsksThePuzzleTheOrdersAndTheMiningForTheirDataOnlyWhileListed) {
    LevelTable(2400);
    Login(1002, 2);
    auto* centre = managers_->AddComponent<activity::ActivityCenterMgr>();
    auto* orders = managers_->AddComponent<ordermission::IndentMissionMgr>();
    auto* mine = managers_->AddComponent<mining::MinecraftMgr>();
    int mineCalls = 0;
    // The mining request is a game call and is counted in this handler, while the other two are
    // counted by their URL. The empty reply leaves the mining data still missing.
    api_->HandleRpc(mining::MinecraftMgr::InfoCommand, [&mineCalls](const devserver::GameCall&) {
        ++mineCalls;
        return std::string();
    });
    // The puzzle's data hangs on a static pointer, so the test gives it a fresh record here and
    // clears it at the end for the tests that follow.
    puzzle::PuzzleBoard::Data = std::make_shared<puzzle::PuzzleData>();
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    // Not listed: nothing is asked.
    page->Show();
    Frames(30);
    page->Hide();
    EXPECT_EQ(CallsOf(URLs::GetPuzzleInfo), 0u);
    EXPECT_EQ(CallsOf(URLs::IndentMissionData), 0u);
    EXPECT_EQ(mineCalls, 0);
    for (const char* id : {"pic", "fruit", "minecraft"}) List(*centre, id);
    page->Show();
    RunUntil([&] { return CallsOf(URLs::GetPuzzleInfo) == 1 && CallsOf(URLs::IndentMissionData) == 1 && mineCalls == 1; });
    page->Hide();
    // Data held: asked no more.
    puzzle::PuzzleBoard::Data->IsDataBack = true;
    orders->IsDataBack = true;
    mine->IsDataBack = true;
    page->Show();
    Frames(30);
    page->Hide();
    EXPECT_EQ(CallsOf(URLs::GetPuzzleInfo), 1u);
    EXPECT_EQ(CallsOf(URLs::IndentMissionData), 1u);
    EXPECT_EQ(mineCalls, 1);
    puzzle::PuzzleBoard::Data.reset();
}

}  // namespace
}  // namespace game::test
