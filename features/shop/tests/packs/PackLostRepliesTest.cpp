// A staged pack's coin stage bought with an exchange whose reply is lost, under each lost
// reply with repeats not told apart: the server counted the purchase, so before the window
// takes a press again the pack reads its stage back behind the cover and the window hears
// the stage move on; the shop's own read-back of the exchange runs beside it.

#include <atomic>
#include <map>
#include <mutex>

#include "cmd.pb.h"
#include "features/shop/TradeController.h"
#include "features/shop/tests/PackFixture.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::shop::test {
namespace {

using json = nlohmann::json;

class PackLostReplyTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        // The server's side: an exchange of a stage's product buys it, and the packs'
        // states count the exchanges received.
        api_->HandleRpc(pb::CMD_PAY_EXCHANGE_REQ, [this](const devserver::GameCall& call) {
            pb::PayExchangeReq req;
            req.ParseFromString(call.body);
            {
                std::lock_guard lock(mutex_);
                ++exchanged_[req.configid()];
            }
            pb::PayExchangeRsp rsp;
            rsp.mutable_head()->set_code(0);
            return rsp.SerializeAsString();
        });
        api_->HandleRpc(pb::CMD_ACTION_BIG_PACK_INFO_REQ, [this](const devserver::GameCall&) {
            ++bigPackReads_;
            // 701 bought, 704 (coins) on offer, then 703.
            const bool bought = Exchanged(704) > 0;
            pb::BigPackDetailRsp rsp;
            rsp.mutable_head()->set_code(0);
            rsp.set_current(bought ? 3 : 2);
            for (const auto& [pid, done] : {std::pair{701, true}, std::pair{704, bought}, std::pair{703, false}}) {
                pb::BigPackLevel* level = rsp.add_levels();
                level->set_total(1);
                level->set_bought(done ? 1 : 0);
                level->set_pid(pid);
                level->set_levelid(pid);
            }
            return rsp.SerializeAsString();
        });
        api_->HandleRpc(pb::CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ, [this](const devserver::GameCall&) {
            ++stageReads_;
            // Level 1002 (606, coins) on sale, then 1003.
            pb::MultiStagePackInfoRsp rsp;
            rsp.mutable_head()->set_code(0);
            rsp.set_modelid(1);
            rsp.set_curstage(Exchanged(606) > 0 ? 1003 : 1002);
            rsp.set_buytimes(0);
            return rsp.SerializeAsString();
        });
        json rows = json::array();
        for (const auto& [level, pid] : {std::pair{1001, 601}, std::pair{1002, 606}, std::pair{1003, 603}})
            rows.push_back({{"levelID", level}, {"levelInfo", {{{"modelID", 1}, {"pid", pid}, {"buyLimit", 1}}}}});
        PublishTables({{"MultiStagePack.bytes", rows}});
        Insert(GiftBagRow("bigPack"));
        Insert(GiftBagRow("multiStagePack"));
        RunUntil([&] { return bigPack_->IsDataBack() && stages_->IsDataBack(); });
        EventCenter::AddListener(
            EventNames::BigPackBuyTimesChange,
            [this](const BigPackBuyTimeChangeParam& change) { bigPackChanges_.push_back(change.hadUpStage); }, this);
        EventCenter::AddListener(
            EventNames::MultiStagePackBuyTimeChange, [this](bool upStage) { stageChanges_.push_back(upStage); }, this);
        EventCenter::AddListener(
            EventNames::TradeFailed,
            [this](const ShopListItemPtr&) {
                ++failed_;
                coveredWhenFailed_ = ReadBacks::Running();
            },
            this);
        // The shop's read-back of the exchange (the coins), which the packs' join.
        ReadBacks::Register({CallEffects::Command(pb::CMD_PAY_EXCHANGE_REQ)}, this, [this] {
            return [](int& reads) -> engine::Routine {
                ++reads;
                co_await engine::NextFrame{};
            }(coinReads_);
        });
    }
    void TearDown() override {
        ReadBacks::RemoveAllFor(this);
        PackTest::TearDown();
    }
    int Exchanged(int pid) {
        std::lock_guard lock(mutex_);
        return exchanged_[pid];
    }
    // The pack's stage bought with coins, as its window's buy button trades it, its reply
    // lost so; ends once the read-backs have.
    void TradeLosingTheReply(int pid, devserver::LostReply fault) {
        failed_ = coinReads_ = 0;
        coveredWhenFailed_ = false;
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        TradeController::TradeGoods(TradeController::Param(
            products_->GetItemByPid(pid), ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage), nullptr));
        RunUntil([&] { return failed_ > 0 && !ReadBacks::Running(); });
        Frames(2);
        api_->SetDeduplication(true);
    }
    // The server forgets the purchases, and the packs read their stages again.
    void Restart() {
        {
            std::lock_guard lock(mutex_);
            exchanged_.clear();
        }
        bigPack_->RequestData();
        RunUntil([&] { return !bigPack_->IsRequesting() && bigPack_->Data().CurrentStage == 1; });
        bigPackChanges_.clear();
        stageChanges_.clear();
    }

    std::mutex mutex_;
    std::map<int, int> exchanged_;  // by pid, the server's
    std::vector<bool> bigPackChanges_, stageChanges_;
    int failed_ = 0;
    bool coveredWhenFailed_ = false;
    int coinReads_ = 0;
    std::atomic<int> bigPackReads_ = 0, stageReads_ = 0;  // the packs' states read
};

