#pragma once
// The invite-friends manager's fixture: a signed-in player on the devserver with the
// manager attached and the tips it shows recorded.

#include <gtest/gtest.h>

#include "assets/tests/ShownTips.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "net/PushDispatch.h"

namespace game::test {

using activity::InviteMgr;

inline nlohmann::json StageRows(const std::vector<int>& needs) {
    nlohmann::json rows = nlohmann::json::array();
    int stage = 0;
    for (int need : needs)
        rows.push_back(
            {{"rewardStage", ++stage}, {"needNums", need}, {"inviteReward", {{{"type", "money"}, {"num", need}}}}});
    return rows;
}

inline nlohmann::json BaseRow(int fbLimit, int messageLimit) {
    return nlohmann::json::array({{{"InviteLimit", 20},
                                   {"FBSendInviteLimit", fbLimit},
                                   {"MessageSendInviteLimit", messageLimit},
                                   {"FBSendReward", {{"type", "tili"}, {"num", 5}}},
                                   {"MessageSendReward", {{"type", "tili"}, {"num", 3}}}}});
}

inline nlohmann::json Info(int fb, int message, int invited, int newInviters) {
    nlohmann::json invites = nlohmann::json::array();
    for (int i = 0; i < newInviters; ++i) invites.push_back({{"Name", "friend" + std::to_string(i)}, {"FbPic", "pic"}});
    return {{"Head", {{"Code", 0}}},
            {"SendFbTimes", fb},
            {"SendMessageTimes", message},
            {"InviteNum", invited},
            {"Invites", invites}};
}

class InviteTest : public WheelTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    InviteTest();
    ~InviteTest() override;
    void SetUp() override;
    void TearDown() override;
    void Publish(const std::vector<int>& needs, int fbLimit = 2, int messageLimit = 1);
    void Post(const std::string& kind, const nlohmann::json& replies);
    // The list with an "inviteNew" row, loaded until the info reply is applied.
    void LoadInvite();
    std::vector<int> InviteCalls();
    int StageAt(int invited);

    ShownTips tips_;
    InviteMgr* invite_ = nullptr;
};

}  // namespace game::test
