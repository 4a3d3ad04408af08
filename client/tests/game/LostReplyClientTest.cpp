// The signed-in client when a reply is lost on its way back (held past the time-out, cut,
// unreadable) and the server does not tell repeats: the call is sent once, the client reads
// the player's state back, and it ends where the server's is, with one tip. The table of
// every call the client can make says which change the server's state; each of those is
// sent once under every lost reply, its outcome left unknown for its feature to read back.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "core/IFeatureQueries.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "assets/tests/ShownTips.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "tools/devserver/LostReplies.h"
#include "features/island/build/BuildMgr.h"
#include "features/slot/SlotMgr.h"
#include "CommandTraits.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

namespace game::test {
namespace {

// Island 1 as the devserver's built-in builds charge it (the fixture's tables are empty).
class IslandOnePrices final : public IIslandConfig, public IIslandConfigs {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool) const override {
        constexpr std::int64_t kPrices[2][5] = {{1000, 1500, 140, 160, 180}, {200, 240, 280, 320, 360}};
        return level < 2 ? kPrices[level][index] : 1000;
    }
    Discount DiscountCfg() const override { return {}; }
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override {
        return std::shared_ptr<const IIslandConfig>(this, [](const IIslandConfig*) {});
    }
};

class LostReplyTest : public LogoutWindowsTest {
protected:
    void SetUp() override {
        LogoutWindowsTest::SetUp();
        Services::Remove<IIslandConfigs>();
        Services::Provide<IIslandConfigs>(static_cast<IIslandConfigs&>(prices_), this);
        Global::islandData->ParseBuildings(Json::object(), true);  // takes the island's configuration
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        LogoutWindowsTest::TearDown();
    }

    int PlanetOperations() const {
        int n = 0;
        for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_PLANET_OPERATION_REQ) ++n;
        return n;
    }
    // The tips a tap left: the fixture's empty tables fail their loads now and then, on
    // their own.
    static std::vector<std::string> TapTips(const ShownTips& tips) {
        std::vector<std::string> out;
        for (const std::string& tip : tips.messages())
            if (tip != "Tables did not load") out.push_back(tip);
        return out;
    }
    int Spins() const {
        int n = 0;
        for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_SLOT_PLAY_REQ) ++n;
        return n;
    }
    // The client's coins, energy, stars, shields (and island) are the server's, as
    // "game/update/" tells them.
    void ExpectTheServersState(bool island = true) {
        auto op = HTTP::Submit("game/update/", nullptr, false);
        RunUntil([&] { return !op->Poll(); });
        ASSERT_NE(op->GetJsonData(), nullptr);
        const Json& server = *op->GetJsonData();
        EXPECT_EQ(Global::userData->Money()->Value(), JsonUtils::GetLong(server, "money"));
        EXPECT_EQ(Global::userData->Energy()->Value(), JsonUtils::GetLong(server, "tili"));
        EXPECT_EQ(Global::userData->Star()->Value(), JsonUtils::GetLong(server, "star"));
        EXPECT_EQ(Global::islandData->shield, JsonUtils::GetInt(server, "shield"));
        std::vector<int> levels;
        for (const Json& b : JsonUtils::GetArray(JsonUtils::GetJson(server, "planet"), "building"))
            levels.push_back(JsonUtils::GetInt(b, "lv"));
        if (island) {
            EXPECT_EQ(Levels(), levels);
        }
    }
    static std::vector<int> Levels() {
        std::vector<int> out;
        for (const auto& b : Global::islandData->buildingDataList) out.push_back(b.level);
        return out;
    }
    IslandOnePrices prices_;
};

// What a call does to what the server holds.
enum class CallEffect {
    Reads,    // nothing: the client may ask again
    Sets,     // a value or a report, the same when sent twice
    Changes,  // spends, claims, applies, digs, sends or builds: a second one counts again
};

struct KnownCall {
    std::string_view what;  // a form path, or a remote call's command as "cmd N"
    CallEffect effect;
};

