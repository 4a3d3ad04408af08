// The signed-in client when a reply is lost on its way back (held past the time-out, cut,
// unreadable) and the server does not tell repeats: the call is sent once, the client reads
// the player's state back, and it ends where the server's is, with one tip. The table of
// every call the client can make says which change the server's state; each of those has a
// read-back, and is sent once under every lost reply, its outcome left unknown and its
// feature's read-back run behind the cover.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "core/IFeatureQueries.h"
#include "core/NetUtils.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "assets/tests/ShownTips.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "net/WebRequest.h"
#include "engine/Screen.h"
#include "engine/ui/Press.h"
#include "state/GameStateMgr.h"
#include "tools/devserver/LostReplies.h"
#include "features/island/build/BuildMgr.h"
#include "features/pet/PetMgr.h"
#include "features/slot/BetData.h"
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

// Every call the client makes, with its effect on what the server holds.
const std::span<const KnownCall> kKnownCalls = CallEffects::All();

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

TEST_F(LostReplyTest, EveryCallThatChangesTheServersStateHasAReadBack) {
    std::vector<std::string> missing;
    for (const KnownCall& known : kKnownCalls)
        if (known.effect == CallEffect::Changes && !ReadBacks::Registered(known.what))
            missing.emplace_back(known.what);
    EXPECT_TRUE(missing.empty()) << "calls that change the server's state and that nothing reads back: "
                                 << testing::PrintToString(missing);
}

// The table's name of a call the devserver received.
std::string CallOf(const devserver::GameCall& call) {
    return call.path == "gateway/rpc" ? CallOfCommand(call.cmd) : call.path;
}

// Calls whose read-back reads what only the feature's own request names, and so reads
// nothing after the bare call made here: the application reads the union it applied to.
const std::set<std::string, std::less<>> kReadBackNeedsItsCaller = {"family/begJoin"};

// The calls of the table, cut into slices that each run in a process of their own.
constexpr int kSlices = 4;

class LostReplySliceTest : public LostReplyTest, public testing::WithParamInterface<int> {
protected:
    std::span<const KnownCall> Slice() const {
        const std::size_t n = kKnownCalls.size(), at = static_cast<std::size_t>(GetParam());
        const std::size_t from = n * at / kSlices, to = n * (at + 1) / kSlices;
        return kKnownCalls.subspan(from, to - from);
    }
    // The cover the loading hold shows over the whole canvas.
    static engine::GameObject* Cover() {
        engine::GameObject* canvas = engine::GameObject::Find("GameCanvas");
        engine::Transform* cover = canvas ? canvas->transform().Find("DisableAll") : nullptr;
        return cover ? &cover->gameObject() : nullptr;
    }
    // The feature's read-back of a call whose reply was just lost: it runs, a press lands
    // on the cover while it does, it ends, and what it read is the server's.
    void ExpectTheReadBack(std::size_t callsBefore) {
        ASSERT_TRUE(ReadBacks::Running()) << "no read-back runs when the caller resumes";
        engine::GameObject* cover = Cover();
        ASSERT_NE(cover, nullptr);
        const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
        const engine::ui::PressReach reach = engine::ui::PressDown(centre);
        engine::ui::PressUp(centre);
        EXPECT_TRUE(reach.hit && reach.Reaches(*cover))
            << "a press while it reads back reaches " << (reach.hit ? reach.hit->name() : "nothing");
        // Within the longest a read-back may hold the input (30 s): one that runs that long
        // waits on something that never comes.
        RunUntil([] { return !ReadBacks::Running(); }, 1500);
        const std::vector<devserver::GameCall> calls = api_->Calls();
        bool read = false;
        for (std::size_t i = callsBefore; i < calls.size(); ++i)
            read = read || CallEffects::Of(CallOf(calls[i])) == CallEffect::Reads;
        EXPECT_TRUE(read) << "nothing that reads reached the server after the lost reply";
    }
};

// What the player set on the device and has not sent before the call: a pet put in a
// carry slot, which only the pet window's close sends.
constexpr int kCarriedByThePlayer = 5;
constexpr pet::PetStatus kItsSlot = pet::PetStatus::carry2;

