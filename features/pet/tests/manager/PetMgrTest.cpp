// The pet manager against the devserver on the virtual clock: the list and its retries,
// placeholders while a load runs, the carry slots, single refreshes, feeding with the
// server's refusals, free hearts, experience gains, offline level-ups, trial cards and
// the push client's attack experience.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/pet/PetMgr.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDetailData.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "net/WebRequest.h"
#include "net/WebSocketClient.h"
#include "net/tests/NetFixture.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "state/tests/IdleCamera.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::pet::test {
namespace {

using game::test::NetTest;

// Stands in for the player's guidance with fixed answers: no guide runs, and "pet" is the one
// activity reported open. With another activity id IsActOpen answers false, so a test that needs a
// second activity must widen that comparison.
class FakeGuide final : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return false; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 1; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    bool IsActOpen(std::string_view id, bool) override { return id == "pet"; }
};

// Reports the page the player is on. Only the onWheel flag changes during a test; CurrentPageIndex
// answers Wheel whatever the flag says. Tests that count queued tasks rely on the flag starting
// false, because AtPlay is what lets the task manager work through its queue.
class WheelPage final : public INavigation {
public:
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool onWheel = false;
};

// Whole seconds from the client's own clock; the division drops the milliseconds. Trial end times
// are built from it, so a trial made with Now() + 600 is measured against the clock that the
// manager under test reads.
std::int64_t Now() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Builds a server-side pet with an upper level of 5 and no trial card or upgrade info. Pet(1, 1,
// 5) is therefore a pet at its maximum level, and Pet(4, 2, 5, 5, 5) one at its maximum level with
// full mana. Tests add upgrade info or a trial end themselves, which keeps the plain item free of
// level-up side effects.
pb::PetItem Pet(int id, int sort, int lv = 1, int mp = 0, int maxMp = 5) {
    pb::PetItem item;
    item.set_id(id);
    item.set_sort(sort);
    item.set_ispet(true);
    item.set_istype(true);
    item.set_type("fire");
    item.set_lv(lv);
    item.set_petmaxlv(5);
    item.set_mp(mp);
    item.set_maxmp(maxMp);
    item.set_sp(3);
    item.set_time(600);
    item.set_recovertime(1200);
    return item;
}

class PetMgrTest : public NetTest {
protected:
    // Order matters here: the services are emptied before the base fixture starts, the player
    // signs in, and the user data, devserver features, guide, page and texts are in place before
    // the manager components are created. A component that looks any of them up while it is being
    // added then finds the test's version.
    void SetUp() override {
        Services::ResetForTests();
        NetTest::SetUp();
        SignIn(700);
        savedUser_ = Global::userData;
        // The manager reads the wallet through the global, so it is pointed at the fixture's user.
        // The former value is kept and put back in TearDown; otherwise a later test would see this
        // user's hearts and experience.
        Global::userData = user_;
        user_->Heart()->set_Value(5);
        user_->PetExp()->set_Value(500);
        // Kept in a member instead of a local, so that what RegisterFeatures is given lives for
        // the whole test and not just for SetUp.
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<INavigation>(wheel_, this);
        // Short texts replace the real ones, and the tests compare the collected tips with these
        // exact strings. Changing a text here means changing the expectations too. The "{0}" is
        // filled with the hours of a trial card.
        texts_["UI.Pet.Detail.FullEnergy"] = "full of energy";
        texts_["UI.Pet.Detail.FullExp"] = "no more experience";
        texts_["UIGainPetTrailCard.RealTime"] = "{0} h";
        texts_["E.EPetFeedHeartLess"] = "no hearts";
        texts_["E.EPetExperienceCanotFeed"] = "trial pets cannot be fed";
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        tasks_ = managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<PetMgr>();
        EventCenter::AddListener("UpdateNoticeNum", EventCenter::Listener(this, &PetMgrTest::OnNotice));
    }
    // The listener goes first, since it points at this test object. The frame after the two
    // destroys still runs with the test's user data and services; both are taken away only
    // afterwards, so whatever the objects do while they go does not meet an empty service table.
    void TearDown() override {
        EventCenter::RemoveListener("UpdateNoticeNum", EventCenter::Listener(this, &PetMgrTest::OnNotice));
        if (camera_) engine::Destroy(camera_);
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        Global::userData = savedUser_;
        Services::ResetForTests();
        NetTest::TearDown();
    }
    void OnNotice(const std::any&) { ++notices_; }

    // Filters the recorded gateway calls by command number and returns copies. The record grows
    // over the whole test, so a caller that wants one step's requests compares the size before and
    // after, as Load does.
    std::vector<devserver::GameCall> CallsOf(std::int32_t cmd) const {
        std::vector<devserver::GameCall> out;
        for (auto& call : api_->Calls("gateway/rpc"))
            if (call.cmd == cmd) out.push_back(call);
        return out;
    }
    // Asks the condition before each frame, so one that already holds costs no time. A failed
    // ASSERT leaves just this helper, not the calling test: the test goes on with its next line,
    // and a timeout may be followed by further failures that merely result from it.
    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    // The condition is asked before any frame runs, so this depends on LoadDatas marking the
    // manager as loading at once. The count proves that exactly one list request went out; it does
    // not prove that the reply was a success, since a failed load also stops loading while its
    // retry waits.
    void Load() {
        const std::size_t before = CallsOf(pb::CMD_PET_LIST_REQ).size();
        mgr_->LoadDatas();
        RunUntil([&] { return !mgr_->IsLoading(); });
        ASSERT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), before + 1);
    }
    // Ids in the order in which the manager holds its records, so sorting and appending can be
    // checked without looking at each record.
    std::vector<int> DisplayOrder() const {
        std::vector<int> ids;
        for (const auto& record : mgr_->GetAllPets()) ids.push_back(record->Id);
        return ids;
    }
    // The feed, run to its reply; the callback's calls.
    struct FeedResult {
        // Counted instead of flagged, so that a callback made twice, or not at all, can be told
        // from a single one.
        int calls = 0;
        bool success = false;
        std::any extra;
    };
    // The result is shared with the callback because the wait gives up after 600 frames and a late
    // reply may still write to it. Nothing is asserted here: a feed that is never answered returns
    // calls 0 and success false, which looks like a refusal unless the caller checks calls as
    // well.
    FeedResult FeedAndWait(int id, PetFeedType type) {
        auto result = std::make_shared<FeedResult>();
        const std::size_t before = CallsOf(pb::CMD_PET_FEED_REQ).size();
        mgr_->Feed(id, type, [result](bool success, const std::any& extra) {
            ++result->calls;
            result->success = success;
            result->extra = extra;
        });
        if (CallsOf(pb::CMD_PET_FEED_REQ).size() == before) engine().RunFrame();
        for (int i = 0; i < 600 && result->calls == 0; ++i) engine().RunFrame();
        return *result;
    }
    // The feed replies from here on, in order, instead of the devserver's.
    void ScriptFeeds(std::vector<pb::PetFeedRpcRsp> replies) {
        // Replaces the devserver's feed handler for the rest of the test and drops replies left
        // from an earlier script. Each request takes one reply from the front; once they are used
        // up, a request gets an empty message. The handler ignores what was asked, so the test
        // must feed in the scripted order.
        scripted_.assign(replies.begin(), replies.end());
        api_->HandleRpc(pb::CMD_PET_FEED_REQ, [this](const devserver::GameCall&) {
            pb::PetFeedRpcRsp rsp = scripted_.empty() ? pb::PetFeedRpcRsp() : scripted_.front();
            if (!scripted_.empty()) scripted_.pop_front();
            return rsp.SerializeAsString();
        });
    }
    // Answers the first requests with the error code and later ones with pet 2. The counter is
    // shared because the handler may be copied, and it is lowered after it has been read. With
    // times = 1 the first request sees 1 and fails, leaving 0, and the second sees 0 and succeeds.
    void ScriptListFailures(int times, std::int32_t code = 127905) {
        auto remaining = std::make_shared<int>(times);
        api_->HandleRpc(pb::CMD_PET_LIST_REQ, [remaining, code](const devserver::GameCall&) {
            pb::PetListRpcRsp rsp;
            rsp.mutable_head()->set_code(*remaining > 0 ? code : 0);
            if (*remaining == 0) *rsp.add_pets() = Pet(2, 1);
            if (*remaining > 0) --*remaining;
            return rsp.SerializeAsString();
        });
    }
    // A dev route of the devserver, as a person driving the client would post it.
    long PostDev(const std::string& path, const std::string& body) {
        // Goes through the client's own web request, so frames must run until the reply is in.
        // Running out of the 600 frames records a failure under the path but still returns the
        // response code, and the test continues.
        WebRequest request(server_->BaseUrl() + path, "POST");
        request.set_uploadData(body);
        request.SendWebRequest();
        for (int i = 0; i < 600 && !request.isDone(); ++i) engine().RunFrame();
        EXPECT_TRUE(request.isDone()) << path;
        return request.responseCode();
    }
    // Supplies the three things queued tasks wait for in these tests: a camera, the wheel page and
    // the game start event. The event comes last, so that whoever listens to it already finds the
    // camera and the page. Before this call a test can count the queued tasks without any of them
    // running.
    void AtPlay() {
        if (!camera_) camera_ = engine::GameObject::Create("Camera");
        camera_->AddComponent<game::test::IdleCamera>();
        wheel_.onWheel = true;
        EventCenter::Invoke(EventNames::GameStart);
    }

    std::shared_ptr<UserData> savedUser_;
    // Declared before servers_, which is built from it. Members are destroyed in reverse order, so
    // the feature servers go first and the push server they were given is still alive at that
    // moment.
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    std::deque<pb::PetFeedRpcRsp> scripted_;
    FakeGuide guide_;
    WheelPage wheel_;
    // The engine owns the game objects and their components; these are plain pointers. Destroying
    // managers_ in TearDown also ends tasks_ and mgr_, so neither may be used after that.
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    TaskManager* tasks_ = nullptr;
    PetMgr* mgr_ = nullptr;
    int notices_ = 0;
};