// Every call the client makes: the schemas' paired commands and the form paths the game
// server answers. The rule the table holds: a call that is not Reads has a lost-reply
// path (sent once, its outcome unknown, its feature reading the server's state back);
// the feature tests beside the managers show each feature's read-back and windows.
constexpr KnownCall kKnownCalls[] = {
    // Remote calls.
    {"cmd 10004", CallEffect::Changes}, // a store order
    {"cmd 10006", CallEffect::Changes}, // a local payment order
    {"cmd 200000", CallEffect::Reads},  // pets
    {"cmd 200002", CallEffect::Reads},  // a pet
    {"cmd 200005", CallEffect::Changes},// pet upgrade
    {"cmd 200007", CallEffect::Changes},// pet feed
    {"cmd 200009", CallEffect::Sets},   // pet status
    {"cmd 203000", CallEffect::Reads},  // chest rewards
    {"cmd 204004", CallEffect::Changes},// account bind (its reward)
    {"cmd 300000", CallEffect::Reads},  // cake board
    {"cmd 300002", CallEffect::Changes},// cake draw
    {"cmd 300004", CallEffect::Changes},// cake stage reward
    {"cmd 301000", CallEffect::Reads},  // family tree
    {"cmd 301002", CallEffect::Changes},// family tree reward
    {"cmd 301004", CallEffect::Reads},  // family tree rank
    {"cmd 303000", CallEffect::Reads},  // wheel event
    {"cmd 303002", CallEffect::Changes},// wheel event reward
    {"cmd 304000", CallEffect::Reads},  // cash-out info
    {"cmd 304002", CallEffect::Changes},// cash-out invitations sent
    {"cmd 304004", CallEffect::Changes},// cash-out reward
    {"cmd 304006", CallEffect::Reads},  // cash-out applications
    {"cmd 304008", CallEffect::Changes},// cash-out application
    {"cmd 304012", CallEffect::Reads},  // cash-out stage check
    {"cmd 304014", CallEffect::Changes},// cash-out wheel
    {"cmd 305000", CallEffect::Reads},  // moon event tables
    {"cmd 305002", CallEffect::Reads},  // moon event
    {"cmd 305004", CallEffect::Changes},// moon play
    {"cmd 305006", CallEffect::Changes},// moon stage reward
    {"cmd 306000", CallEffect::Reads},  // mine
    {"cmd 306002", CallEffect::Reads},  // mine rows
    {"cmd 306004", CallEffect::Changes},// dig report
    {"cmd 306006", CallEffect::Changes},// new mine
    {"cmd 306008", CallEffect::Changes},// mine newcomer reward
    {"cmd 306010", CallEffect::Changes},// mine exchange
    {"cmd 306200", CallEffect::Reads},  // star competition
    {"cmd 306202", CallEffect::Changes},// star competition reward
    {"cmd 306204", CallEffect::Changes},// star competition stage reward
    {"cmd 306206", CallEffect::Reads},  // star competition ranks
    {"cmd 306300", CallEffect::Reads},  // multi-stage pack
    {"cmd 306400", CallEffect::Reads},  // multi-pay pack
    {"cmd 306402", CallEffect::Sets},   // multi-pay pack refresh
    {"cmd 306404", CallEffect::Reads},  // activity data
    {"cmd 306406", CallEffect::Changes},// achievement package
    {"cmd 306408", CallEffect::Reads},  // big item status
    {"cmd 306500", CallEffect::Reads},  // island upgrade offer
    {"cmd 306502", CallEffect::Changes},// island upgrade reward
    {"cmd 360600", CallEffect::Reads},  // big pack
    {"cmd 360701", CallEffect::Changes},// purchase delivery
    {"cmd 360703", CallEffect::Changes},// coin exchange
    {"cmd 360800", CallEffect::Reads},  // guess
    {"cmd 360802", CallEffect::Changes},// guess open
    {"cmd 360804", CallEffect::Changes},// guess revive
    {"cmd 360806", CallEffect::Changes},// guess exit
    {"cmd 370000", CallEffect::Changes},// build
    {"cmd 370002", CallEffect::Reads},  // island
    {"cmd 370010", CallEffect::Changes},// island star reward
    {"cmd 370020", CallEffect::Changes},// island share reward
    {"cmd 3700100", CallEffect::Sets},  // unlock mark
    {"cmd 3700104", CallEffect::Reads}, // unlock marks
    {"cmd 3700201", CallEffect::Sets},  // avatar frame worn
    {"cmd 3700203", CallEffect::Reads}, // avatar frames
    {"cmd 3700300", CallEffect::Sets},  // push token
    {"cmd 3700401", CallEffect::Reads}, // invitations
    {"cmd 3700403", CallEffect::Changes},// invitation reward
    {"cmd 3700405", CallEffect::Changes},// invitation reward sent
    {"cmd 3700409", CallEffect::Changes},// invitation
    {"cmd 3700501", CallEffect::Reads}, // message centre
    {"cmd 3700503", CallEffect::Changes},// message centre reward
    {"cmd 3700507", CallEffect::Sets},  // mail status
    {"cmd 3700600", CallEffect::Sets},  // tutorial step
    {"cmd 3700602", CallEffect::Changes},// newcomer bind reward
    {"cmd 3700700", CallEffect::Reads}, // pass
    {"cmd 3700702", CallEffect::Changes},// pass claim
    {"cmd 3700704", CallEffect::Changes},// pass levels bought
    {"cmd 700000", CallEffect::Reads},  // storage secret
    {"cmd 700002", CallEffect::Sets},   // storage status report
    {"cmd 800000", CallEffect::Reads},  // slot detail
    {"cmd 800002", CallEffect::Sets},   // energy recovery, counted by the server's clock
    {"cmd 800004", CallEffect::Changes},// spin
    {"cmd 800006", CallEffect::Changes},// raid
    {"cmd 800008", CallEffect::Changes},// shot
    // Form paths.
    {"action/detail/", CallEffect::Reads},
    {"action/reward/", CallEffect::Changes},
    {"actionCard/config", CallEffect::Reads},
    {"actionCard/finishReward", CallEffect::Changes},
    {"actionCard/info", CallEffect::Reads},
    {"activity/get", CallEffect::Reads},
    {"backUser/protectReward", CallEffect::Changes},
    {"bigMap/getData", CallEffect::Reads},
    {"callBackAction/backReward", CallEffect::Changes},
    {"callBackAction/callBack", CallEffect::Changes},
    {"callBackAction/callReward", CallEffect::Changes},
    {"callBackAction/getcallBackList", CallEffect::Reads},
    {"changeLog/get", CallEffect::Reads},
    {"code/reward/", CallEffect::Changes},
    {"dailyPack/getInfo", CallEffect::Reads},
    {"dungeon/attack", CallEffect::Changes},
    {"dungeon/create", CallEffect::Changes},
    {"dungeon/detail", CallEffect::Reads},
    {"dungeon/entrance", CallEffect::Reads},
    {"dungeon/friends", CallEffect::Reads},
    {"dungeon/invite", CallEffect::Changes},
    {"dungeon/join", CallEffect::Changes},
    {"dungeon/reward", CallEffect::Changes},
    {"dungeon/rewards", CallEffect::Reads},
    {"email/report", CallEffect::Sets},
    {"family/agreeJoin", CallEffect::Changes},
    {"family/appoint", CallEffect::Sets},
    {"family/begJoin", CallEffect::Changes},
    {"family/begJoinList", CallEffect::Reads},
    {"family/cleanIsDemoted", CallEffect::Sets},
    {"family/create", CallEffect::Changes},
    {"family/exchange", CallEffect::Changes},
    {"family/familyList", CallEffect::Reads},
    {"family/getConfig", CallEffect::Reads},
    {"family/ignoreJoin", CallEffect::Changes},
    {"family/infoNew", CallEffect::Reads},
    {"family/kicking", CallEffect::Changes},
    {"family/lastSeasonRank", CallEffect::Reads},
    {"family/mall", CallEffect::Reads},
    {"family/modify", CallEffect::Sets},
    {"family/pastRank", CallEffect::Reads},
    {"family/quit", CallEffect::Changes},
    {"family/rank", CallEffect::Reads},
    {"family/rankReward", CallEffect::Changes},
    {"family/secondInfo", CallEffect::Reads},
    {"family/sendReport", CallEffect::Changes},
    {"family/sign", CallEffect::Changes},
    {"friendHelp/getTarget", CallEffect::Reads},
    {"friendHelp/help", CallEffect::Changes},
    {"friendHelp/msg", CallEffect::Reads},
    {"friendHelp/reward/", CallEffect::Changes},
    {"fruit/finalReward", CallEffect::Changes},
    {"fruit/list", CallEffect::Reads},
    {"fruit/refresh", CallEffect::Changes},
    {"fruit/simpleReward", CallEffect::Changes},
    {"function/compensate", CallEffect::Changes},
    {"function/compensateInfo", CallEffect::Reads},
    {"game/update/", CallEffect::Reads},
    {"guardCard/complete", CallEffect::Changes},
    {"guardCard/exchangeGod", CallEffect::Changes},
    {"guardCard/exchangeReward", CallEffect::Changes},
    {"guardCard/getGodCardExpire", CallEffect::Reads},
    {"guardCard/info", CallEffect::Reads},
    {"guardCard/message", CallEffect::Reads},
    {"guardCard/send", CallEffect::Changes},
    {"guardCard/upgradeList", CallEffect::Reads},
    {"guardCard/upgradeReward", CallEffect::Changes},
    {"guideMark/set", CallEffect::Sets},
    {"happy/lottery", CallEffect::Changes},
    {"limitCardBox/get", CallEffect::Changes},
    {"mineShell/buy/", CallEffect::Changes},
    {"mineShell/list/", CallEffect::Reads},
    {"mineShell/money/", CallEffect::Changes},
    {"msgcenter/report", CallEffect::Sets},
    {"pic/List/", CallEffect::Reads},
    {"pic/change/", CallEffect::Changes},
    {"pic/changeState/", CallEffect::Changes},
    {"pic/checkGuide/", CallEffect::Reads},
    {"pic/reward/", CallEffect::Changes},
    {"pic/send/", CallEffect::Changes},
    {"pic/sendMessage/", CallEffect::Changes},
    {"pic/take", CallEffect::Sets},
    {"profile/get", CallEffect::Reads},
    {"profile/update", CallEffect::Sets},
    {"rank/get/", CallEffect::Reads},
    {"recruitment/sure", CallEffect::Changes},
    {"recruitment/unActive", CallEffect::Changes},
    {"report/familyKick", CallEffect::Sets},
    {"report/share", CallEffect::Sets},
    {"screenAD/get", CallEffect::Reads},
    {"screenAD/incryPop", CallEffect::Changes},
    {"share/check", CallEffect::Reads},
    {"share/reward", CallEffect::Changes},
    {"slingshot/change", CallEffect::Changes},
    {"slingshot/changeState", CallEffect::Changes},
    {"slingshot/friends/", CallEffect::Reads},
    {"slingshot/getBox/", CallEffect::Changes},
    {"slingshot/getShotMsg", CallEffect::Reads},
    {"slingshot/msgcenter/", CallEffect::Reads},
    {"slingshot/quitFriend/", CallEffect::Sets},
    {"slingshot/send/", CallEffect::Changes},
    {"slingshot/shot/", CallEffect::Changes},
    {"slingshot/useMagicBottle/", CallEffect::Changes},
    {"starBox/buy", CallEffect::Changes},
    {"tradeSystem/exchange", CallEffect::Changes},
    {"tradeSystem/operate", CallEffect::Changes},
    {"tradeSystem/send", CallEffect::Changes},
    {"unionStarComp/check", CallEffect::Reads},
    {"unionStarComp/memberRank", CallEffect::Reads},
    {"unionStarComp/reward", CallEffect::Changes},
    {"unionStarComp/unionRank", CallEffect::Reads},
    {"userMsg/get", CallEffect::Reads},
    {"userfriend/field/", CallEffect::Reads},
    {"userfriend/get/", CallEffect::Changes},
    {"userfriend/listNew/", CallEffect::Reads},
    {"userfriend/send/", CallEffect::Changes},
    {"userinfo/pushSwitch", CallEffect::Sets},
    {"userinvite/eachReward/", CallEffect::Changes},
    {"userinvite/send", CallEffect::Changes},
    {"userplanet/protect/", CallEffect::Changes},
    {"userplanet/showRank", CallEffect::Reads},
    {"videoAD/auth", CallEffect::Sets},
    {"videoAD/pop", CallEffect::Changes},
    {"videoAD/prePop", CallEffect::Changes},
    {"videoAD/pullNew", CallEffect::Reads},
    {"videoAD/reward", CallEffect::Changes},
    {"watchGo/scratchCard/exchange", CallEffect::Changes},
    {"watchGo/scratchCard/info", CallEffect::Reads},
    {"watchGo/scratchCard/open", CallEffect::Changes},
    {"wishTree/check", CallEffect::Reads},
    {"wishTree/progress", CallEffect::Reads},
    {"wishTree/reward", CallEffect::Changes},
    {"wishTree/wish", CallEffect::Changes},
};

