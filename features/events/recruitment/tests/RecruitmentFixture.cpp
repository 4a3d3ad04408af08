/*
 * Puts the manager on top of the events' fixture, then lets tests seed cards, deliver pushes and
 * read what the devserver holds.
 */
#include "features/events/recruitment/tests/RecruitmentFixture.h"

namespace game::test {

RecruitmentTest::RecruitmentTest() = default;

RecruitmentTest::~RecruitmentTest() = default;

void RecruitmentTest::SetUp() {
    EventTest::SetUp();
    recruit_ = managers_->AddComponent<recruitment::RecruitmentMgr>();
}

void RecruitmentTest::StartRecruitment(const nlohmann::json& cards) {
    // The cards must stand on the devserver before the event is listed, because listing it is what
    // leads the manager to read them.
    ASSERT_EQ(PostDev("/dev/recruitment/state", cards.dump()), 200);
    ListEvent("recruitment", 63, 3600, "5");
    RunUntil([&] { return recruit_->IsDataBack(); });
}

void RecruitmentTest::Push(const nlohmann::json& frame) {
    nlohmann::json full = frame;
    full["msgType"] = "recruitment";
    PushDispatch::Dispatch(Json::parse(full.dump()));
}

nlohmann::json RecruitmentTest::DevCards() { return nlohmann::json::parse(GetDev("/dev/recruitment/state"))["data"]; }

}  // namespace game::test
