// The union store's goods and exchanges: the kinds a record makes, the goods list held
// between visits, exchanges that update every good of the same id, and the refusals of the
// devserver's store shown as error tips.

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/union/store/UnionStore.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "net/ErrorCodeHelper.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {

// Every test starts logged in, with a freshly reset devserver store and a listener that counts the
// goods callbacks. Those counts are what the helpers wait on, and the recorded events, tips and
// rewards show what an exchange caused.
class UnionStoreTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        // Exchanges made by an earlier test would otherwise show up in the server's record, which
        // some tests compare as a whole.
        ASSERT_EQ(PostDev("/dev/unionstore/reset", "{}"), 200);
        Record(EventNames::UnionStoreExchangeSuc);
        Record(EventNames::ToUnionPanel);
        EventCenter::AddListener(
            EventNames::OnConstructGotReward,
            [this](const std::shared_ptr<RewardDisplayInfo>& info) {
                ++rewardsShown_;
                lastShown_ = info;
            },
            this);
        Login(1002, 2);
        // Taken after Login, because GetUnionStore returns the store of the union manager running
        // at that moment.
        store_ = &GetUnionStore();
        store_->OnGoodsDataGetFinishEvent.Add(this, [this](const UnionStorePropertyList& list) {
            ++goodsCalls_;
            lastList_ = list;
        });
    }
    void TearDown() override {
        // The listener goes first, while the store that store_ points to is still there; the base
        // teardown comes after.
        store_->OnGoodsDataGetFinishEvent.Remove(this);
        UnionTest::TearDown();
    }

    // Fetches (or reuses) the list and waits for its callback.
    void Fetch() {
        // Read before the request: a held list calls back inside RequestStoreData, and a count
        // taken later would wait for a callback that has already happened.
        const int before = goodsCalls_;
        store_->RequestStoreData();
        RunUntil([&] { return goodsCalls_ > before; });
        Frames(3);
    }
    // An exchange and its reply.
    void Exchange(const UnionStorePropertyPtr& prop, int num) {
        // The call count shows that the request went out, not that its reply was applied; the ten
        // frames after the wait leave time for that.
        const std::size_t before = CallsOf("family/exchange");
        store_->ExchangeProp(prop, num);
        RunUntil([&] { return CallsOf("family/exchange") > before; });
        Frames(10);
    }
    // Searches the list as it is now, so it finds the new object after a refetch. The result is
    // null when the id is absent, as after a failed fetch.
    UnionStorePropertyPtr Good(int id) const {
        for (const auto& g : store_->GetUnionStorePropertyList())
            if (g->Id == id) return g;
        return nullptr;
    }
    int Contribution() const { return UnionData::Instance()->CurrentContribution(); }
    bool TipHas(const std::string& text) const {
        // Kept in a local because begin and end must come from the same vector.
        const std::vector<std::string> tips = tips_.messages();
        return std::any_of(tips.begin(), tips.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }

    UnionStore* store_ = nullptr;
    int goodsCalls_ = 0;
    int rewardsShown_ = 0;
    std::shared_ptr<RewardDisplayInfo> lastShown_;
    UnionStorePropertyList lastList_;
};

TEST_F(UnionStoreTest, RecordsMakeGoodsOfTheKindTheirGoodIdSelects) {
    struct Case {
        int goodId;
        const char* kind;
        std::string name;
    };
    // A goodId of 0 means the field is left out of the record, which must make a plain reward just
    // as the unknown 7 does. Only the box adds the reward's "param" 4 to its name.
    const std::vector<Case> cases = {{222, "box", "guardBox4"}, {220, "task", "guardBox"}, {0, "reward", "guardBox"},
                                     {7, "reward", "guardBox"}};
    for (const auto& c : cases) {
        Json record = {{"id", 9},
                       {"goodName", "guardBox"},
                       {"level", 2},
                       {"contribution", 30},
                       {"limit", 4},
                       {"rewardList", Json::array({{{"type", "guardCardBox"}, {"num", 1}, {"param", 4}}})}};
        if (c.goodId) record["goodID"] = c.goodId;
        auto prop = UnionStorePropertyProxy::CreateUnionStorePropety(record);
        const std::string kind = dynamic_cast<UnionStoreProperty_GuardCardBox*>(prop.get())   ? "box"
                                 : dynamic_cast<UnionStoreProperty_TaskRefresh*>(prop.get()) ? "task"
                                 : dynamic_cast<UnionStoreProperty_Reward*>(prop.get())      ? "reward"
                                                                                             : "?";
        EXPECT_EQ(kind, c.kind) << c.goodId;
        EXPECT_EQ(prop->GoodName, c.name) << c.goodId;
        // The picture is named by the kind for every good, and it is "0" when the record names
        // none.
        EXPECT_EQ(prop->RewardData.GetRewardByIndex(0)->SpecialImg(), std::to_string(c.goodId)) << c.goodId;
        EXPECT_EQ(prop->Id, 9);
        EXPECT_EQ(prop->Level, 2);
        EXPECT_EQ(prop->Contribution, 30);
        EXPECT_EQ(prop->Limit, 4);
        EXPECT_EQ(prop->ExchangedNum, 0);
    }
    // Absent numbers read as 0.
    auto bare = UnionStorePropertyProxy::CreateUnionStorePropety(Json::object());
    EXPECT_EQ(bare->Id, 0);
    EXPECT_EQ(bare->Limit, 0);
    EXPECT_EQ(bare->GoodName, "");
    // 0 exchanged is not below a limit of 0.
    EXPECT_FALSE(bare->CanExchange());
}