std::string CallOfCommand(std::int32_t cmd) { return "cmd " + std::to_string(cmd); }

// Every call there is to know: the schemas' paired commands, and what the game server
// answers (its form paths and remote calls).
std::set<std::string> EveryCallThereIs(const devserver::GameApi& api) {
    std::set<std::string> out;
    for (std::int32_t cmd : pb::kPairedCommands) out.insert(CallOfCommand(cmd));
    for (std::int32_t cmd : api.Commands()) out.insert(CallOfCommand(cmd));
    for (const std::string& path : api.FormPaths()) out.insert(path);
    return out;
}

TEST_F(LostReplyTest, TheTableNamesEveryCallAndNothingElse) {
    std::set<std::string> table;
    for (const KnownCall& known : kKnownCalls)
        EXPECT_TRUE(table.insert(std::string(known.what)).second) << known.what << " is in the table twice";
    const std::set<std::string> every = EveryCallThereIs(*api_);
    std::vector<std::string> missing, unknown;
    std::set_difference(every.begin(), every.end(), table.begin(), table.end(), std::back_inserter(missing));
    std::set_difference(table.begin(), table.end(), every.begin(), every.end(), std::back_inserter(unknown));
    EXPECT_TRUE(missing.empty()) << "calls the table does not say the effect of: " << testing::PrintToString(missing);
    EXPECT_TRUE(unknown.empty()) << "calls nothing makes or answers: " << testing::PrintToString(unknown);
}

