#pragma once
// Recruitment against the devserver on the virtual clock: the events' fixture with the
// manager on the game controller, the cards posted to the devserver (the fixture file's
// four empty cards by default), the event listed and its cards read.

#include <nlohmann/json.hpp>

#include "features/events/common/tests/EventFixture.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "net/PushDispatch.h"

namespace game::test {

// Four empty cards, one per role, with rates 5, 10, 8 and 3.
inline nlohmann::json RecruitCards(nlohmann::json cards = nullptr) {
    if (cards.is_null())
        cards = {{{"type", 1}, {"fUid", 0}, {"status", 0}, {"value", 5}},
                 {{"type", 2}, {"fUid", 0}, {"status", 0}, {"value", 10}},
                 {{"type", 3}, {"fUid", 0}, {"status", 0}, {"value", 8}},
                 {{"type", 4}, {"fUid", 0}, {"status", 0}, {"value", 3}}};
    return {{"activeStar", 30},
            {"data", std::move(cards)},
            {"push", {{"fUid", 1001}, {"type", 2}, {"isBack", 0}, {"fbpic", ""}, {"name", "Ada"}, {"star", 121}}}};
}

class RecruitmentTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    RecruitmentTest();
    ~RecruitmentTest() override;
    void SetUp() override;

    void StartRecruitment(const nlohmann::json& cards = RecruitCards());
    void Push(const nlohmann::json& frame);
    nlohmann::json DevCards();

    recruitment::RecruitmentMgr* recruit_ = nullptr;
};

}  // namespace game::test
