#include <gmock/gmock.h>

#include <cmath>

#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/novice/tests/NoviceFixture.h"
#include "core/CoroutineProxy.h"
#include "enum.pb.h"
#include "net/HTTP.h"

namespace game::test {

namespace {

// A forced guide other than the tutorial, held until the test ends it.
class OtherForced final : public ForceGuideBase {
public:
    OtherForced() : ForceGuideBase(GuideID::Pet) {}
    // The coroutine waits for the skip event, so the guide stays current for the rest of the test
    // that starts it.
    engine::Routine MainGuide() override { co_await WaitForGuideEventTrue(GuideEvent::SkipGuide); }
};

}  // namespace

class GuideServerNewTest : public NoviceTest {
protected:
    // The base fixture comes first, because the listeners and the service build on it. Both
    // counters are fed by events, so a test sees the end of the tutorial as other code would.
    void SetUp() override {
        NoviceTest::SetUp();
        GuideServerNew::Provide(this);
        EventCenter::AddListener(EventNames::NewbieGuideFinish, [this] { ++finished_; }, this);
        EventCenter::AddListener(EventNames::Logout, [this](pb::LoginType) { ++logouts_; }, this);
    }
    void TearDown() override {
        // Instance() may create the manager, so its existence is checked first. It is destroyed
        // before the base fixture takes down the rest.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        NoviceTest::TearDown();
    }
    GuideServerNew& Server() { return GuideServerNew::Instance(); }
    // A tutorial at `step`: a fresh one (which starts at step 1) moved there and saved.
    void Login(int step) {
        user_->set_GuideStep(step);
        Server().InitData({}, Steps());
        // Step 0 means that no tutorial is running, so there is no state to move or save.
        if (step == 0) return;
        // Has to follow InitData, which begins a fresh tutorial at step 1 whatever the player's
        // step was.
        NoviceGuideMgr::Instance().set_Guide(step);
        NoviceGuideMgr::Instance().SaveToLocal();
    }
    // The 3700600 calls that reached the server's handler, and the rpc requests sent.
    std::vector<int> Reported() {
        const Json novice = Json::parse(GetDev("/dev/guide/novice"));
        return novice["steps"].get<std::vector<int>>();
    }
    // Arrival times of the requests at the devserver, for checking both the number of attempts and
    // the waits between them.
    std::vector<double> RpcTimes() {
        std::vector<double> out;
        for (const devserver::Request& r : server_->Requests("POST", api_->Root() + "gateway/rpc")) out.push_back(r.receivedAt);
        return out;
    }
    int finished_ = 0;
    int logouts_ = 0;
};

TEST_F(GuideServerNewTest, WhichCommandsAreAnsweredLocally) {
    // Step 0: nothing, whatever the command set.
    Login(0);
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_SLOT_PLAY_REQ));
    Login(4);
    for (std::int32_t cmd : {pb::CMD_SLOT_PLAY_REQ, pb::CMD_SLOT_FIRE_REQ, pb::CMD_SLOT_STEAL_REQ,
                             pb::CMD_PLANET_OPERATION_REQ})
        EXPECT_TRUE(Server().IsGuideRequest(cmd)) << cmd;
    // The progress report itself must reach the server, or no step would be recorded there.
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_NEW_USER_GUIDE_PROCESS_REQ));
    EXPECT_FALSE(Server().IsGuideRequest(370010));

    // During another forced guide raids and attacks go to the server; spins and builds stay.
    GuideMgr::Instance().StartGuide(GuideBase::Make<OtherForced>());
    // Gives the guide a few frames to start; the check after it makes sure that it is really the
    // current one.
    engine().RunFrames(3);
    ASSERT_TRUE(GuideMgr::Instance().IsNotNoviceGuideing());
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_SLOT_STEAL_REQ));
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_SLOT_FIRE_REQ));
    EXPECT_TRUE(Server().IsGuideRequest(pb::CMD_SLOT_PLAY_REQ));
    EXPECT_TRUE(Server().IsGuideRequest(pb::CMD_PLANET_OPERATION_REQ));

    // Step 0 ends the local answers even for builds, which the other guide had left on the device.
    user_->set_GuideStep(0);
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_PLANET_OPERATION_REQ));
}

TEST_F(GuideServerNewTest, ASpinIsAnsweredOnTheDeviceThroughTheRequestLayer) {
    Login(4);
    slot::BetData::SetMultiple(3);
    pb::SlotPlayRpcReq req;
    auto operation = HTTP::SubmitProto(pb::CMD_SLOT_PLAY_REQ, req, true);
    Finish(*operation);
    const auto* rsp = operation->GetProtoData<pb::SlotPlayRpcRsp>();
    ASSERT_TRUE(rsp);
    EXPECT_EQ(rsp->result().total(), 150);
    // The reply came through the normal request call, yet the devserver received nothing. The
    // total is the scripted 50 times the bet of 3.
    EXPECT_TRUE(RpcTimes().empty());
    EXPECT_EQ(Logged("guide: 4, Cmd:"), 1);
}