// Each call that changes the server's state, under each lost reply with repeats not told
// apart, row by row:
// - the request layer sends it once and leaves its outcome unknown, the cue its feature
//   reads the server's state back on rather than offering the same call again;
// - the layer runs that read-back behind the cover: it reads, and ends;
// - one tip, which offers no second try;
// - what the player set before the call and has not sent is what the client holds, and
//   so shows, after the read-back: a read-back takes what the server holds, which does not
//   know it yet. (What the server gave shows once read back: each feature's own tests.)
TEST_P(LostReplySliceTest, EveryCallThatChangesTheServersStateIsSentOnceWhenItsReplyIsLost) {
    const pb::SlotDetailRpcReq empty;  // any request: the layer is what is shown
    ShownTips tips;
    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_NE(states, nullptr);
    for (const KnownCall& known : Slice()) {
        if (known.effect == CallEffect::Reads) continue;
        const std::string what(known.what);
        const bool readsBack = known.effect == CallEffect::Changes && ReadBacks::Registered(what) &&
                               !ReadBacks::ReadsBackAtCallSite(what);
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
            // What a read-back before left running, covered or sent has ended, so the next
            // reply the server loses is this call's; and a frame has passed, since lost
            // replies in one frame share one tip.
            engine().RunFrame();
            RunUntil([states] {
                return !ReadBacks::Running() && !states->LoadingActive().Value() && WebRequest::InFlight() == 0;
            }, 2400);
            const int before = sent();
            const std::size_t callsBefore = api_->Calls().size();
            tips.clear();
            pet::PetMgr* pets = pet::PetMgr::Instance();
            ASSERT_NE(pets, nullptr);
            pets->SetCarryStatus(kCarriedByThePlayer, kItsSlot);
            devserver::LoseNextReply(*api_, path, fault);
            // A short time-out: the held reply costs two seconds, not the default ten.
            std::shared_ptr<HTTPOperation> op =
                command ? HTTP::SubmitProto(cmd, empty, false, 2) : HTTP::Submit(path, nullptr, 2, false);
            RunUntil([&] { return !op->Poll(); }, 4000);
            EXPECT_EQ(sent(), before + 1) << "one call, sent once";
            // On a bare-protobuf path an empty body is the reply message with every field at
            // its default, which a server may send for a call that sets; a call that changes
            // the server's state always hears what became of it, so there it is a lost reply.
            const bool emptyMessage = known.effect != CallEffect::Changes && op->GetProtoData() &&
                                      op->GetProtoData()->ByteSizeLong() == 0 &&
                                      (fault == devserver::LostReply::Empty ||
                                       fault == devserver::LostReply::CutMidBody);
            if (!emptyMessage) {
                EXPECT_TRUE(op->OutcomeUnknown()) << "a lost reply leaves the outcome unknown";
            }
            if (readsBack) {
                if (!kReadBackNeedsItsCaller.contains(what))
                    ExpectTheReadBack(callsBefore);
                const std::vector<std::string> shown = TapTips(tips);
                EXPECT_TRUE(OneReadableTip(shown));
                EXPECT_EQ(std::ranges::count(shown, std::string(NetUtils::LostReplyText)), 1)
                    << testing::PrintToString(shown);
                EXPECT_EQ(pets->CarriedId(kItsSlot), kCarriedByThePlayer)
                    << "the read-back took away what the player set and has not sent";
            }
            api_->SetDeduplication(true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, LostReplySliceTest, testing::Range(0, kSlices));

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
        EXPECT_EQ(TapTips(tips), std::vector<std::string>{NetUtils::LostReplyText}) << "one tip, with no second try";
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
        ASSERT_TRUE(slot->PlaySlot(slot::SlotSpin{slot::BetData::Multiple()}));
        RunUntil([slot] { return !slot->IsPlaying(); }, 4000);
        Settle();
        EXPECT_EQ(Spins(), before + 1) << "one tap, one spin";
        ExpectTheServersState(false);
        EXPECT_TRUE(OneReadableTip(TapTips(tips)));
        EXPECT_EQ(TapTips(tips), std::vector<std::string>{NetUtils::LostReplyText}) << "one tip, with no second try";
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
    ASSERT_TRUE(slot->PlaySlot(slot::SlotSpin{slot::BetData::Multiple()}));
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(api_->Calls("game/update/").size(), 1u) << "the player's state is read from the server";
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
    // The next spin (energy) reads well and leaves the coins as the server has them.
    ASSERT_TRUE(slot->PlaySlot(slot::SlotSpin{slot::BetData::Multiple()}));
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
}

}  // namespace
}  // namespace game::test
