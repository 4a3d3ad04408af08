/*
 * Sets up the recall tests: the managers run against the devserver, quiet messages are answered by
 * the script, and helpers post server state and read back recorded calls. A test usually posts its
 * list or configuration first, then calls LoadRecall, because creating the activity record is what
 * sends the list request.
 */
#include "features/recall/tests/RecallFixture.h"

namespace game::test {

RecallTest::RecallTest() = default;

RecallTest::~RecallTest() = default;

void RecallTest::SetUp() {
    WheelTest::SetUp();
    // The handler reads `friends_` at each request, so a test may change the list until it loads
    // the friends.
    api_->HandleForm(FriendMgr::FriendListPath, [this](const devserver::GameCall&) { return friends_; });
    friendMgr_ = managers_->AddComponent<FriendMgr>();
    messages_ = managers_->AddComponent<MessageCenterMgr>();
    recall_ = managers_->AddComponent<RecallMgr>();
    recall_->SetQuietMessages(quiet_);
    // Tips show their keys.
    for (const char* key : {RecallMgr::LimitTipKey, "TaskCenter.Tips.Recall.NoSelectFriend", "Common.LoadConfigFail"})
        LanguageController::Instance()->LanguageDict()[key] = key;
}

void RecallTest::TearDown() {
    WheelTest::TearDown();
}

void RecallTest::LoadFriends() {
    friendMgr_->StartRoutine(friendMgr_->RequestFriendBaseData(0));
    RunUntil([&] { return friendMgr_->IsFriendDataBack() && !friendMgr_->IsRequestingFriendList(); });
}

void RecallTest::LoadRecall(int subId, bool withFriends) {
    // RequestData holds its reply until the friend records are back; without them `data` stays
    // unfilled.
    if (withFriends) LoadFriends();
    nlohmann::json row = RowJson({.id = "callBack", .location = "2"});
    row["sid"] = subId;
    ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
    Load();
    Drain();
}

void RecallTest::Drain(int frames) {
    // The bound of 3000 frames lets a stuck request end in a failed check, not a hang. The extra
    // frames cover work after the flag has dropped, such as SetupData.
    for (int i = 0; i < 3000 && recall_->IsRequesting(); ++i) engine().RunFrame();
    for (int i = 0; i < frames; ++i) engine().RunFrame();
}

void RecallTest::PostList(const nlohmann::ordered_json& reply) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(PostDev("/dev/recall/list", reply.dump()), 200);
}

void RecallTest::Script(const std::string& path, int ret, int times) {
    ASSERT_EQ(PostDev("/dev/recall/ret", nlohmann::json{{"path", path}, {"ret", ret}, {"times", times}}.dump()), 200);
}

void RecallTest::PublishConfig(const nlohmann::json& rows) { PublishTables({{RecallMgr::ConfigKey, rows}}); }

std::vector<nlohmann::json> RecallTest::Calls(const std::string& path) {
    std::vector<nlohmann::json> forms;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/recall/calls")))
        if (call.value("path", "") == path) forms.push_back(call["form"]);
    return forms;
}

}  // namespace game::test