// Checks one ordinary load against the devserver's standard pets. The display order 2, 3, 1, 4, 5,
// 6 follows the pets' sort value and not their id. A pet can be missing from both scene lists, as
// pet 5 is here.
TEST_F(PetMgrTest, TheListGivesRecordsInDisplayOrderSlotsAndTheFreeHearts) {
    EXPECT_TRUE(mgr_->GetAllPets().empty()) << "nothing is loaded at start";
    EXPECT_TRUE(mgr_->AttackShows().empty());
    Load();
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 3, 1, 4, 5, 6}));
    EXPECT_EQ(mgr_->AttackShows(), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(mgr_->StealShows(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(mgr_->IsCarried(2));
    EXPECT_EQ(mgr_->GetData(PetStatus::carry0)->Id, 2);
    // An empty slot and an unknown pet both answer with a placeholder whose id is 0 instead of a
    // null record. Callers may read it directly, but must look at the id or ask CheckID before
    // they treat it as a real pet.
    EXPECT_EQ(mgr_->GetData(PetStatus::carry1)->Id, 0);
    EXPECT_TRUE(mgr_->OwnPet(1));
    // Having a record is not the same as owning the pet: pet 3 can be looked up and displayed, yet
    // OwnPet refuses it while it is a trial.
    EXPECT_FALSE(mgr_->OwnPet(3)) << "on trial";
    EXPECT_TRUE(mgr_->GetData(3)->IsExperience());
    EXPECT_FALSE(mgr_->CheckID(7));
    EXPECT_EQ(mgr_->GetData(7)->Id, 0);
    EXPECT_EQ(mgr_->GetData(7)->LvMax, 1);
    EXPECT_EQ(mgr_->FreeHeart(), 3);
    EXPECT_EQ(mgr_->FreeHeartMax(), 3);
    // No countdown runs while the pool is full, here 3 of 3.
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 0);
    EXPECT_EQ(notices_, 1);
    EXPECT_FALSE(mgr_->IsShowActPetRedPoint());
    // The gold fish (raids) has 1 of 3 mana: the raid pets cannot all use their skills.
    EXPECT_FALSE(mgr_->IsAllOwnPetCanUseSkill(PetUseScene::steal));
    EXPECT_TRUE(mgr_->IsAllOwnPetCanUseSkill(PetUseScene::attack));
}

// A refresh of one pet raises the same loading flag as a full load, and while it is up each lookup
// denies even pets loaded earlier. Code that asks about a pet during a refresh must therefore
// wait, or it takes an owned pet for a missing one. The two final counts show that the second
// LoadDatas sent nothing.
TEST_F(PetMgrTest, LookupsDuringALoadAnswerAsIfNoPetExisted) {
    Load();
    mgr_->RequestFreshPetData(1);
    EXPECT_TRUE(mgr_->IsLoading());
    EXPECT_FALSE(mgr_->CheckID(1));
    EXPECT_FALSE(mgr_->OwnPet(1));
    EXPECT_EQ(mgr_->GetData(1)->Id, 0);
    mgr_->LoadDatas();  // ignored while a refresh runs
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_TRUE(mgr_->CheckID(1));
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 1u);
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
}