TEST_F(GuideServerNewTest, StepChangedReportsThenAdvancesAndSaves) {
    Login(1);
    std::vector<int> seen;
    // The listener reads the player's step at the moment of the event, so the values 2 and 3
    // expected below prove that the step moves on before the event is sent.
    EventCenter::AddListener(EventNames::GuideStepChanged, [&](std::int32_t) { seen.push_back(user_->GuideStep()); },
                             this);
    Server().StepChanged();
    // The report captured step 1 before the step moved on; the state is saved at once.
    EXPECT_EQ(user_->GuideStep(), 2);
    EXPECT_EQ(Saved()["guide"], 2);
    Server().StepChanged();
    RunUntil([&] { return Reported().size() == 2; });
    // The two reports go out side by side: the server may take either first.
    EXPECT_THAT(Reported(), ::testing::UnorderedElementsAre(1, 2));
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(finished_, 0);
}

TEST_F(GuideServerNewTest, TheFinalReportCarriesTheProfileAndFinishes) {
    // The devserver compares the reported profile with "expect". The values are those of the
    // starting state: levels 3 and 2 make 5 stars, and unbuilt places count as level 0.
    ASSERT_EQ(PostDev("/dev/guide/novice", R"({"final": 13, "rewards": [{"type": "money", "num": 500}],
        "expect": {"Money": 1000, "Tili": 20, "Shield": 0, "Star": 5, "Buildings": [3, 2, 0, 0, 0]}})"), 200);
    Login(13);
    Server().StepChanged();
    EXPECT_EQ(user_->GuideStep(), 13);  // not before the server accepts
    EXPECT_TRUE(Server().IsReporting());
    // Input is off while the final report is under way and must come back afterwards, whether the
    // server accepts or refuses.
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value());
    RunUntil([&] { return finished_ == 1; });
    EXPECT_EQ(user_->GuideStep(), 0);
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
    ASSERT_TRUE(Server().GuideRewardData);
    EXPECT_EQ(Server().GuideRewardData->reward(0).num(), 500);
    const Json novice = Json::parse(GetDev("/dev/guide/novice"));
    EXPECT_EQ(novice["matched"], true);
    // Once the server has accepted, the local copy is deleted so that the next login does not
    // resume a finished tutorial.
    EXPECT_FALSE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
    EXPECT_TRUE(GameStateMgr::Instance()->UIIslandVisible().GetChannelValue(GameStateChannel::Guide));
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_SLOT_PLAY_REQ));
}

TEST_F(GuideServerNewTest, TheFinalReportRetriesOnItsScheduleWhileNoReplyComes) {
    Login(13);
    ASSERT_EQ(PostDev("/dev/guide/novice", R"({"drop": 12})"), 200);  // twelve attempts
    Server().StepChanged();
    // The twelve waits add up to about 52.6 seconds, so this call is given its own large limit.
    RunUntil([&] { return finished_ == 1; }, 20000);
    // One request per attempt: a dropped reply may have been read, so the request layer
    // does not send it again.
    const std::vector<double> times = RpcTimes();
    // Twelve dropped attempts and the one that gets through. The loop below reads times[i + 1], so
    // a shorter list has to stop the test here.
    ASSERT_EQ(times.size(), 13u);
    std::vector<double> expected;
    double delay = 1;
    for (int i = 0; i < 12; ++i) {
        // The wait is stored before it grows, so the series runs 1, 1.25, 1.5625 and so on. The
        // eleventh is about 9.31, and the twelfth would be 11.64 but is held at 10.
        expected.push_back(delay);
        delay = std::min(delay * 1.25, 10.0);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const double waited = times[i + 1] - times[i];
        EXPECT_NEAR(waited, expected[i], 0.1);
    }
    // Makes sure that twelve attempts are enough to reach the upper limit; with fewer, the cap
    // would go untested.
    EXPECT_NEAR(expected.back(), 10.0, 1e-9);
    // The request layer's own tip for each of the twelve failures, and the report's from
    // the sixth failure on (6 to 12).
    EXPECT_EQ(tips_.Count("bad network"), 12 + 7);
    EXPECT_EQ(user_->GuideStep(), 0);
}

