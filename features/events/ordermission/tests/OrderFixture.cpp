/*
 * Sets up the trade hub and the order manager for tests and drives them through the devserver.
 * StartOrders has to come first, as it posts the state that the first list request then reads;
 * Claim, StatusOf and Calls look at what follows.
 */
#include "features/events/ordermission/tests/OrderFixture.h"

namespace game::test {

OrderTest::OrderTest() = default;
OrderTest::~OrderTest() = default;

void OrderTest::SetUp() {
    EventTest::SetUp();
    Services::Provide<ILoadingCover>(cover_, this);
    hub_ = managers_->AddComponent<TradeSystemMgr>();
    mgr_ = managers_->AddComponent<ordermission::IndentMissionMgr>();
}

void OrderTest::StartOrders(const nlohmann::json& state) {
    ASSERT_EQ(PostDev("/dev/fruit/state", state.dump()), 200);
    ListEvent("fruit", 82);
    Run(mgr_->RequestData(false));
    ASSERT_TRUE(mgr_->IsDataBack);
}

int OrderTest::Calls(const std::string& path) {
    int n = 0;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/fruit/calls"))) n += call.value("path", "") == path;
    return n;
}

int OrderTest::Claim(int id) {
    // The callback writes to this local, so the wait must outlast it; ten more frames then let
    // follow-up work proceed.
    int answer = -1;
    mgr_->RequestMissionReward(mgr_->GetDataById(id), [&answer](bool ok) { answer = ok ? 1 : 0; });
    RunUntil([&] { return answer >= 0; });
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    return answer;
}

ordermission::IndentMissionData::Status OrderTest::StatusOf(int id) { return mgr_->GetDataById(id).MissionStatus; }

}  // namespace game::test
