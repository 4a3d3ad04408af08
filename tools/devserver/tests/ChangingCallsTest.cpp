// Remote calls that change what the server holds, answered in-process: each is applied
// on its own state (a pet's level, a binding, an order, the invitations and reports
// kept), so a client that sent one twice would be seen to have.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "enum.pb.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "tools/devserver/tests/InProcessFeatures.h"

namespace devserver {
namespace {

using json = nlohmann::json;

class ChangingCallsTest : public test::InProcessFeatures {
protected:
    // Rsp comes first because it cannot be deduced and has to be written out at each call, while
    // Req follows from the argument. The caller must pair it with the right command: protobuf
    // bytes do not name their type, so a wrong one might still parse.
    template <class Rsp, class Req>
    Rsp Call(std::int64_t uid, std::int32_t cmd, const Req& req) {
        Rsp rsp;
        EXPECT_TRUE(rsp.ParseFromString(Rpc(uid, cmd, req.SerializeAsString())));
        return rsp;
    }
};

TEST_F(ChangingCallsTest, AnUpgradeRaisesAnOwnedPetOneLevelUpToItsMaximum) {
    // Every use is a real upgrade that changes the stored level, so the checks below depend on how
    // often it has run.
    auto upgrade = [this](std::int64_t id) {
        pb::PetUpgradeRpcReq req;
        req.set_id(id);
        return Call<pb::PetUpgradeRpcRsp>(1001, pb::CMD_PET_UPGRADE_REQ, req);
    };
    const pb::PetUpgradeRpcRsp first = upgrade(5);  // the starfish, level 1 of 5
    ASSERT_EQ(first.head().code(), 0);
    EXPECT_EQ(first.id(), 5);
    EXPECT_EQ(first.pet().lv(), 2);
    EXPECT_EQ(first.pet().upgradeinfo().oldlv(), 1);
    EXPECT_EQ(first.pet().upgradeinfo().awardstars(), 10);
    // Three more upgrades, to levels 3, 4 and 5. The next one finds the pet at its maximum and is
    // refused with a code of its own.
    for (int lv = 3; lv <= 5; ++lv) EXPECT_EQ(upgrade(5).pet().lv(), lv);
    EXPECT_EQ(upgrade(5).head().code(), pb::E_PET_UP_OVER_MAX_GRADE);

    pb::PetInfoReq info;
    info.set_petid(5);
    // Read back through another command, so the level is shown to be stored and not just told in
    // the upgrade's reply.
    EXPECT_EQ(Call<pb::PetInfoRsp>(1001, pb::CMD_PET_INFO_REQ, info).pets().lv(), 5) << "the server keeps the level";
    EXPECT_EQ(Call<pb::PetInfoRsp>(1002, pb::CMD_PET_INFO_REQ, info).pets().lv(), 1) << "another player's pet is apart";
    EXPECT_EQ(upgrade(4).head().code(), pb::E_PET_NOT_EXIST) << "locked";
    EXPECT_EQ(upgrade(3).head().code(), pb::E_PET_NOT_EXIST) << "on trial";
    // An unknown id gets the same code as a locked pet or one on trial, so a client cannot tell
    // the three apart by it.
    EXPECT_EQ(upgrade(99).head().code(), pb::E_PET_NOT_EXIST);
}

TEST_F(ChangingCallsTest, AGuestBindsToOnePlatformAccountOnce) {
    auto bind = [this](std::int64_t uid, pb::LoginType type, const std::string& token) {
        pb::GameBindReq req;
        req.set_logintype(type);
        req.set_accesstoken(token);
        return Call<pb::GameBindRsp>(uid, pb::CMD_ACCOUNT_BIND_REQ, req).head().code();
    };
    struct Case {
        const char* what;
        std::int64_t uid;
        pb::LoginType type;
        const char* token;
        std::int32_t code;
    };
    // The rows share one server and must stay in this order. The first binds player 1 to "fb-1",
    // and the three refusals after it rest on that. The two rows with an empty field or a guest
    // type must leave player 2 unbound, or the last row could not succeed.
    const Case cases[] = {
        {"a first binding", 1, pb::LoginTypeFacebook, "fb-1", 0},
        {"the same again", 1, pb::LoginTypeFacebook, "fb-1", pb::E_GAME_BIND_HAD_BIND_USER},
        {"the bound player to another account", 1, pb::LoginTypeApple, "ap-1", pb::E_GAME_BIND_HAD_BIND_USER},
        {"another player to the bound account", 2, pb::LoginTypeFacebook, "fb-1", pb::E_GAME_BIND_HAD_BIND_USER},
        {"no token", 2, pb::LoginTypeFacebook, "", pb::E_GAME_BIND_FIELD_EMPTY},
        {"to a guest account", 2, pb::LoginTypeGuest, "g-2", pb::E_GAME_BIND_FIELD_EMPTY},
        {"another player to an account of their own", 2, pb::LoginTypeApple, "ap-2", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bind(c.uid, c.type, c.token), c.code) << c.what;
    // Only the two accepted bindings are listed, each under its player's id. The refused "ap-1"
    // has not replaced player 1's first account.
    EXPECT_EQ(json::parse(DevGet("/dev/social/binds")),
              json::parse(R"({"1": {"LoginType": 1, "AccessToken": "fb-1"},
                              "2": {"LoginType": 5, "AccessToken": "ap-2"}})"));
}

TEST_F(ChangingCallsTest, EachStoreOrderOfAKnownProductIsANewOne) {
    // The product reaches its price through PriceID 3, so both tables are needed before 201 can be
    // ordered.
    const json tables = {{"PayPrice", {{"ary", {{{"PriceID", 3}, {"Price", 99}, {"BuyType", 2}}}}}},
                         {"ProductInfo", {{"ary", {{{"PID", 201}, {"PriceID", 3}}}}}}};
    ASSERT_EQ(Dev("/dev/shop/tables", tables.dump()).status, 200);
    auto order = [this](const std::string& pid) {
        pb::PayOrderReq req;
        req.set_pid(pid);
        return Call<pb::PayOrderRsp>(1001, pb::CMD_PAY_ORDER_REQ, req);
    };
    const pb::PayOrderRsp first = order("201"), second = order("201");
    EXPECT_EQ(first.head().code(), 0);
    EXPECT_EQ(second.head().code(), 0);
    EXPECT_NE(first.orderid(), 0);
    EXPECT_NE(first.orderid(), second.orderid()) << "a second order is another order";
    // The product id travels as text. "201x" begins with a known id and must still be refused, so
    // the whole string has to be a number; "202" is one, but is in no table.
    for (const char* pid : {"202", "", "201x", "-"}) {
        EXPECT_EQ(order(pid).head().code(), pb::E_PAYCENTER_BUYITEM_EMPTY) << '"' << pid << '"';
    }
}

TEST_F(ChangingCallsTest, TheInvitationsAndReportsAreKeptAsSent) {
    pb::EarningOnlineInviteRpcReq invite;
    invite.add_siteuids("s1");
    invite.add_siteuids("s2");
    EXPECT_EQ(Call<pb::EarningOnlineInviteRpcRsp>(1001, pb::CMD_ACTION_EARNING_ONLINE_INVITE_REQ, invite).head().code(), 0);
    // Without this the second invitation would carry s1 and s2 again along with the new s1.
    invite.clear_siteuids();
    invite.add_siteuids("s1");
    Call<pb::EarningOnlineInviteRpcRsp>(1001, pb::CMD_ACTION_EARNING_ONLINE_INVITE_REQ, invite);
    // Invitations are appended and not merged: s1 appears twice because it was sent twice.
    EXPECT_EQ(json::parse(DevGet("/dev/cashout/state"))["invited"], json::parse(R"(["s1", "s2", "s1"])"));

    pb::UserInviteReq link;
    link.set_logintype(1);
    // Holds "&" and "=", so it also shows that the link is kept whole and not split into fields.
    link.set_deeplink("uid=12&ch=fb");
    EXPECT_EQ(Call<pb::UserInviteRsp>(1001, pb::CMD_USER_INVITE_REQ, link).head().code(), 0);
    Call<pb::UserInviteRsp>(1002, pb::CMD_USER_INVITE_REQ, link);
    std::vector<std::int64_t> reporters;
    // Picks out this command and link, so other calls in the log do not matter. Two players sent
    // the same link, and both entries stay, in the order sent.
    for (const json& call : json::parse(DevGet("/dev/invite/calls")))
        if (call.value("cmd", 0) == pb::CMD_USER_INVITE_REQ && call.value("deepLink", "") == "uid=12&ch=fb")
            reporters.push_back(call.value("uid", std::int64_t{0}));
    EXPECT_EQ(reporters, (std::vector<std::int64_t>{1001, 1002}));

    pb::ReportTokenReq token;
    token.set_token("t-1");
    EXPECT_EQ(Call<pb::ReportTokenRsp>(1001, pb::CMD_REPORT_TOKEN_REQ, token).head().code(), 0);
    // Unlike the invitations, a token replaces the one before it: each player has a single entry.
    token.set_token("t-2");
    Call<pb::ReportTokenRsp>(1001, pb::CMD_REPORT_TOKEN_REQ, token);
    EXPECT_EQ(json::parse(DevGet("/dev/entrance/pushTokens")), json::parse(R"({"1001": "t-2"})")) << "the last token holds";

    // The message has no fields set and serializes to no bytes at all, yet each report counts,
    // which makes 2 for the player.
    const pb::CosTmpStatusReportReq stored;
    EXPECT_EQ(Call<pb::CosTmpSecretStatusReportRsp>(1001, pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ, stored).head().code(), 0);
    Call<pb::CosTmpSecretStatusReportRsp>(1001, pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ, stored);
    EXPECT_EQ(json::parse(DevGet("/dev/settings/logUploads")), json::parse(R"({"1001": 2})"));
}

}  // namespace
}  // namespace devserver