TEST_F(UnionStoreTest, TheListIsFetchedOnceAndKeptUnlessAnExchangeFails) {
    Fetch();
    // Asserted, since the lines below index into the list.
    ASSERT_EQ(lastList_.size(), 5u);
    EXPECT_EQ(lastList_[0]->GoodName, "money");
    EXPECT_EQ(lastList_[2]->GoodName, "guardBox2");
    EXPECT_EQ(Contribution(), 1000);
    EXPECT_EQ(CallsOf("family/mall"), 1u);
    // The held list answers at once.
    const int before = goodsCalls_;
    store_->RequestStoreData();
    // No frame runs between the request and this check, so the callback must have come from inside
    // the call.
    EXPECT_EQ(goodsCalls_, before + 1);
    EXPECT_EQ(CallsOf("family/mall"), 1u);

    Exchange(Good(1), 2);
    EXPECT_EQ(Good(1)->ExchangedNum, 2);
    // Two units at 100 each, taken from 1000.
    EXPECT_EQ(Contribution(), 800);
    EXPECT_NE(events_.Arg("UnionStoreExchangeSuc"), nullptr);
    EXPECT_EQ(rewardsShown_, 1);
    // The reply updated the held list: the next visit shows it without asking.
    Fetch();
    EXPECT_EQ(CallsOf("family/mall"), 1u);
    EXPECT_EQ(Good(1)->ExchangedNum, 2);
    // A refused exchange leaves the list unheld: the next visit asks again, and the
    // server's counts come back.
    Exchange(Good(1), 4);
    // The 2 units already taken and 4 more make 6, one of the totals the server refuses as over
    // the limit. The contribution is not the reason, as 4 units cost 400 and 800 is left.
    EXPECT_FALSE(store_->IsHeld());
    Fetch();
    EXPECT_EQ(CallsOf("family/mall"), 2u);
    EXPECT_EQ(Good(1)->ExchangedNum, 2);
    EXPECT_EQ(Contribution(), 800);
}

// The reward display shows what the pieces exchanged give, from the reply's document.
TEST_F(UnionStoreTest, AnExchangeShowsTheRewardOfItsPieces) {
    Fetch();
    Exchange(Good(1), 2);
    ASSERT_EQ(rewardsShown_, 1);
    ASSERT_TRUE(lastShown_);
    EXPECT_EQ(lastShown_->commonRewardData->RewardCount(), 1);
    // The amount is for both pieces together, merged into the single reward counted above.
    EXPECT_EQ(lastShown_->commonRewardData->GetRewardNumByType("money"), 100000);
}

TEST_F(UnionStoreTest, AnExchangeUpdatesEveryGoodOfTheSameId) {
    const Json reply = {{"ret", 0},
                        {"contribution", 500},
                        {"goodList",
                         Json::array({{{"id", 1}, {"goodName", "money"}, {"limit", 5}},
                                      {{"id", 1}, {"goodName", "money"}, {"limit", 5}},
                                      {{"id", 2}, {"goodName", "tili"}, {"limit", 5}}})}};
    // The replies are handed straight to the store, because a list with the same id twice has to
    // be made by hand.
    store_->ApplyStoreReply(&reply);
    ASSERT_EQ(store_->GetUnionStorePropertyList().size(), 3u);
    // The second of the two equal ids is used, so a change to the first shows that goods are
    // matched by id.
    UnionStorePropertyPtr asked = store_->GetUnionStorePropertyList()[1];
    UnionStorePropertyPtr told;
    store_->OnPropertyExchangeFinishEvent.Add(this, [&](const UnionStorePropertyPtr& p) { told = p; });
    const Json exchanged = {{"ret", 0}, {"exchanged", 3}, {"contribution", 200}, {"data", Json::object()}};
    store_->ApplyExchangeReply(asked, &exchanged);
    store_->OnPropertyExchangeFinishEvent.Remove(this);
    const auto& list = store_->GetUnionStorePropertyList();
    EXPECT_EQ(list[0]->ExchangedNum, 3);
    EXPECT_EQ(list[1]->ExchangedNum, 3);
    EXPECT_EQ(list[2]->ExchangedNum, 0);
    // The listener gets the very object the exchange was made with.
    EXPECT_EQ(told, asked);
    EXPECT_EQ(Contribution(), 200);
    EXPECT_TRUE(store_->IsHeld());
}

