// The version check against the devserver: attempts, time-outs and host order of the
// fail-over, what a good reply sets, the version comparison, and the warm-up request.

#include "client/tests/login/LoginFixture.h"
#include "interface.pb.h"

namespace game::test {
namespace {

class UpdateCheckTest : public LoginTest {
protected:
    void Boot(int hosts) {
        PackContent();
        StartServer(hosts);
        StartScene::RegisterStartup();
        CoroutineProxy::StartWithoutStop(Global::Assets().PreloadOnStartup());
        RunUntil([] { return Global::Assets().IsPreloaded(); });
    }

    // Runs one version check to its end; the version info it handed back.
    std::optional<VersionInfoOfUpdate> Check() {
        bool answered = false;
        std::optional<VersionInfoOfUpdate> result;
        auto routine = GameUpdateController::Instance().SendCheckUpdateRequest(
            [&](const std::optional<VersionInfoOfUpdate>& info) {
                answered = true;
                result = info;
            });
        CoroutineProxy::StartWithoutStop(std::move(routine));
        RunUntil([&] { return answered; }, 6000);
        return result;
    }

    // The host of every send of the check, as the client logged it (a dropped request may
    // never reach the server's record).
    std::vector<int> SentTo() const {
        std::vector<int> fronts;
        const std::string marker = "Send request, url=https://";
        for (const auto& line : lines_->Snapshot()) {
            auto at = line.find(marker);
            if (at == std::string::npos || line.find("account/check") == std::string::npos) continue;
            const std::string host = line.substr(at + marker.size(), line.find('/', at + marker.size()) - at - marker.size());
            int front = -1;
            for (std::size_t i = 0; i < fronts_.size(); ++i)
                if (HostOf(static_cast<int>(i)) == host) front = static_cast<int>(i);
            fronts.push_back(front);
        }
        return fronts;
    }

    // Seconds between the attempts, as the client started them.
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        auto times = FunnelTimes("3_CheckUpdateV2");
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }
};

// The request layer sends every attempt twice (its own one retry), each send timing out
// after the attempt's time-out: attempt i lasts twice its time-out.
TEST_F(UpdateCheckTest, OneHostTriesTwiceWithFourAndFiveSecondsThenGivesUp) {
    Boot(1);
    check_->Hold(-1);
    EXPECT_FALSE(Check().has_value());
    EXPECT_EQ(SentTo(), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_EQ(Gaps().size(), 1u);
    EXPECT_NEAR(Gaps()[0], 2 * 4, 0.05);
    EXPECT_FALSE(GameUpdateController::Instance().IsCheckUpdateSuccess);
    // The index moved once and stands on the only host again.
    EXPECT_EQ(ServerHostConfig::PlatformServer().currentHostIndex(), 0);
    EXPECT_EQ(LoginReporter::Instance().GetStepCostTime(LoginStep::CheckUpdate), 0);
}

TEST_F(UpdateCheckTest, ThreeHostsAreTriedInOrderWithGrowingTimeouts) {
    Boot(3);
    check_->Hold(-1);
    EXPECT_FALSE(Check().has_value());
    EXPECT_EQ(SentTo(), (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2}));
    auto gaps = Gaps();
    const std::vector<double> expected{2 * 4, 2 * 5, 2 * 6};
    ASSERT_EQ(gaps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << i;
    // Three moves over three hosts: back on the first, and the base address with it.
    EXPECT_EQ(ServerHostConfig::PlatformServer().currentHostIndex(), 0);
    EXPECT_NE(Global::CgiBaseUrl.find(HostOf(0)), std::string::npos);
}

TEST_F(UpdateCheckTest, AFailedCodeMovesOnAndTheNextHostsGoodReplyIsTaken) {
    Boot(3);
    check_->FailWithCode(500, 2);
    check_->OfferUpdate("1.3.0");
    auto info = Check();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->isNeedUpdate);
    EXPECT_FALSE(info->isForce);
    EXPECT_EQ(info->version, "1.3.0");
    EXPECT_EQ(SentTo(), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(GameUpdateController::Instance().IsCheckUpdateSuccess);
    EXPECT_NE(Global::CgiBaseUrl.find(HostOf(1)), std::string::npos);
}

TEST_F(UpdateCheckTest, AGoodReplySetsTheSwitchesAndAddresses) {
    Boot(1);
    auto options = devserver::AccountCheck::Options{};
    options.commentUrl = "https://rate.example/app";
    options.showFbTili = true;
    options.fbTili = 50;
    options.useSymCrypt = true;
    options.isReview = true;
    options.cdnRoot = "https://cdn.example/";
    check_->SetOptions(options);
    ASSERT_TRUE(Check().has_value());
    EXPECT_EQ(Global::CommentUrl, "https://rate.example/app");
    EXPECT_TRUE(Global::ShowFbRewardTips);
    EXPECT_EQ(Global::FbRewardTipsOnLoginButton, 50);
    EXPECT_TRUE(Global::IsAppVerify);
    EXPECT_TRUE(NetSettings::IsEnableSymCrypt);
    EXPECT_GT(LoginReporter::Instance().GetStepCostTime(LoginStep::CheckUpdate), -1);
}

TEST_F(UpdateCheckTest, TheWarmUpSendsOneShortRequestAndReportsNothing) {
    Boot(1);
    check_->Hold(-1);
    GameUpdateController::Instance().StartUpdateService();
    for (int i = 0; i < 600; ++i) engine().RunFrame();
    // One attempt, and the request layer's one retry.
    EXPECT_GE(Checks().size(), 1u);
    EXPECT_LE(Checks().size(), 2u);
    EXPECT_TRUE(FunnelTimes("3_CheckUpdateV2").empty());
    EXPECT_FALSE(GameUpdateController::Instance().IsCheckUpdateSuccess);
    EXPECT_EQ(ServerHostConfig::PlatformServer().currentHostIndex(), 0);
}

struct VersionCase {
    const char* name;
    const char* running;
    const char* newest;
    const char* minimum;
    bool needUpdate;
    bool forced;
};

class VersionCompareTest : public LoginTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCompareTest, ComparesVersionCodes) {
    const VersionCase& c = GetParam();
    engine::Application::set_version(c.running);
    Global::ResetToDefaults();
    pb::AccountCheckRsp rsp;
    rsp.set_version(c.newest);
    rsp.set_miniversion(c.minimum);
    const VersionInfoOfUpdate info = GameUpdateController::ParseCheckUpdateData(rsp);
    EXPECT_EQ(info.isNeedUpdate, c.needUpdate);
    EXPECT_EQ(info.isForce, c.forced);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCompareTest,
    ::testing::Values(VersionCase{"SecondNumberWeighsTenThousand", "1.9.9", "1.10.0", "1.0.0", true, false},
                      VersionCase{"EqualNewestNeedsNothing", "1.2.0", "1.2.0", "1.0.0", false, false},
                      VersionCase{"EqualMinimumIsNotForced", "1.2.0", "1.3.0", "1.2.0", true, false},
                      VersionCase{"BelowMinimumIsForced", "1.2.0", "1.3.0", "1.2.1", true, true},
                      VersionCase{"ShortReplyVersionNeverAsks", "1.2.0", "2.0", "1.0", false, false},
                      VersionCase{"ShortRunningVersionAlwaysAsks", "1.2", "0.0.1", "0.0.0", true, false},
                      VersionCase{"FourPartsCount", "1.2.3.4", "1.2.3.5", "1.2.3.4", true, false}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
