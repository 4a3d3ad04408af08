// The my-union tab asks the slingshot game for its detail, quietly, when the game is
// listed and its detail has never come: the pictures' donation rows count from it.

#include "screens/union/tests/mypage/UnionMyPageFixture.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "screens/union/ISlingshotData.h"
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
    Services::Provide<ISlingshotData>(slingshot, &slingshot);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* what;
        bool listed;
        bool dataBack;
        int requests;
    };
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
        slingshot.requests = 0;
        page->Show();
        Frames(2);
        EXPECT_EQ(slingshot.requests, c.requests);
        page->Hide();
    }
    Services::RemoveAllFor(&slingshot);
}

}  // namespace
}  // namespace game::test