// Eight failures mean the first request and seven retries. Each wait is one and a half times the
// one before: 2, 3, 4.5 and so on up to 22.78125 seconds. After the eighth failure the manager
// gives up and the gap returns to 2, ready for a load that somebody asks for later.
TEST_F(PetMgrTest, FailedLoadsRetryAfterGrowingWaitsAndStopAfterTheEighth) {
    ScriptListFailures(8);
    mgr_->LoadDatas();
    const double waits[] = {2, 3, 4.5, 6.75, 10.125, 15.1875, 22.78125};
    for (double wait : waits) {
        RunUntil([&] { return mgr_->IsRetryWaiting(); });
        const std::size_t calls = CallsOf(pb::CMD_PET_LIST_REQ).size();
        EXPECT_FLOAT_EQ(mgr_->ReloadGap(), static_cast<float>(wait));
        // Stops a tenth of a second short of the retry to prove that it does not come early; the
        // next wait then allows it 30 frames to arrive. Together they pin the wait from both
        // sides.
        engine().RunFor(wait - 0.1);
        EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), calls) << "no retry before " << wait << " s";
        RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == calls + 1; }, 30);
    }
    RunUntil([&] { return !mgr_->IsLoading(); });
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsRetryWaiting()) << "none after the eighth failure";
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    // The next step would be 22.78125 x 1.5, about 34.2 seconds, so a ninth request would fall
    // within this minute. The script has run out of failures by then, and such a request would
    // also fill the list that is expected to stay empty.
    engine().RunFor(60);
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 8u);
    EXPECT_TRUE(mgr_->GetAllPets().empty());
}

