/*
 * Writes small JSON files to a folder, loads them with PlayLists and checks the scripted answers
 * that come out. A file ties its "replies" to one key: a "cmd" or a "bare" form, answered with a
 * serialized protobuf message, or a "form", answered with JSON text. Each call to NextRpc,
 * NextForm or NextBare takes the next reply of that key's list and starts over after the last. All
 * files are read in the constructor, so a test writes them first, and a bad one shows up as an
 * exception there.
 */
#include "tools/devserver/PlayMode.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "interface.pb.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

class PlayModeTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself. It is emptied first because files left by a run
    // that stopped early would be loaded as lists too.
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // PlayLists is built.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    fs::path folder_;
};

TEST_F(PlayModeTest, ARemoteCallsListAnswersInOrderWrapsRoundAndFillsTheHead) {
    Write("spins.json", R"({"cmd": 800004, "request": "SlotPlayRpcReq", "reply": "SlotPlayRpcRsp", "replies": [
        {"Result": {"Item": {"Type": "money", "Param": 1}, "Amount": {"Money": 101000}}},
        {"Head": {"Code": 7}, "Result": {"Item": {"Type": "tili"}}}]})");
    PlayLists lists(folder_.string());
    ASSERT_EQ(lists.Commands(), std::vector<std::int32_t>{pb::CMD_SLOT_PLAY_REQ});

    // Three calls on two replies pick the first, the second and the first again. Only the second
    // has a Head in the file. The others must still carry one, with code 0, while the given 7 is
    // kept.
    const char* expected[] = {"money", "tili", "money"};
    const int codes[] = {0, 7, 0};
    for (int i = 0; i < 3; ++i) {
        auto answer = lists.NextRpc(pb::CMD_SLOT_PLAY_REQ);
        ASSERT_TRUE(answer);
        pb::SlotPlayRpcRsp rsp;
        ASSERT_TRUE(rsp.ParseFromString(answer->body));
        EXPECT_EQ(rsp.result().item().type(), expected[i]) << i;
        EXPECT_TRUE(rsp.has_head()) << i;
        EXPECT_EQ(rsp.head().code(), codes[i]) << i;
        EXPECT_TRUE(answer->pushes.empty());
    }
    EXPECT_FALSE(lists.NextRpc(pb::CMD_SLOT_FIRE_REQ)) << "a command without a list";
}

TEST_F(PlayModeTest, AFormsListKeepsItsPositionApartAndCarriesItsPushes) {
    Write("a_mine.json", R"({"form": "mineShell/list/", "replies": [{"ret": 0, "getMoney": 300}]})");
    Write("b_code.json", R"({"form": "code/reward/", "replies": [
        {"ret": 0, "_push": [{"msgType": "wheelCard", "data": {"reward": [{"type": "money", "num": 9}]}}]},
        {"ret": 1}]})");
    PlayLists lists(folder_.string());
    // Forms come sorted by their own names: "code/reward/" is first although its file,
    // b_code.json, sorts second.
    EXPECT_EQ(lists.Forms(), (std::vector<std::string>{"code/reward/", "mineShell/list/"}));

    auto first = lists.NextForm("code/reward/");
    ASSERT_TRUE(first);
    // "_push" is taken out of the body, and each of its elements becomes a push of its own. Bodies
    // and pushes keep the member order of the file: sorted keys would put "data" before "msgType"
    // here and "getMoney" before "ret" below.
    EXPECT_EQ(first->body, R"({"ret":0})");
    ASSERT_EQ(first->pushes.size(), 1u);
    EXPECT_EQ(first->pushes[0], R"({"msgType":"wheelCard","data":{"reward":[{"type":"money","num":9}]}})");
    EXPECT_EQ(lists.NextForm("mineShell/list/")->body, R"({"ret":0,"getMoney":300})");
    // The call for the other form in between did not move this list on: it gives its second reply
    // now and wraps round to its first on the next line.
    EXPECT_EQ(lists.NextForm("code/reward/")->body, R"({"ret":1})");
    EXPECT_EQ(lists.NextForm("code/reward/")->body, R"({"ret":0})");
}

TEST_F(PlayModeTest, ABareFormsListAnswersItsReplyMessageWithAHead) {
    Write("activities.json", R"({"bare": "activity/get", "reply": "GetActivityDataRsp", "replies": [
        {"activityList": [{"id": "wheelEvent", "sid": 1}]}]})");
    PlayLists lists(folder_.string());
    ASSERT_EQ(lists.BareForms(), std::vector<std::string>{"activity/get"});
    // A list with a single reply gives it every time. The file has no Head, so the one found in
    // the message was added.
    for (int i = 0; i < 2; ++i) {
        auto answer = lists.NextBare("activity/get");
        ASSERT_TRUE(answer);
        pb::GetActivityDataRsp rsp;
        ASSERT_TRUE(rsp.ParseFromString(answer->body));
        EXPECT_TRUE(rsp.has_head());
        ASSERT_EQ(rsp.activitylist_size(), 1);
        EXPECT_EQ(rsp.activitylist(0).id(), "wheelEvent");
    }
    EXPECT_TRUE(lists.Forms().empty()) << "a bare form is not a JSON form";
    EXPECT_FALSE(lists.NextBare("activity/other"));
}

