// The notice board against the devserver on loopback: the change log reply, the
// description lines, the picture addresses and the three automatic openings per server
// day.

#include <gtest/gtest.h>

#include "core/UserPrefs.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/tests/ActivityFixture.h"

namespace game::test {
namespace {

using activity::NoticeBoardData;
using activity::NoticeBoardMgr;

// Adds the board to the same managers object as the activity registry, so both answer from one
// devserver and one virtual clock, and a test can look at the board and at its entrance row
// together.
class NoticeBoardTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        board_ = managers_->AddComponent<NoticeBoardMgr>();
    }
    // Returns once the callback has fired, whatever its result: the flag is dropped, so a test
    // that cares about success has to start the request itself.
    void Fetch() {
        bool done = false;
        board_->StartRoutine(board_->RequestNoticeBoardData(false, [&](bool) { done = true; }));
        RunUntil([&] { return done; });
    }
    // One automatic opening attempt; whether it counted.
    bool AutoOpen() {
        // The day's stored count is read before and after the routine. Only a rise of exactly one
        // counts as an opening, so an attempt that ends without a window gives false.
        const int before = NoticeBoardMgr::GetShowTimesToday(NoticeBoardMgr::PrefKey_NoticeBoard);
        engine::RoutineHandle open = board_->StartRoutine(board_->AutoOpenWin());
        RunUntil([&] { return !open.IsRunning(); });
        return NoticeBoardMgr::GetShowTimesToday(NoticeBoardMgr::PrefKey_NoticeBoard) == before + 1;
    }
    NoticeBoardMgr* board_ = nullptr;
};

// In the raw string \n stays a JSON escape, so the first description decodes to three lines:
// "first", " /n" and "second".
constexpr const char* kTwoNotices = R"({"ret": 0, "changeLog": [{"Notice": [
    {"title": "Spring", "subTitle": "s", "startTime": 1772704800, "image": "spring.JPG",
     "desc": "first\n /n\nsecond"},
    {"title": "Plain", "desc": ""}]}]})";

TEST_F(NoticeBoardTest, NoticesComeInServerOrderWithTheirLines) {
    ASSERT_EQ(PostDev("/dev/activity/changeLog", kTwoNotices), 200);
    EXPECT_FALSE(board_->IsShowIcon());
    Fetch();
    ASSERT_EQ(board_->noticeBoardDataList.size(), 2u);
    const NoticeBoardData& first = board_->noticeBoardDataList[0];
    EXPECT_EQ(first.Title, "Spring");
    // The middle line " /n" is dropped.
    EXPECT_EQ(first.descList, (std::vector<std::string>{"first", "second"}));
    // An empty description still gives one line, the empty string, not an empty list.
    EXPECT_EQ(board_->noticeBoardDataList[1].descList, std::vector<std::string>{""});
    EXPECT_TRUE(board_->IsShowIcon());
}

TEST_F(NoticeBoardTest, AnEmptyChangeLogIsAFailureThatKeepsTheOldNotices) {
    ASSERT_EQ(PostDev("/dev/activity/changeLog", kTwoNotices), 200);
    Fetch();
    // The reply has ret 0, so it is the empty array alone that makes the request report false.
    ASSERT_EQ(PostDev("/dev/activity/changeLog", R"({"ret": 0, "changeLog": []})"), 200);
    bool result = true;
    bool done = false;
    board_->StartRoutine(board_->RequestNoticeBoardData(false, [&](bool ok) {
        result = ok;
        done = true;
    }));
    RunUntil([&] { return done; });
    EXPECT_FALSE(result);
    EXPECT_EQ(board_->noticeBoardDataList.size(), 2u);
}

TEST_F(NoticeBoardTest, PictureNamesWithAnImageEndingAreFetchedDirectly) {
    // Built by hand, without the server. The ending is matched whatever its case, and the name
    // goes into the address with its case unchanged.
    const NoticeBoardData jpg("t", "", "", "Spring.JPG", {});
    EXPECT_NE(jpg.InsetUrl().find("img/changeLog/Spring.JPG"), std::string::npos);
    const NoticeBoardData keyed("t", "", "", "NoticeKey", {});
    EXPECT_EQ(keyed.InsetUrl(), "") << "a key the localised table lacks gives no address";
}

TEST_F(NoticeBoardTest, OpensByItselfThreeTimesAServerDay) {
    ASSERT_EQ(PostDev("/dev/activity/changeLog", kTwoNotices), 200);
    Fetch();
    EXPECT_TRUE(AutoOpen());
    EXPECT_TRUE(AutoOpen());
    EXPECT_TRUE(AutoOpen());
    EXPECT_FALSE(AutoOpen());
    // Moves exactly onto the next day's refresh, whatever the hour at which the test began.
    Advance(NewDays::timeStampRefresh() - NewDays::LocalTimeStamp());
    EXPECT_TRUE(AutoOpen()) << "the next server day counts from 0";
}

TEST_F(NoticeBoardTest, WithoutNoticesNothingOpensAndTheEntranceHides) {
    // Nothing was posted here, yet the data counts as back: an answer without notices is still an
    // answer.
    Fetch();
    EXPECT_TRUE(board_->IsNoticeDataBack());
    EXPECT_FALSE(AutoOpen());
    ServeRows({{.id = "changeLog", .location = "2", .needShowRemainTime = 0}});
    Load();
    EXPECT_FALSE(mgr_->IsActivityShow("changeLog"));
}

}  // namespace
}  // namespace game::test