// Each call that changes the server's state, under each lost reply with repeats not told
// apart: the request layer sends it once and leaves its outcome unknown, the cue its
// feature reads the server's state back on rather than offering the same call again.
TEST_F(LostReplyTest, EveryCallThatChangesTheServersStateIsSentOnceWhenItsReplyIsLost) {
    const pb::SlotDetailRpcReq empty;  // any request: the layer is what is shown
    for (const KnownCall& known : kKnownCalls) {
        if (known.effect == CallEffect::Reads) continue;
        const std::string what(known.what);
        const bool command = what.starts_with("cmd ");
        const std::int32_t cmd = command ? std::stoi(what.substr(4)) : 0;
        const std::string path = command ? "gateway/rpc" : what;
        if (!command && !std::ranges::count(api_->FormPaths(), path)) continue;  // not served: the check above says so
        // The devserver answers every state-changing command, so none goes untried.
        if (command && !std::ranges::count(api_->Commands(), cmd)) {
            ADD_FAILURE() << what << " changes the server's state but the devserver does not answer it";
            continue;
        }
        auto sent = [&] {
            int n = 0;
            for (const devserver::GameCall& call : api_->Calls(path)) n += !command || call.cmd == cmd;
            return n;
        };
        for (devserver::LostReply fault : devserver::kLostReplies) {
            SCOPED_TRACE(what + ", " + std::string(devserver::Name(fault)));
            const int before = sent();
            devserver::LoseNextReply(*api_, path, fault);
            std::shared_ptr<HTTPOperation> op =
                command ? HTTP::SubmitProto(cmd, empty, false) : HTTP::Submit(path, nullptr, false);
            RunUntil([&] { return !op->Poll(); }, 4000);
            EXPECT_EQ(sent(), before + 1) << "one call, sent once";
            // On a bare-protobuf path sent in the clear, an empty body is the reply message with
            // every field at its default, which a server may send: there an emptied body, or a
            // cut one that was empty, reads as that reply.
            const bool emptyMessage = !command && (fault == devserver::LostReply::Empty ||
                                                   fault == devserver::LostReply::CutMidBody) &&
                                      !api_->Calls(path).back().encrypted && op->GetProtoData() &&
                                      op->GetProtoData()->ByteSizeLong() == 0;
            if (!emptyMessage) {
                EXPECT_TRUE(op->OutcomeUnknown()) << "a lost reply leaves the outcome unknown";
            }
            api_->SetDeduplication(true);
        }
    }
}