// Four requests in all. The first fails and waits 2 seconds, the second fails and waits 3, the
// caller's own load is the third and fails too, and its retry is the fourth and succeeds. The wait
// after the third is 2 seconds again and not 4.5, because a caller's load starts the growth anew.
TEST_F(PetMgrTest, ACallerCancelsAWaitingRetryAndStartsAgainAtTwoSeconds) {
    ScriptListFailures(3);
    mgr_->LoadDatas();
    RunUntil([&] { return mgr_->IsRetryWaiting(); });
    engine().RunFor(2.5);  // the first retry fails too: now waiting 3 s
    // The gap is asked as well as the waiting, since the first wait of 2 seconds would satisfy the
    // waiting alone.
    RunUntil([&] { return mgr_->IsRetryWaiting() && mgr_->ReloadGap() > 2.5f; });
    mgr_->LoadDatas();
    EXPECT_FALSE(mgr_->IsRetryWaiting());
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == 3; }, 30);
    RunUntil([&] { return mgr_->IsRetryWaiting(); });
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    engine().RunFor(2.2);
    RunUntil([&] { return !mgr_->IsLoading() && !mgr_->GetAllPets().empty(); });
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 4u);
}

// SetCarryStatus changes the local choice and sends nothing; RequestStatusChange then sends all
// three slots together, with -1 for an empty one. Here pet 1 takes slot 0 and pet 5 slot 2, giving
// 1, -1, 5. A reader of the message tells the slots apart by position, so an empty slot must not
// be left out.
TEST_F(PetMgrTest, TheCarrySlotsGoAsThreeEntriesPacked) {
    mgr_->RequestStatusChange();
    engine().RunFor(0.5);
    EXPECT_TRUE(CallsOf(pb::CMD_PET_STATUS_REQ).empty()) << "nothing without records";
    Load();
    mgr_->SetCarryStatus(1, PetStatus::carry0);
    mgr_->SetCarryStatus(5, PetStatus::carry2);
    mgr_->RequestStatusChange();
    EXPECT_TRUE(mgr_->IsCarring());
    RunUntil([&] { return !mgr_->IsCarring(); });
    const auto calls = CallsOf(pb::CMD_PET_STATUS_REQ);
    ASSERT_EQ(calls.size(), 1u);
    pb::PetStatusRpcReq sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].body));
    EXPECT_EQ(std::vector<std::int64_t>(sent.news().begin(), sent.news().end()), (std::vector<std::int64_t>{1, -1, 5}));
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry0), 1);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry1), -1);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry2), 5);

    pb::PetStatusRpcReq one;
    for (std::int64_t id : {4, -1, -1}) one.add_news(id);
    const std::string bytes = one.SerializeAsString();
    // The ids travel as one packed field: a tag byte, a length byte and the payload. The id 4
    // takes one byte and each -1 takes ten as a 64-bit varint, so the payload is 1 + 10 + 10 = 21
    // bytes, which is the length 0x15, and the whole message is 23. Unpacked, each id would need
    // its own tag.
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x0A);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x15);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0x04);

    // A trial pet cannot be carried: the server refuses and the local choice stays.
    mgr_->SetCarryStatus(3, PetStatus::carry1);
    mgr_->RequestStatusChange();
    RunUntil([&] { return !mgr_->IsCarring(); });
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry1), 3);
}

// ApplyList sorts what it is given, while a single refresh replaces the pet's record or puts a new
// one at the end. By sort value the order would be 2, 3, 1; it stays 2, 1, 3 until a later list
// arrives.
TEST_F(PetMgrTest, ARefreshedPetWithoutARecordIsAppendedUnsorted) {
    pb::PetListRpcRsp list;
    *list.add_pets() = Pet(2, 1);
    *list.add_pets() = Pet(1, 3);
    mgr_->ApplyList(list);
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1}));
    mgr_->RequestFreshPetData(3);
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1, 3})) << "the turtle's sort is 2, yet it goes last";
    EXPECT_TRUE(mgr_->GetData(3)->IsExperience());
    mgr_->RequestFreshPetData(9);  // unknown: refused, nothing changes
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1, 3}));
}