TEST_F(GuideServerNewTest, ARefusedFinalReportStopsAndReturnsToTheLogin) {
    Login(13);
    NoviceGuideMgr::Instance().SaveToLocal();
    // Up to three refusals are prepared, so a wrong retry would be refused and recorded too, and
    // the count below would rise above 1.
    ASSERT_EQ(PostDev("/dev/guide/novice", R"({"refuse": 9, "times": 3})"), 200);
    Server().StepChanged();
    RunUntil([&] { return logouts_ == 1; });
    // Leaves further frames in which a retry could show up.
    engine().RunFrames(300);
    EXPECT_EQ(Reported().size(), 1u);  // no retry after a refusal
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(Logged("The final tutorial report was refused: 9"), 1);
    // Unlike an ordinary logout, which deletes the saved state, the one after a refusal has to
    // keep it.
    EXPECT_TRUE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));  // the next login resumes
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
    EXPECT_FALSE(Server().IsGuideRequest(pb::CMD_SLOT_PLAY_REQ));
}

TEST_F(GuideServerNewTest, AnEndStateOtherThanTheScriptsIsRefused) {
    // The devserver bounds the reported profile by the script's end state.
    ASSERT_EQ(PostDev("/dev/guide/novice", R"({"final": 13, "expect": {"Money": 999999}})"), 200);
    Login(13);
    Server().StepChanged();
    RunUntil([&] { return logouts_ == 1; });
    // The player holds 1000 coins where the devserver expects 999999, so the profile does not
    // match. The refusal then takes the same way back to the login as any other.
    EXPECT_EQ(Json::parse(GetDev("/dev/guide/novice"))["matched"], false);
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(Logged("The final tutorial report was refused: 3700601"), 1);
}

TEST_F(GuideServerNewTest, SkipReportsNothingAndKeepsTheCoins) {
    Login(5);
    // The shield count is held both in the saved document and on the live island, so the test sets
    // both.
    Local().LocalData["shield"] = 2;
    user_->Money()->set_Value(1700);
    island_->shield = 2;
    int shieldEvents = 0;
    EventCenter::AddListener(EventNames::ShieldAttacked, [&] { ++shieldEvents; }, this);
    CoroutineProxy::Start(Server().SkipGuide());
    // Half a second in, the energy is already gone but the step is still 5: the state changes
    // first, and the tutorial ends later in the coroutine.
    engine().RunFor(0.5);
    EXPECT_EQ(Energy(), 0);
    EXPECT_EQ(user_->GuideStep(), 5);
    RunUntil([&] { return user_->GuideStep() == 0; });
    EXPECT_EQ(Coins(), 1700);
    EXPECT_EQ(Saved()["money"], 1700);
    EXPECT_EQ(Saved()["tili"], 0);
    // One of the two shields is lost, and the single event announces it.
    EXPECT_EQ(Saved()["shield"], 1);
    EXPECT_EQ(shieldEvents, 1);
    // Lets more frames pass, so that a late report or finish event would still be caught.
    engine().RunFrames(60);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(finished_, 0);

    // Without a shield nothing is lost and no event comes.
    NoviceGuideMgr::Reset();
    // The skipped run left its state in the preferences. Without this line Login would resume from
    // it instead of starting fresh.
    UserPrefs::DeleteKey(UserPrefsKeys::NewbieGuide);
    Login(5);
    island_->shield = 0;
    // Calls the state change directly, without the coroutine's waits. The event count stays at the
    // 1 from the first half.
    NoviceGuideMgr::Instance().SetSkipGuideData();
    EXPECT_EQ(Local().LocalData["shield"], 0);
    EXPECT_EQ(shieldEvents, 1);
}

TEST_F(GuideServerNewTest, TheSpinButtonsPermission) {
    Login(4);
    // The slot code reaches the tutorial through this interface, so the test asks for the service
    // rather than the class.
    slot::ISlotTutorial& tutorial = Services::Get<slot::ISlotTutorial>();
    EXPECT_TRUE(tutorial.IsInNoviceGuide());
    EXPECT_TRUE(tutorial.CanPlayWheel());
    tutorial.ForbidNextSpin();
    EXPECT_FALSE(tutorial.CanPlayWheel());
    EXPECT_TRUE(Services::Has<IGuideServer>());
}

TEST_F(GuideServerNewTest, LogoutForgetsTheTutorialAndItsState) {
    Login(3);
    NoviceGuideMgr::Instance().SaveToLocal();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // HasInstance is asked first so that the check itself does not create a new manager.
    EXPECT_FALSE(NoviceGuideMgr::HasInstance() && NoviceGuideMgr::Instance().IsReady());
    EXPECT_FALSE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
}

}  // namespace game::test
