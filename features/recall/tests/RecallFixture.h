#pragma once
// The recall activity against the devserver on loopback: the activity centre and the
// configuration centre of the wheel event's fixture, a friend list of 120 platform
// friends (uids 20001 to 20120) and one union-only member (30001), the recall manager
// with quiet messages the test answers, and the message centre.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/ShownTips.h"
#include "core/LanguageController.h"
#include "core/UserId.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/social/FriendMgr.h"
#include "features/recall/RecallMgr.h"
#include "net/PushDispatch.h"

namespace game::test {

// Answers each quiet message with the next scripted result (success when none is left)
// and records the batch sizes.
class ScriptedQuiet final : public RecallQuietMessages {
public:
    int MaxQuietSendCountOnce() override { return 50; }
    void SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                   PlatformSocialCallback callback) override {
        types.push_back(type);
        sent.push_back(static_cast<int>(friends.size()));
        PlatformSocialResultFlag flag = PlatformSocialResultFlag::Succ;
        if (!answers.empty()) {
            flag = answers.front();
            answers.pop_front();
        }
        callback(PlatformSocialResult(flag == PlatformSocialResultFlag::Succ, flag == PlatformSocialResultFlag::Cancel));
    }
    std::deque<PlatformSocialResultFlag> answers;
    std::vector<int> sent;
    std::vector<ShareType> types;
};

inline nlohmann::ordered_json FriendList(int platformFriends) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (int i = 0; i < platformFriends; ++i) {
        const UserId uid = 20001 + i;
        data[std::to_string(uid)] = {{"uid", uid}, {"name", "Friend" + std::to_string(uid)}, {"frdSrc", "1"},
                                     {"siteuid", "fb-" + std::to_string(uid)}};
    }
    data["30001"] = {{"uid", 30001}, {"name", "Member"}, {"frdSrc", "101"}};
    return {{"ret", 0}, {"data", std::move(data)}};
}

// A list reply: the recallable uids, the round's counts and statuses, the returned
// friends (uid, reward id).
inline nlohmann::ordered_json ListReply(const std::vector<UserId>& uids, int total, int round, std::vector<int> steps,
                                        const std::vector<std::pair<int, int>>& returned = {}, int isCall = 0) {
    nlohmann::ordered_json friends = nlohmann::ordered_json::array();
    for (UserId uid : uids) friends.push_back({{"uid", uid}});
    nlohmann::ordered_json back = nlohmann::ordered_json::array();
    for (auto [uid, id] : returned) back.push_back({{"uid", uid}, {"id", id}});
    steps.resize(3);
    return {{"ret", 0},
            {"isCall", isCall},
            {"friend", friends},
            {"callReward",
             {{"succCallCount", total}, {"round", round}, {"step1", steps[0]}, {"step2", steps[1]}, {"step3", steps[2]},
              {"callReward", back}}}};
}

inline std::vector<UserId> Range(int first, int count) {
    std::vector<UserId> uids;
    for (int i = 0; i < count; ++i) uids.push_back(first + i);
    return uids;
}

// "CallBackShow.bytes" rows: a row per (id, stage needs).
inline nlohmann::json ConfigRows(const std::vector<std::pair<int, std::vector<int>>>& rows) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [id, needs] : rows) {
        nlohmann::json stages = nlohmann::json::array();
        for (int need : needs) stages.push_back({{"reward", {{{"type", "money"}, {"num", 100 * need}}}}, {"rewardNum", need}});
        out.push_back({{"id", id},
                       {"speedReward", {{{"type", "tili"}, {"num", 30}}}},
                       {"callReward", {{{"type", "money"}, {"num", 5}}, {{"type", "tili"}, {"num", 8}}}},
                       {"stageReward", stages}});
    }
    return out;
}

class RecallTest : public WheelTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    RecallTest();
    ~RecallTest() override;
    void SetUp() override;
    void TearDown() override;

    void LoadFriends();
    // The activity list with a "callBack" row of this sub id, loaded until the record's
    // list request has ended.
    void LoadRecall(int subId = 1, bool withFriends = true);
    void Drain(int frames = 30);
    void PostList(const nlohmann::ordered_json& reply);
    void Script(const std::string& path, int ret, int times = 1);
    void PublishConfig(const nlohmann::json& rows);
    // The calls of a path the devserver recorded, their forms in order.
    std::vector<nlohmann::json> Calls(const std::string& path);
    template <class R>
    void RunOnManager(R routine) {
        auto handle = recall_->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
        Drain(10);
    }

    ShownTips tips_;
    std::shared_ptr<ScriptedQuiet> quiet_ = std::make_shared<ScriptedQuiet>();
    nlohmann::ordered_json friends_ = FriendList(120);
    FriendMgr* friendMgr_ = nullptr;
    MessageCenterMgr* messages_ = nullptr;
    RecallMgr* recall_ = nullptr;
};

// The manager's cases, in more than one file of one binary.
class RecallMgrTest : public RecallTest {};

}  // namespace game::test