// Starts from 5 hearts and 500 pet experience. A free feed lowers the free pool and leaves the
// wallet alone, a heart feed takes one heart, and an experience feed takes 50. The callback's
// extra value stays empty until a feed raises the level; then it carries the upgrade info, with
// the old level 2 while the record already says 3.
TEST_F(PetMgrTest, FeedingEachTypeWritesWhatWasSpent) {
    Load();
    FeedResult free = FeedAndWait(1, PetFeedType::freeMp);
    EXPECT_EQ(free.calls, 1);
    EXPECT_TRUE(free.success);
    EXPECT_FALSE(free.extra.has_value());
    EXPECT_EQ(mgr_->FreeHeart(), 2);
    EXPECT_EQ(mgr_->GetData(1)->Mp(), 2);

    FeedResult heart = FeedAndWait(1, PetFeedType::mp);
    EXPECT_TRUE(heart.success);
    EXPECT_EQ(user_->Heart()->Value(), 4);
    EXPECT_EQ(mgr_->GetData(1)->Mp(), 3);

    FeedResult exp = FeedAndWait(1, PetFeedType::exp);
    EXPECT_TRUE(exp.success);
    EXPECT_FALSE(exp.extra.has_value()) << "no level-up yet";
    EXPECT_EQ(user_->PetExp()->Value(), 450);
    EXPECT_EQ(mgr_->GetData(1)->ExpValue, 50);
    FeedResult levelUp = FeedAndWait(1, PetFeedType::exp);
    ASSERT_TRUE(levelUp.success);
    // The pointer form of any_cast gives null when the extra is empty or holds another type, so a
    // wrong extra fails the next line instead of throwing.
    const auto* info = std::any_cast<pb::PetUpgradeInfo>(&levelUp.extra);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->oldlv(), 2);
    EXPECT_EQ(info->awardstars(), 10);
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// The client's own check stops these feeds before a request is made, and the callback is not
// called either. A caller that waits for its callback must know this: a refusal on the client
// shows itself through CanFeed and the tip alone.
TEST_F(PetMgrTest, RefusedFeedsShowTheirTipAndSendNothing) {
    Load();
    struct Case {
        int id;
        PetFeedType type;
        const char* tip;  // empty: refused silently
    };
    user_->PetExp()->set_Value(0);
    const Case cases[] = {
        {2, PetFeedType::mp, "full of energy"},
        {2, PetFeedType::freeMp, "full of energy"},
        {1, PetFeedType::exp, "no more experience"},
        {7, PetFeedType::mp, ""},
    };
    for (const Case& c : cases) {
        tips_.clear();
        bool called = false;
        EXPECT_FALSE(mgr_->CanFeed(c.id, c.type));
        mgr_->Feed(c.id, c.type, [&](bool, const std::any&) { called = true; });
        engine().RunFor(0.5);
        EXPECT_FALSE(called) << c.id;
        // Two equal tips are expected because CanFeed shows the tip itself and Feed checks again.
        // Asking CanFeed merely to enable a button would therefore show the tip to the player.
        EXPECT_EQ(tips_, c.tip[0] ? std::vector<std::string>(2, c.tip) : std::vector<std::string>{}) << c.id;
    }
    // Experience is available again, so the refusal below can come only from the level: the pet is
    // at 5 of 5. The tip is the same as for an empty wallet, and it appears once because Feed is
    // not called.
    user_->PetExp()->set_Value(100);
    pb::PetListRpcRsp atMax;
    *atMax.add_pets() = Pet(1, 1, 5);
    mgr_->ApplyList(atMax);
    tips_.clear();
    EXPECT_FALSE(mgr_->CanFeed(1, PetFeedType::exp));
    EXPECT_EQ(tips_, std::vector<std::string>{"no more experience"});
    EXPECT_TRUE(CallsOf(pb::CMD_PET_FEED_REQ).empty());
}

// A refusal by the server differs from one by the client: the request went out, and the callback
// comes once with success false. The tip is searched for instead of compared with the whole list,
// so other tips do not disturb the check.
TEST_F(PetMgrTest, TheServerRefusesWhatTheClientWronglyAllows) {
    Load();
    // The turtle is on trial: its mana is below the maximum, but the server refuses.
    FeedResult trial = FeedAndWait(3, PetFeedType::mp);
    EXPECT_EQ(trial.calls, 1);
    EXPECT_FALSE(trial.success);
    EXPECT_NE(std::find(tips_.begin(), tips_.end(), "trial pets cannot be fed"), tips_.end());
    EXPECT_EQ(user_->Heart()->Value(), 5);
    // Two feeds of pet 1 and three of pet 5 spend all 5 hearts, on the server as well as here.
    // Setting the local value to 50 afterwards leaves the server at 0, which is what makes the
    // client send a feed that must fail.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(FeedAndWait(1, PetFeedType::mp).success);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FeedAndWait(5, PetFeedType::mp).success);
    EXPECT_EQ(user_->Heart()->Value(), 0);
    // The client believes in hearts the player no longer has.
    user_->Heart()->set_Value(50);
    tips_.clear();
    FeedResult none = FeedAndWait(1, PetFeedType::mp);
    EXPECT_FALSE(none.success);
    EXPECT_NE(std::find(tips_.begin(), tips_.end(), "no hearts"), tips_.end());
    EXPECT_EQ(user_->Heart()->Value(), 50) << "a refused feed changes nothing";
}

