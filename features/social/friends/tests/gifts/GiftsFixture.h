/*
 * Signs a player in, puts the friend and gift managers on one game object and records what they
 * send and raise, so that a test can assert on it. A test scripts the server with SetFriendList
 * and SetGiftList, calls LoadFriends, acts on the gift manager and then compares the devserver's
 * calls, the lists in ScriptedQuiet and the event counters. Set the lists before LoadFriends,
 * because that call fetches them. Replies are waited for by running engine frames.
 */
#pragma once
// Free-spin gifts against the devserver on the virtual clock: the friend list and the
// gift paths come from the devserver's feature handlers; quiet messages are answered by
// a scripted stand-in of the platform seam.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "assets/tests/FeatureNetFixture.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/social/friends/SpinQuietMessages.h"
#include "net/PushDispatch.h"
#include "net/WebRequest.h"
#include "state/tests/FakeStartSource.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "features/social/friends/FriendDataChange.h"

namespace game::test {

using ordered_json = nlohmann::ordered_json;

// Answers each quiet message with `answer` (default: every recipient reached).
class ScriptedQuiet final : public SpinQuietMessages {
public:
    bool AllowsEither() override { return allowsEither; }
    // The uid is recorded before the callback runs, and the callback runs before SendQuiet
    // returns. The result is `single`; the `answer` script plays no part here.
    void SendQuiet(const std::shared_ptr<FriendData>& friendData, PlatformSocialCallback callback) override {
        singles.push_back(friendData->Uid());
        callback(single);
    }
    void SendQuiet(const std::vector<std::shared_ptr<FriendData>>& friends, PlatformSocialCallback callback) override {
        batches.push_back(friends);
        callback(Answer(friends));
    }
    void ShowQuietFriendList(const std::vector<std::shared_ptr<FriendData>>& friends,
                             PlatformSocialCallback callback) override {
        shown.push_back(friends);
        callback(Answer(friends));
    }
    // Without a script the result lists the platform ids in the order of the friends: ids "a" and
    // "b" give {"a", "b"}. A friend whose platform id is empty still adds an entry.
    PlatformSocialResult Answer(const std::vector<std::shared_ptr<FriendData>>& friends) {
        if (answer) return answer(friends);
        std::vector<std::string> to;
        for (const auto& f : friends) to.push_back(f->platformId());
        return PlatformSocialResult(true, false, to);
    }

    bool allowsEither = true;
    PlatformSocialResult single = PlatformSocialResult(true, false, std::vector<std::string>{});
    std::function<PlatformSocialResult(const std::vector<std::shared_ptr<FriendData>>&)> answer;
    std::vector<UserId> singles;
    std::vector<std::vector<std::shared_ptr<FriendData>>> batches, shown;
};

class GiftsTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        Services::Provide<IStartSource>(start_, this);
        ServeFeatures();
        for (const char* key : {"UI.FreeSpins.SendFail", "UI.FreeSpins.SendSucc", "UI.FreeSpins.CanNotSend",
                                "UI.FreeSpins.NoClaim"})
            texts_[key] = key;
        texts_["UI.FreeSpins.GetLimit"] = "limit {0}";
        texts_["UI.FreeSpins.ClaimSucc"] = "claimed {0}";
        user_->Energy()->set_Value(7);
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
        mgr_ = managers_->AddComponent<FriendSendEnergyMgr>();
        quiet_ = std::make_shared<ScriptedQuiet>();
        mgr_->SetQuietMessages(quiet_);
        // Registered with `this` as the owner, which lets TearDown drop the three listeners in one
        // call. Events raised while the managers are being added come too early to be recorded.
        EventCenter::AddListener(EventNames::MyFriendDataChange, {this, &GiftsTest::OnChange}, this);
        EventCenter::AddListener(EventNames::MyFriendClaimSpinUpdate, {this, &GiftsTest::OnClaimUpdate}, this);
        EventCenter::AddListener(EventNames::RefreshFriendStatus, {this, &GiftsTest::OnStatus}, this);
    }
    void TearDown() override {
        // The listeners go first, so events raised during destruction don't reach the fixture. The
        // last frame has to run before the base's TearDown.
        EventCenter::RemoveListenersOf(this);
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        GameNetTest::TearDown();
    }
    void OnChange(const FriendDataChange& change) { changes_.push_back(change); }
    void OnClaimUpdate() { ++claimUpdates_; }
    void OnStatus() { ++statusEvents_; }

    void RunUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // tested again after the loop, so it must be free of side effects. After 900 frames the
        // assertion fails, but it leaves only this helper: the calling test goes on.
        for (int i = 0; i < 900 && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    void Settle() { engine().RunFor(1.0); }
    // Loads the friend list (which loads the gift status) and waits for both.
    void LoadFriends() {
        friends_->StartRoutine(friends_->RequestFriendBaseData(0));
        RunUntil([this] { return !friends_->IsRequestingFriendList() && !mgr_->IsRequestingSpins; });
    }
    // Replaces the devserver's friend list with these records (uid, platform id or "").
    void SetFriendList(const std::vector<std::pair<int, std::string>>& records) {
        // Records are keyed by uid, so a repeated uid overwrites the earlier record. For example
        // {501, ""} becomes key "501" with name "f501" and frdSrc "11", while a non-empty platform
        // id gives "1".
        ordered_json data = ordered_json::object();
        for (const auto& [uid, platformId] : records)
            data[std::to_string(uid)] = ordered_json{{"uid", uid},
                                                     {"name", "f" + std::to_string(uid)},
                                                     {"siteuid", platformId},
                                                     {"frdSrc", platformId.empty() ? "11" : "1"}};
        // The handler owns a copy of the data, since it is called after this function has
        // returned.
        api_->HandleForm(FriendMgr::FriendListPath, [data](const devserver::GameCall&) {
            return ordered_json{{"ret", 0}, {"data", data}};
        });
    }
    void SetGiftList(int cur, int max, const std::vector<std::pair<int, int>>& statuses) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [uid, status] : statuses) list.push_back({{"uid", uid}, {"star", 0}, {"status", status}});
        ASSERT_EQ(PostDev("/dev/gifts/list", nlohmann::json{{"cur", cur}, {"max", max}, {"list", list}}.dump()), 200);
    }
    static void SetConfig(const std::string& key, const std::string& value);
    std::vector<std::string> PuidsOf(const std::string& path) const {
        std::vector<std::string> out;
        // A call without the field adds "", so the result has one entry per call and its size is
        // the call count.
        for (const auto& call : api_->Calls(path)) out.push_back(call.Field("puid").value_or(""));
        return out;
    }

    engine::GameObject* managers_ = nullptr;
    FriendMgr* friends_ = nullptr;
    FriendSendEnergyMgr* mgr_ = nullptr;
    // Not a guest unless a test says so.
    FakeStartSource start_;
    std::shared_ptr<ScriptedQuiet> quiet_;
    std::vector<FriendDataChange> changes_;
    int claimUpdates_ = 0;
    int statusEvents_ = 0;
};

}  // namespace game::test