TEST_F(LostReplyTest, ABuildWhoseReplyIsLostIsMadeOnceAndTheClientShowsTheServersIsland) {
    island::BuildMgr* builds = island::BuildMgr::Instance();
    ASSERT_NE(builds, nullptr);
    ASSERT_NE(Global::islandData->config, nullptr);
    ASSERT_EQ(Levels(), std::vector<int>(5, 0));
    ShownTips tips;
    int index = 0;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        const int before = PlanetOperations();
        tips.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        std::vector<bool> answers;
        builds->UpgradeItem(index++ % 5, [&answers](bool ok) { answers.push_back(ok); });
        RunUntil([&] { return !builds->IsRequesting() && !answers.empty(); }, 4000);
        Settle();
        EXPECT_EQ(PlanetOperations(), before + 1) << "one tap, one build";
        EXPECT_EQ(answers, std::vector<bool>{false});
        ExpectTheServersState();
        EXPECT_TRUE(OneReadableTip(TapTips(tips)));
        api_->SetDeduplication(true);
    }
    // The server made one build a tap: its five first, building 1 to 5 to level 1.
    EXPECT_EQ(Levels(), std::vector<int>(5, 1));
}

TEST_F(LostReplyTest, ASpinWhoseReplyIsLostIsPlayedOnceAndTheClientShowsTheServersCoins) {
    slot::SlotMgr* slot = slot::SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    ShownTips tips;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        const int before = Spins();
        tips.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        ASSERT_TRUE(slot->PlaySlot());
        RunUntil([slot] { return !slot->IsPlaying(); }, 4000);
        Settle();
        EXPECT_EQ(Spins(), before + 1) << "one tap, one spin";
        ExpectTheServersState(false);
        EXPECT_TRUE(OneReadableTip(TapTips(tips)));
        api_->SetDeduplication(true);
    }
}