// The countdown begins when the pool reaches 0 and lasts 4 x 3600 = 14400 seconds. One second
// before the end the pool still reads 0 with 1 second left; at the end all 3 hearts are back
// together, not one at a time.
TEST_F(PetMgrTest, TheLastFreeHeartStartsTheRefillCountdown) {
    Load();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FeedAndWait(1, PetFeedType::freeMp).success) << i;
    EXPECT_EQ(mgr_->FreeHeart(), 0);
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 4 * 3600);
    engine().virtualClock()->Advance(4 * 3600 - 1);
    EXPECT_EQ(mgr_->FreeHeart(), 0);
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 1);
    engine().virtualClock()->Advance(1);
    EXPECT_EQ(mgr_->FreeHeart(), 3) << "the whole pool counts as available again";
    // A negative amount is cut to 0, so the pool never reads below empty.
    mgr_->SetFreeHeart(-4);
    EXPECT_EQ(mgr_->FreeHeart(), 0);
}

// Four scripted replies to the same feed, each lacking something else: complete, without the old
// values, without the repaired building, and without the pet. The first shows the special path:
// the record goes back to level 1, experience 80 and a mana limit of 3, so that the queued gain
// can later show the rise, while the mana itself is already the new 2.
TEST_F(PetMgrTest, AStarfishRepairRollsTheRecordBackAndQueuesTheGain) {
    Load();
    pb::PetFeedRpcRsp repaired;
    repaired.mutable_head()->set_code(0);
    *repaired.mutable_pet() = Pet(5, 5, 2, 2, 4);
    repaired.mutable_pet()->set_exp(30);
    auto* info = repaired.mutable_pet()->mutable_upgradeinfo();
    info->set_oldlv(1);
    info->set_oldmp(0);
    info->set_oldexp(80);
    info->set_oldmaxmp(3);
    info->set_oldupexp(100);
    info->set_awardstars(10);
    auto* build = repaired.add_build();
    build->set_buildno(2);
    build->set_buildprehp(0.5f);
    build->set_buildhp(1);
    // The variants are copies of the complete reply with one part removed, so each later feed
    // differs from the first in that one part.
    pb::PetFeedRpcRsp noInfo = repaired;
    noInfo.mutable_pet()->clear_upgradeinfo();
    pb::PetFeedRpcRsp noRepair = repaired;
    noRepair.clear_build();
    pb::PetFeedRpcRsp noPet;
    noPet.mutable_head()->set_code(0);
    noPet.set_val(3);
    ScriptFeeds({repaired, noInfo, noRepair, noPet});

    FeedResult first = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(first.success);
    const auto* builds = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&first.extra);
    ASSERT_NE(builds, nullptr);
    ASSERT_EQ(builds->size(), 1u);
    EXPECT_EQ((*builds)[0].buildno(), 2);
    auto record = mgr_->GetData(5);
    EXPECT_EQ(record->Level, 1) << "the old level until the gain is shown";
    EXPECT_EQ(record->ExpValue, 80);
    EXPECT_EQ(record->MpMax, 3);
    EXPECT_EQ(record->RecordedMp(), 2) << "with the new mana";
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult second = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(second.success);
    EXPECT_NE(std::any_cast<std::vector<pb::PetRecoveryBuild>>(&second.extra), nullptr);
    EXPECT_EQ(mgr_->GetData(5)->Level, 2) << "without the old values nothing rolls back";
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult third = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(third.success);
    EXPECT_FALSE(third.extra.has_value()) << "no repair: like any other pet's feed";
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult fourth = FeedAndWait(5, PetFeedType::mp);
    EXPECT_TRUE(fourth.success) << "a reply without the pet applies what it has";
    // The reply's value of 3 becomes the heart balance as it stands; nothing is subtracted on the
    // client.
    EXPECT_EQ(user_->Heart()->Value(), 3);

    // The queued gain runs once the player is at the wheel and refreshes the record.
    AtPlay();
    // Both are asked, since a task that has left the queue may still be running and the record is
    // refreshed by the task itself.
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(mgr_->GetData(5)->Level, 2);
}

// Runs the gain routine directly, outside the task queue, for three kinds of pet. The trial pet
// and the ordinary one take over the new level 3. Pet 4, at level 5 of 5 with 5 of 5 mana, keeps
// its record although the item says level 6, so a change in that branch must not refresh it by
// accident.
TEST_F(PetMgrTest, GainsRefreshATrialPetWithoutAWindowAndLeaveAFullMaximumPetAlone) {
    pb::PetListRpcRsp list;
    pb::PetItem trial = Pet(3, 1, 1, 0, 5);
    trial.set_ispet(false);
    trial.mutable_experiencecarddata()->set_endtime(Now() + 600);
    *list.add_pets() = trial;
    *list.add_pets() = Pet(4, 2, 5, 5, 5);  // maximum level, full mana
    *list.add_pets() = Pet(1, 3, 2, 1, 5);
    mgr_->ApplyList(list);
    auto host = engine::GameObject::Create("Host")->AddComponent<TaskManager>();
    auto run = [&](pb::PetItem item) {
        engine::RoutineHandle h = host->StartRoutine(PetMgr::GainExp(std::make_shared<pb::PetItem>(item), 10));
        RunUntil([&] { return !h.IsRunning(); });
    };
    run(Pet(3, 1, 3, 0, 6));
    EXPECT_EQ(mgr_->GetData(3)->Level, 3);
    run(Pet(4, 2, 6, 0, 9));
    EXPECT_EQ(mgr_->GetData(4)->Level, 5) << "nothing shown, nothing refreshed";
    run(Pet(1, 3, 3, 0, 6));
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
    // TearDown destroys just the camera and the managers, so this test removes its own host.
    engine::Destroy(&host->gameObject());
}