TEST_F(PlayModeTest, TheRequestFieldsShowEveryFieldOfTheNamedRequest) {
    Write("builds.json", R"({"cmd": 370000, "request": "PlanetOperationReq", "reply": "PlanetOperationRsp",
        "replies": [{"Money": 5}]})");
    Write("detail.json", R"({"cmd": 800000, "reply": "SlotDetailRpcRsp", "replies": [{}]})");
    PlayLists lists(folder_.string());

    pb::PlanetOperationReq req;
    req.mutable_operatorbuilding()->set_index(3);
    req.mutable_operatorbuilding()->set_level(1);
    // The bytes are parsed as the message that the list's "request" names, and come back as JSON
    // text without spaces.
    const auto fields = lists.RequestFields(pb::CMD_PLANET_OPERATION_REQ, req.SerializeAsString());
    ASSERT_TRUE(fields);
    EXPECT_NE(fields->find(R"("Index":3)"), std::string::npos) << *fields;
    EXPECT_NE(fields->find(R"("Level":1)"), std::string::npos) << *fields;
    // This field was never set, and protobuf's JSON printer leaves such fields out by default, so
    // they have to be asked for.
    EXPECT_NE(fields->find(R"("Status":0)"), std::string::npos) << *fields;

    // Zero bytes are a valid encoding of a message without required fields, so it is the missing
    // "request" that leaves nothing to return here, not the input.
    EXPECT_FALSE(lists.RequestFields(pb::CMD_SLOT_DETAIL_REQ, "")) << "the list names no request";
    EXPECT_FALSE(lists.RequestFields(pb::CMD_SLOT_FIRE_REQ, "")) << "no list";
    EXPECT_FALSE(lists.RequestFields(pb::CMD_PLANET_OPERATION_REQ, "\xff\xff")) << "bytes that do not parse";
}

TEST_F(PlayModeTest, AListItCannotReadStopsTheStartNamingItsFile) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"cmd": 1, "reply": "SlotPlayRpcRsp", "replies": []})", "no \"replies\""},
        {R"({"cmd": 1, "replies": [{}]})", "names its \"reply\""},
        {R"({"cmd": 1, "reply": "NoSuchRsp", "replies": [{}]})", "no message NoSuchRsp"},
        {R"({"cmd": 1, "reply": "SlotPlayRpcRsp", "replies": [{"NoField": 1}]})", "not a SlotPlayRpcRsp"},
        {R"({"form": "a/", "replies": [{"_push": {}}]})", "\"_push\" is not an array"},
        {R"({"form": "a/", "replies": [3]})", "not an object"},
        {R"({"replies": [{}]})", "neither"},
        {R"({"bare": "a/", "replies": [{}]})", "names its \"reply\""},
    };
    for (const auto& c : cases) {
        // Opening the stream truncates the file, so the folder holds just the current case.
        Write("bad.json", c.text);
        try {
            PlayLists lists(folder_.string());
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // The message must name both the file and the cause, so that someone with a folder
            // full of lists can find the bad one. An exception of another type is not caught here
            // and fails the test.
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST_F(PlayModeTest, TwoListsForOneCommandOrAMissingFolderAreRefused) {
    // Each file is valid alone. Together they would leave open which list answers the command, so
    // the constructor throws.
    Write("a.json", R"({"cmd": 800004, "reply": "SlotPlayRpcRsp", "replies": [{}]})");
    Write("b.json", R"({"cmd": 800004, "reply": "SlotPlayRpcRsp", "replies": [{}]})");
    EXPECT_THROW(PlayLists(folder_.string()), std::runtime_error);
    EXPECT_THROW(PlayLists((folder_ / "missing").string()), std::runtime_error);
}

TEST(PlayFixtureSet, EveryListOfTheShippedSetLoads) {
    // Loading is itself the main check, since one unreadable file in the folder throws. The calls
    // below only make sure that these commands and forms have a list, not what it answers.
    PlayLists lists(PLAY_FIXTURE_DIR);
    for (const std::int32_t cmd : {pb::CMD_SLOT_DETAIL_REQ, pb::CMD_SLOT_PLAY_REQ, pb::CMD_SLOT_FIRE_REQ,
                                   pb::CMD_SLOT_STEAL_REQ, pb::CMD_PLANET_OPERATION_REQ,
                                   pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ, pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ,
                                   pb::CMD_FUNC_UNLOCK_GET_REQ})
        EXPECT_TRUE(lists.NextRpc(cmd)) << cmd;
    for (const char* form : {"bigMap/getData", "code/reward/", "mineShell/list/", "mineShell/money/"})
        EXPECT_TRUE(lists.NextForm(form)) << form;
    EXPECT_TRUE(lists.NextRpc(pb::CMD_ACTION_WHEEL_EVENT_DETAIL_REQ));
    EXPECT_TRUE(lists.NextBare("activity/get"));
}

}  // namespace
}  // namespace devserver
