/*
 * Drives a real PetMgr through whole request and reply cycles while the test controls its
 * surroundings. SetUp signs in, publishes the fakes as services and then creates the manager
 * components that use them; TearDown undoes this in turn. Load and FeedAndWait start a call and
 * run frames until it is answered, so that tests read as a plain sequence. ScriptFeeds and
 * ScriptListFailures replace the devserver's handler for one command. Queued tasks wait until
 * AtPlay puts the player at the wheel.
 */
#pragma once
// The pet manager's tests against the devserver on the virtual clock: a signed-in
// player, the devserver's pet calls, a guide with the pet feature open, the wheel page
// on demand, and the task queue.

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
#include "assets/tests/FeatureNetFixture.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "state/IGuide.h"
#include "state/tests/WheelPage.h"
#include "state/TaskManager.h"
#include "state/tests/IdleCamera.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::pet::test {

using game::test::GameNetTest;

// One object stands for both services, and SetUp provides it under each interface. Tests steer it
// through the two flags alone; the other answers are fixed, and "pet" is the only feature reported
// as open.
class FakeGuide final : public IGuide, public IFucUnlock {
public:
    bool IsGuidingIncludeOptional() override { return guiding || optionalGuiding; }
    bool IsGuideing() const override { return guiding; }
    bool IsNotNoviceGuideing() override { return false; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 1; }
    bool guiding = false;          // a guide that is not optional runs
    bool optionalGuiding = false;  // an optional guide runs
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    bool IsActOpen(std::string_view id, bool) override { return id == "pet"; }
};

using WheelPage = game::test::WheelPage;

// Whole seconds, with the milliseconds cut off: 1999 ms gives 1. Tests add to it to place the end
// of a trial in the future.
inline std::int64_t Now() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Builds an owned pet whose maximum level is 5, so passing lv 5 gives one that can't rise further.
// Tests that need a trial pet clear ispet on the result and set the end time of its experience
// card.
inline pb::PetItem Pet(int id, int sort, int lv = 1, int mp = 0, int maxMp = 5) {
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

class PetMgrTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        UseOwnGlobals(false);
        // The tests' sums start from these two values: five feeds with hearts empty the first, and
        // one experience feed takes the second from 500 to 450.
        user_->Heart()->set_Value(5);
        user_->PetExp()->set_Value(500);
        ServeFeatures();
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<IFucUnlock>(guide_, this);
        Services::Provide<INavigation>(wheel_, this);
        texts_["UI.Pet.Detail.FullEnergy"] = "full of energy";
        texts_["UI.Pet.Detail.FullExp"] = "no more experience";
        texts_["UIGainPetTrailCard.RealTime"] = "{0} h";
        texts_["E.EPetFeedHeartLess"] = "no hearts";
        texts_["E.EPetExperienceCanotFeed"] = "trial pets cannot be fed";
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        tasks_ = managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<PetMgr>();
        EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &PetMgrTest::OnNotice}, this);
    }
    // The listener goes first, while the fixture it points to is still whole. A frame runs after
    // the objects are destroyed and before the globals are restored, so work left over from the
    // destruction still meets the test's own state.
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::UpdateNoticeNum, {this, &PetMgrTest::OnNotice});
        if (camera_) engine::Destroy(camera_);
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    void OnNotice() { ++notices_; }

    // Also checks that the load needed exactly one list request. A failed ASSERT leaves only this
    // helper, not the calling test, which then carries on.
    void Load() {
        const std::size_t before = CallsOf(pb::CMD_PET_LIST_REQ).size();
        mgr_->LoadDatas();
        RunUntil([&] { return !mgr_->IsLoading(); });
        ASSERT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), before + 1);
    }
    std::vector<int> DisplayOrder() const {
        std::vector<int> ids;
        for (const auto& record : mgr_->GetAllPets()) ids.push_back(record->Id);
        return ids;
    }
    // The feed, run to its reply; the callback's calls.
    struct FeedResult {
        int calls = 0;
        bool success = false;
        std::any extra;
    };
    // Returns after the first callback. A feed refused locally never calls back, so it runs
    // through all the frames and returns with calls at 0.
    FeedResult FeedAndWait(int id, PetFeedType type) {
        // Shared with the callback, because a reply may still arrive after the frame limit, when
        // this function has already returned.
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
        // Replaces what an earlier script left over. Once the replies are used up, further feeds
        // get an empty default reply.
        scripted_.assign(replies.begin(), replies.end());
        api_->HandleRpc(pb::CMD_PET_FEED_REQ, [this](const devserver::GameCall&) {
            pb::PetFeedRpcRsp rsp = scripted_.empty() ? pb::PetFeedRpcRsp() : scripted_.front();
            if (!scripted_.empty()) scripted_.pop_front();
            return rsp.SerializeAsString();
        });
    }
    void ScriptListFailures(int times, std::int32_t code = 127905) {
        // The count lives outside the handler's own captures, so it goes on from call to call.
        // With times = 3, calls one to three fail and the fourth brings pet 2.
        auto remaining = std::make_shared<int>(times);
        api_->HandleRpc(pb::CMD_PET_LIST_REQ, [remaining, code](const devserver::GameCall&) {
            pb::PetListRpcRsp rsp;
            rsp.mutable_head()->set_code(*remaining > 0 ? code : 0);
            if (*remaining == 0) *rsp.add_pets() = Pet(2, 1);
            // Counted down only after the pet was decided on; earlier, the last failing reply
            // would already contain a pet.
            if (*remaining > 0) --*remaining;
            return rsp.SerializeAsString();
        });
    }
    void AtPlay() {
        if (!camera_) camera_ = engine::GameObject::Create("Camera");
        camera_->AddComponent<game::test::IdleCamera>();
        // Set before the event, since the listeners look at the page when the event reaches them.
        wheel_.onWheel = true;
        EventCenter::Invoke(EventNames::GameStart);
    }

    std::deque<pb::PetFeedRpcRsp> scripted_;
    FakeGuide guide_;
    // Starts away from the wheel, which keeps queued tasks waiting so that tests can count them.
    WheelPage wheel_{false};
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    // Both this and mgr_ are components of managers_ and must not be used after it is destroyed.
    TaskManager* tasks_ = nullptr;
    PetMgr* mgr_ = nullptr;
    int notices_ = 0;
};

}  // namespace game::pet::test