// The frame holds four entries: two encoded pets, one entry without "petItem" and one that is not
// base64. The last two are passed over without stopping the loop, so 2 gains are queued and the
// valid pet behind the broken entry still gets its own. A frame without "pet" adds nothing.
TEST_F(PetMgrTest, TheAttacksPetExperienceQueuesOneGainPerEntry) {
    Load();
    pb::PetItem eel = Pet(2, 1, 2, 0, 4);
    eel.mutable_upgradeinfo()->set_awardstars(10);
    Json frame = Json::parse(R"({"pet": [{"petItem": ""}, {"other": 1}, {"petItem": "not base64!"}]})");
    frame["pet"][0]["petItem"] = Base64::Encode(eel.SerializeAsString());
    frame["pet"].push_back({{"petItem", Base64::Encode(Pet(1, 3, 3).SerializeAsString())}});
    WebSocketClient::AttackGainExp(frame);
    EXPECT_EQ(tasks_->QueuedCount(), 2u);
    WebSocketClient::AttackGainExp(Json::parse(R"({"nothing": []})"));
    EXPECT_EQ(tasks_->QueuedCount(), 2u);
    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(mgr_->GetData(2)->Level, 2);
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// Applying a list remembers a level-up but leaves the stars at 100. When its task runs, the 10
// awarded stars are taken off and given back, so the balance passes through 90 and ends at 100.
// Lowering them earlier would show the player a wrong balance for as long as the task waits.
TEST_F(PetMgrTest, OfflineLevelUpsLowerTheStarsOnlyWhenTheirReplayRuns) {
    user_->Star()->set_Value(100);
    pb::PetListRpcRsp list;
    pb::PetItem fish = Pet(1, 1, 3, 0, 6);
    auto* info = fish.mutable_upgradeinfo();
    info->set_oldlv(2);
    info->set_oldmaxmp(5);
    info->set_awardstars(10);
    *list.add_pets() = fish;
    *list.add_pets() = Pet(2, 2);
    mgr_->ApplyList(list);
    mgr_->ApplyList(list);
    ASSERT_EQ(mgr_->OfflineList().size(), 1u) << "a later list replaces the pet's waiting level-up";
    EXPECT_EQ(user_->Star()->Value(), 100);
    std::vector<std::int64_t> stars;
    auto star = user_->Star();
    // Notes the balance at each change event, because the final value of 100 equals the first and
    // could not show that 90 was ever reached.
    struct Watch {
        std::vector<std::int64_t>* out;
        std::shared_ptr<UserPropertyData> star;
        void On(const std::any&) { out->push_back(star->Value()); }
    } watch{&stars, star};
    EventCenter::AddListener(star->ChangeValueEventName(), EventCenter::Listener(&watch, &Watch::On));
    engine::RoutineHandle start = managers_->GetComponent<PetMgr>()->StartRoutine(PetMgr::StartOfflineTask());
    RunUntil([&] { return !start.IsRunning(); });
    EXPECT_EQ(tasks_->QueuedCount(), 1u);
    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    // The watcher is a local object, so its listener has to be gone before the test returns.
    EventCenter::RemoveListener(star->ChangeValueEventName(), EventCenter::Listener(&watch, &Watch::On));
    EXPECT_TRUE(mgr_->OfflineList().empty());
    EXPECT_EQ(user_->Star()->Value(), 100) << "without the gain window the stars come back at once";
    EXPECT_EQ(stars, (std::vector<std::int64_t>{90, 100}));
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// The returned bool says whether the server has to be asked. Pet 3 is still on trial and is
// extended locally, pet 6 has no row in the table, and pet 1 has no trial time left and is
// refreshed. The single info request at the end belongs to pet 1.
TEST_F(PetMgrTest, TrialCardsExtendLocallyOrRefreshAnEndedTrial) {
    Load();
    pb::PetExperienceCardConfigAry table;
    for (auto [id, time, limit] : {std::tuple{3, 5400, 7200}, {1, 3600, 36000}}) {
        auto* row = table.add_ary();
        row->set_petid(id);
        row->set_petexperiencetime(time);
        row->set_petexperiencetimelimit(limit);
    }
    mgr_->ApplyTrailCardTable(table);
    // 5400 seconds are one and a half hours; the text shows whole hours, cut down and not rounded
    // up. A pet without a row reads as 0.
    EXPECT_EQ(mgr_->GetTrailCardTime(3), "1 h");
    EXPECT_EQ(mgr_->GetTrailCardTime(6), "0 h");
    EXPECT_FALSE(mgr_->AddTrailCardTime(3)) << "still on trial: extended here";
    // The card adds 5400 seconds, but the time left stops at the row's limit of 7200.
    EXPECT_EQ(mgr_->GetData(3)->ExperienceLeftTime(), 7200);
    EXPECT_FALSE(mgr_->AddTrailCardTime(6)) << "no row";
    EXPECT_TRUE(mgr_->AddTrailCardTime(1)) << "no trial time left: the server holds the new end";
    EXPECT_TRUE(mgr_->IsLoading());
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
}

// The routes are posted before the first load, so the list already reflects the ended trial and
// the waiting reward. The failure and the repair are used up one after the other by the two feeds
// of pet 5: the first feed fails, the second gets the repair. A body without the needed values is
// answered with 400.
TEST_F(PetMgrTest, TheDevRoutesScriptFailuresRepairsTrialsAndTheMigrationReward) {
    EXPECT_EQ(PostDev("/dev/pet/fail", R"({"cmd": 200007, "code": 127906})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/repair", R"({"builds": [{"buildNo": 3, "buildPreHp": 0.5, "buildHp": 1}]})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 3, "seconds": 0})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/migrate", R"({"uid": 700, "reward": [{"type": "money", "num": 100}]})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/fail", "{}"), 400);
    std::vector<std::string> shown;
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        "money", [&shown](const RewardDetailData& reward) { shown.push_back(reward.PropertyKey()); });
    Load();
    EXPECT_FALSE(mgr_->GetData(3)->IsExperience()) << "the trial has ended";
    EXPECT_EQ(tasks_->QueuedCount(), 1u) << "the migration notice waits for the wheel";

    EXPECT_FALSE(FeedAndWait(5, PetFeedType::mp).success) << "the scripted failure";
    FeedResult repaired = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(repaired.success);
    const auto* builds = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&repaired.extra);
    ASSERT_NE(builds, nullptr);
    EXPECT_EQ((*builds)[0].buildno(), 3);
    EXPECT_FLOAT_EQ((*builds)[0].buildprehp(), 0.5f);
    EXPECT_EQ(mgr_->GetData(5)->RecordedMp(), 1) << "the new mana";
    EXPECT_EQ(tasks_->QueuedCount(), 2u) << "and the starfish's gain";

    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(shown, std::vector<std::string>{"money"}) << "the migration reward, without its notice window";
    // The registered action writes to the local list of shown rewards and the handler is a shared
    // instance, so the action must be dropped before the test ends.
    RewardDataStageEventHandler::Instance().Clear();
    mgr_->LoadDatas();
    RunUntil([&] { return !mgr_->IsLoading(); });
    engine().RunFrame();
    EXPECT_EQ(tasks_->QueuedCount(), 0u) << "the reward is given once";
}