TEST_F(PackLostReplyTest, ABigPackStageWhoseExchangeReplyIsLostIsReadBackBeforeItCanBeBoughtAgain) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        Restart();
        ASSERT_EQ(bigPack_->Data().CurrentStage, 1) << "704 on offer";
        const int reads = bigPackReads_.load();
        TradeLosingTheReply(704, fault);
        EXPECT_EQ(Exchanged(704), 1) << "sent once";
        EXPECT_EQ(failed_, 1);
        EXPECT_TRUE(coveredWhenFailed_) << "the window's input comes back under the cover";
        EXPECT_EQ(bigPackReads_.load(), reads + 1) << "the pack's state is read back";
        EXPECT_EQ(bigPack_->Data().CurrentStage, 2) << "the window offers the next stage";
        EXPECT_EQ(bigPack_->Data().stageDataList[1].hadBuyTimes, 1);
        EXPECT_EQ(bigPackChanges_, std::vector<bool>{true}) << "the window moves on";
        EXPECT_TRUE(stageChanges_.empty()) << "the other pack's stage did not move";
        EXPECT_EQ(coinReads_, 1) << "the coins are read back too";
    }
}

TEST_F(PackLostReplyTest, AMultiStagePackStageWhoseExchangeReplyIsLostIsReadBackBeforeItCanBeBoughtAgain) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        Restart();
        // The server's stage on sale again, as the server now holds it.
        stages_->Data().CurrentStage = 1;
        ASSERT_EQ(stages_->Data().Current()->Id, 606);
        const int reads = stageReads_.load();
        TradeLosingTheReply(606, fault);
        EXPECT_EQ(Exchanged(606), 1) << "sent once";
        EXPECT_EQ(failed_, 1);
        EXPECT_TRUE(coveredWhenFailed_) << "the window's input comes back under the cover";
        EXPECT_EQ(stageReads_.load(), reads + 1) << "the pack's state is read back";
        ASSERT_NE(stages_->Data().Current(), nullptr);
        EXPECT_EQ(stages_->Data().Current()->Id, 603) << "the window offers the next stage";
        EXPECT_EQ(stageChanges_, std::vector<bool>{true}) << "the window moves on";
        EXPECT_TRUE(bigPackChanges_.empty()) << "the other pack's stage did not move";
        EXPECT_EQ(coinReads_, 1) << "the coins are read back too";
    }
}

}  // namespace
}  // namespace game::shop::test
