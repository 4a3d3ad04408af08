/*
 * Checks the recorder that writes to a text file which fields a server reply carried and which of
 * them the code then read. The fixture starts a record on a file of its own before a test and
 * stops it afterwards, because the recorder is shared state that would otherwise run on into later
 * tests. A test hands a reply to Sent, which writes a row for the fields it finds, then reads
 * through JsonUtils, a protobuf getter or ReplyFields itself. Rows gives back the file's text, to
 * be compared whole where order and absence matter, or searched for single rows.
 */
#include "core/ReplyFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"
#include "interface.pb.h"
#include "proto/FieldReads.h"

namespace game {
namespace {

// Derives from the plain gtest fixture, so the recorder is the one piece of process state it
// restores.
class ReplyFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps one test's file apart from another's. The seed is 0 when tests are
        // not shuffled, so a later run can meet the same path again.
        file_ = std::filesystem::temp_directory_path() /
                ("reply-fields-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        // Start adds to a file that exists, so rows left by a run that broke off would come before
        // this test's own.
        std::filesystem::remove(file_);
        ReplyFields::Start(file_.string());
    }
    void TearDown() override {
        // The record is stopped before its file goes, so nothing is writing to the path when it is
        // removed.
        ReplyFields::Start("");
        std::filesystem::remove(file_);
    }
    // Reads the file while the record may still be running, so it sees what has been written by
    // then. A file that cannot be opened gives empty text.
    std::string Rows() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path file_;
};

TEST_F(ReplyFieldsTest, RecordsWhatEachReplySentAndWhatTheReadersAskedOfIt) {
    auto reply = std::make_shared<Json>(Json::parse(
        R"({"ret":0,"money":5,"list":[{"id":1,"n":2}],"byId":{"17":{"x":1}},"_t":9})"));
    ReplyFields::Sent("user/info", reply);
    EXPECT_EQ(0, JsonUtils::GetRequestRet(*reply));
    for (const Json& row : JsonUtils::GetArray(*reply, "list")) JsonUtils::GetInt(row, "id");
    JsonUtils::GetInt(JsonUtils::GetJson(JsonUtils::GetJson(*reply, "byId"), "17"), "x");
    JsonUtils::GetInt(*reply, "stars");  // read, though this reply lacks it
    EXPECT_EQ(
        "sent\tuser/info\tret\n"
        "sent\tuser/info\tmoney\n"
        "sent\tuser/info\tlist\n"
        "sent\tuser/info\tlist[].id\n"
        "sent\tuser/info\tlist[].n\n"
        "sent\tuser/info\tbyId\n"
        "sent\tuser/info\tbyId.*\n"
        "sent\tuser/info\tbyId.*.x\n"
        "read\tuser/info\tret\n"
        "read\tuser/info\tlist\n"
        "read\tuser/info\tlist[].id\n"
        "read\tuser/info\tbyId\n"
        "read\tuser/info\tbyId.*\n"
        "read\tuser/info\tbyId.*.x\n"
        "read\tuser/info\tstars\n",
        Rows());
}

// Keys made of digits, or of digits joined by underscores, count as ids: 1_2_3 and 4 share the
// path info.* and its rows appear once. The letter in a_1 makes it an ordinary field with its own
// path.
TEST_F(ReplyFieldsTest, AnObjectKeyedByIdsHasOneFieldForItsEntries) {
    auto reply = std::make_shared<Json>(Json::parse(R"({"info":{"1_2_3":[{"id":1}],"4":[{"id":2}],"a_1":0}})"));
    ReplyFields::Sent("action/detail/", reply);
    JsonUtils::GetInt(JsonUtils::GetArray(JsonUtils::GetJson(*reply, "info"), "1_2_3")[0], "id");
    EXPECT_EQ(
        "sent\taction/detail/\tinfo\n"
        "sent\taction/detail/\tinfo.*\n"
        "sent\taction/detail/\tinfo.*[].id\n"
        "sent\taction/detail/\tinfo.a_1\n"
        "read\taction/detail/\tinfo\n"
        "read\taction/detail/\tinfo.*\n"
        "read\taction/detail/\tinfo.*[].id\n",
        Rows());
}

TEST_F(ReplyFieldsTest, APartTakenWholeReadsEveryFieldUnderIt) {
    auto reply = std::make_shared<Json>(Json::parse(R"({"reward":{"money":5,"list":[{"n":1}]},"other":1})"));
    ReplyFields::Sent("dungeon/attack", reply);
    ReplyFields::ReadAll(JsonUtils::GetJson(*reply, "reward"));
    const std::string rows = Rows();
    for (const char* read : {"reward", "reward.money", "reward.list", "reward.list[].n"})
        EXPECT_NE(std::string::npos, rows.find(std::string("read\tdungeon/attack\t") + read + "\n")) << read << rows;
    // The sibling outside the part handed to ReadAll must stay unread.
    EXPECT_EQ(std::string::npos, rows.find("read\tdungeon/attack\tother")) << rows;
}

TEST_F(ReplyFieldsTest, ACopyOfAReplysPartReadsAsThatPart) {
    auto reply = std::make_shared<Json>(Json::parse(R"({"ret":0,"data":{"a":{"b":1}}})"));
    ReplyFields::Sent("shop/list", reply);
    auto data = std::make_shared<Json>(JsonUtils::GetJson(*reply, "data"));
    // The copy's nodes lie at addresses the recorder has not walked. Follow ties them to the path
    // of the original part, so reading b below the copy is recorded as data.a.b rather than lost.
    ReplyFields::Follow(data, JsonUtils::GetJson(*reply, "data"));
    JsonUtils::GetInt(JsonUtils::GetJson(*data, "a"), "b");
    EXPECT_NE(std::string::npos, Rows().find("read\tshop/list\tdata.a.b\n")) << Rows();
}

TEST_F(ReplyFieldsTest, AReplyNoLongerHeldIsNotReadThroughItsOldNodes) {
    auto reply = std::make_shared<Json>(Json::parse(R"({"a":{"b":1}})"));
    ReplyFields::Sent("one", reply);
    reply.reset();
    // The next reply is walked after the old one's nodes are dropped, so a node at an
    // address the old one used is the new one's.
    Json other = Json::parse(R"({"c":1})");
    // This object was not given to Sent, so reading it leaves no row, even if its node lies where
    // one of the first reply's nodes was.
    JsonUtils::GetInt(other, "c");
    EXPECT_EQ("sent\tone\ta\nsent\tone\ta.b\n", Rows());
}

// A message row gives the type found at a path, with an empty path for the reply itself, and a
// proto row gives a field that was set. The map key 7 becomes *, as numeric keys do in JSON.
// Getter rows name the message type and field without a route, and the set_ and mutable_ calls
// leave none.
TEST_F(ReplyFieldsTest, AProtobufReplyRecordsTheFieldsItSetAndTheGettersRecordTheirReads) {
    if (!pb::FieldReads::Instrumented()) GTEST_SKIP() << "this build's getters note no reads";
    pb::AvatarFrameListRsp reply;
    reply.mutable_head()->set_msg("ok");  // Code 0 is proto3's default: not sent
    auto& item = (*reply.mutable_config())[7];
    item.set_avatarid(7);
    item.set_bundlename("frames");
    ReplyFields::Sent("gateway/rpc/CMD_AVATAR_FRAME_LIST_RSP", reply);
    for (int i = 0; i < 2; ++i) EXPECT_EQ("frames", reply.config().at(7).bundlename());  // noted once
    // Read takes a field's descriptor and leaves the same kind of row as a generated getter. Code
    // gets its row although the reply did not send it.
    ReplyFields::Read(*pb::RpcRspHead::descriptor()->FindFieldByName("Code"));
    const std::string route = "gateway/rpc/CMD_AVATAR_FRAME_LIST_RSP";
    EXPECT_EQ("message\t" + route + "\t\tpb.AvatarFrameListRsp\n"
              "proto\t" + route + "\tHead\tpb.AvatarFrameListRsp.Head\n"
              "message\t" + route + "\tHead\tpb.RpcRspHead\n"
              "proto\t" + route + "\tHead.Msg\tpb.RpcRspHead.Msg\n"
              "proto\t" + route + "\tconfig\tpb.AvatarFrameListRsp.config\n"
              "message\t" + route + "\tconfig.*\tpb.AvatarFrameConfigItem\n"
              "proto\t" + route + "\tconfig.*.avatarID\tpb.AvatarFrameConfigItem.avatarID\n"
              "proto\t" + route + "\tconfig.*.bundleName\tpb.AvatarFrameConfigItem.bundleName\n"
              "getter\tpb.AvatarFrameListRsp.config\tlist\n"
              "getter\tpb.AvatarFrameConfigItem.bundleName\tvalue\n"
              "getter\tpb.RpcRspHead.Code\tvalue\n",
              Rows());
}

TEST_F(ReplyFieldsTest, GettersNoteNothingOnceTheRecordStops) {
    if (!pb::FieldReads::Instrumented()) GTEST_SKIP() << "this build's getters note no reads";
    pb::UserfriendItemRsp item;
    item.set_star(3);
    EXPECT_EQ(3, item.star());
    ReplyFields::Start("");
    EXPECT_EQ(0u, pb::FieldReads::on.load());
    EXPECT_EQ(3, item.star());
    EXPECT_EQ(0, item.status());
    // A record started again notes a getter that the last one had noted.
    ReplyFields::Start(file_.string());
    EXPECT_EQ(3, item.star());
    ReplyFields::Start("");
    // Of the four calls to star, the first and third run while a record is on and give the two
    // rows. The first row survives the restart because Start appends to the file.
    EXPECT_EQ("getter\tpb.UserfriendItemRsp.star\tvalue\ngetter\tpb.UserfriendItemRsp.star\tvalue\n", Rows());
}

TEST_F(ReplyFieldsTest, RecordsNothingUnlessAsked) {
    ReplyFields::Start("");
    // SetUp has already started a record on this path, so the file is removed here to let the last
    // check show that none was made afterwards.
    std::filesystem::remove(file_);
    auto reply = std::make_shared<Json>(Json::parse(R"({"a":1})"));
    ReplyFields::Sent("one", reply);
    JsonUtils::GetInt(*reply, "a");
    EXPECT_FALSE(ReplyFields::Active());
    EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace game