TEST_F(UnionStoreTest, TheServerRefusesWhatThePageShouldHaveStopped) {
    // Fetched before the server's contribution is lowered, so the client still believes it has
    // 1000 and only the server can refuse.
    Fetch();
    struct Case {
        int id;
        int num;
        int code;
    };
    // Over the limit, locked above the union's level 2, short of contribution.
    ASSERT_EQ(PostDev("/dev/unionstore/set", R"({"uid": 1002, "contribution": 250})"), 200);
    // Six units of good 1 would cost 600, more than the 250 left, yet the answer is the limit's
    // code: the limit is what the server reports first. A refusal does not refetch, so the later
    // cases still find their goods in the list that is no longer held.
    for (const Case& c : std::vector<Case>{{1, 6, 120134}, {5, 1, 120133}, {3, 1, 120135}}) {
        // Tips and events are emptied for each case, so one case cannot pass on what another left
        // behind.
        tips_.clear();
        events_.seen.clear();
        Exchange(Good(c.id), c.num);
        // No pack text for these codes here: the tip is the plain fallback with the code a
        // player quotes to support.
        EXPECT_TRUE(TipHas(ErrorCodeHelper::FallbackText + std::string("(") + std::to_string(c.code) + ")")) << c.id;
        EXPECT_EQ(events_.Arg("UnionStoreExchangeSuc"), nullptr) << c.id;
        EXPECT_FALSE(store_->IsHeld()) << c.id;
    }
    EXPECT_EQ(Good(1)->ExchangedNum, 0);
    // None of the three refusals may leave an exchange on the server.
    EXPECT_EQ(GetDev("/dev/unionstore/exchanges"), "[]");
}

TEST_F(UnionStoreTest, AFailedFetchLeavesAnEmptyListAndStillCallsBack) {
    ASSERT_EQ(PostDev("/dev/unionstore/ret", R"({"path": "family/mall", "ret": 5})"), 200);
    Fetch();
    EXPECT_TRUE(lastList_.empty());
    EXPECT_FALSE(store_->IsHeld());
    // An answer without "ret" fails as well.
    ASSERT_EQ(PostDev("/dev/unionstore/ret", R"({"path": "family/mall", "omit": true})"), 200);
    Fetch();
    EXPECT_TRUE(lastList_.empty());
    // Nothing was changed on the server before this fetch: the omitted "ret" applied to one reply
    // only. Since the failures never marked the list as held, this call goes to the server and
    // brings back all five goods.
    Fetch();
    EXPECT_EQ(lastList_.size(), 5u);
}

TEST_F(UnionStoreTest, ATaskRefreshSwitchesToTheTargetTabWithoutAReward) {
    Fetch();
    Exchange(Good(4), 1);
    // Null when the event was never sent, hence the ASSERT before it is read.
    const std::any* tab = events_.Arg("ToUnionPanel");
    ASSERT_NE(tab, nullptr);
    // The cast throws if the argument has any type other than int, so the type is checked along
    // with the value.
    EXPECT_EQ(std::any_cast<int>(*tab), 0);
    EXPECT_EQ(rewardsShown_, 0);
    EXPECT_EQ(Good(4)->ExchangedNum, 1);
    EXPECT_EQ(GetDev("/dev/unionstore/exchanges"), R"([{"uid":1002,"id":4,"num":1}])");
}

TEST_F(UnionStoreTest, AnExchangeWhoseReplyIsLostIsMadeOnceAndReadBack) {
    // The bad-network texts share one wording that differs from the lost-reply text, so the
    // comparison at the end of each round tells which layer showed the tip.
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    texts_["Common.replyLost"] = "Checking with the server";
    Fetch();
    // The server's store is not reset between rounds, so the count and the cost add up: after two
    // rounds good 1 stands at 2 and the contribution at 800.
    int made = 0;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ASSERT_NE(Good(1), nullptr);
        ASSERT_EQ(Good(1)->ExchangedNum, made);
        tips_.clear();
        const std::size_t exchanges = CallsOf("family/exchange"), fetches = CallsOf("family/mall");
        const int lists = goodsCalls_;
        devserver::LoseNextReply(*api_, "family/exchange", fault);
        // Called directly and not through Exchange, because the sign of completion here is the
        // goods callback of the fetch that reads the store back.
        store_->ExchangeProp(Good(1), 1);
        RunUntil([&] { return goodsCalls_ > lists; }, 4000);
        Frames(3);
        ++made;
        // The server made the exchange once, and the page shows its counts.
        EXPECT_EQ(CallsOf("family/exchange"), exchanges + 1);
        EXPECT_EQ(Json::parse(GetDev("/dev/unionstore/exchanges")).size(), static_cast<std::size_t>(made));
        EXPECT_EQ(CallsOf("family/mall"), fetches + 1);
        // The fetch rebuilt the goods, so the good is looked up again before its count is read.
        ASSERT_NE(Good(1), nullptr);
        EXPECT_EQ(Good(1)->ExchangedNum, made);
        EXPECT_EQ(Contribution(), 1000 - 100 * made);
        // The request layer's tip for a lost reply, not the store's bad-network one.
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        // Comparing the whole list also rules out a second tip from the store.
        EXPECT_EQ(tips_.messages(), std::vector<std::string>{"Checking with the server"});
        // The next round starts with deduplication on, whatever this round's fault did to the
        // setting.
        api_->SetDeduplication(true);
    }
}

}  // namespace game::test