// For an owned pet the callback runs inside PlayGainEffect, before it returns and without a
// request. For another pet the info is fetched first, and the callback, the new tag and the red
// point follow later. Callers must cope with both orders.
TEST_F(PetMgrTest, ANewPetIsLoadedAgainThenShownAndTagged) {
    Load();
    int owned = 0, gained = 0;
    mgr_->PlayGainEffect(1, [&] { ++owned; });
    EXPECT_EQ(owned, 1) << "an owned pet calls back at once";
    EXPECT_TRUE(CallsOf(pb::CMD_PET_INFO_REQ).empty());
    mgr_->PlayGainEffect(4, [&] { ++gained; });
    RunUntil([&] { return gained == 1 && !mgr_->IsLoading(); });
    engine().RunFrames(2);
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
    EXPECT_TRUE(mgr_->GetData(4)->HasNewTag());
    EXPECT_TRUE(mgr_->IsShowActPetRedPoint());
    // Cleared by hand, so that a tag kept beyond this manager's life cannot reach another test.
    mgr_->GetData(4)->SetHasNewTag(false);
}

// Missing parts of a list are not treated alike. Without free heart data the pool stays at 2 of 3,
// but without carried pets the slots are emptied to -1. A partial list is therefore no harmless
// way to update one pet.
TEST_F(PetMgrTest, AListWithoutItsFreeHeartsKeepsThePool) {
    Load();
    ASSERT_TRUE(FeedAndWait(1, PetFeedType::freeMp).success);
    pb::PetListRpcRsp bare;
    *bare.add_pets() = Pet(1, 1);
    mgr_->ApplyList(bare);
    EXPECT_EQ(mgr_->FreeHeart(), 2);
    EXPECT_EQ(mgr_->FreeHeartMax(), 3);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry0), -1) << "no carried pets in that list";
}

}  // namespace
}  // namespace game::pet::test