TEST_F(LostReplyTest, AnUnreadableReplyToABuildTheServerMadeLeavesTheServersIslandAndCoins) {
    island::BuildMgr* builds = island::BuildMgr::Instance();
    ASSERT_NE(builds, nullptr);
    api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
    std::vector<bool> answers;
    builds->UpgradeItem(2, [&answers](bool ok) { answers.push_back(ok); });
    RunUntil([builds] { return !builds->IsRequesting(); }, 3000);
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(api_->Calls("game/update/").size(), 1u) << "the player's state is read from the server";
    // The server's first build was building 1's, for 1,000 coins, whatever was tapped.
    EXPECT_EQ(Levels(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Global::userData->Money()->Value(), 99000);
}

TEST_F(LostReplyTest, AnUnreadableReplyToASpinTheServerPlayedLeavesTheServersCoins) {
    slot::SlotMgr* slot = slot::SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    ASSERT_EQ(Global::userData->Money()->Value(), 100000);
    // The server plays the first spin (3,000 coins), but its reply does not read.
    api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
    ASSERT_TRUE(slot->PlaySlot());
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(api_->Calls("game/update/").size(), 1u) << "the player's state is read from the server";
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
    // The next spin (energy) reads well and leaves the coins as the server has them.
    ASSERT_TRUE(slot->PlaySlot());
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
}

}  // namespace
}  // namespace game::test
