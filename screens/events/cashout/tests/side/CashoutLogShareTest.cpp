// The application log and the share window from their code-built assets against the
// devserver: entries in every audit state, the phone card's entry, a pushed change to
// one entry, and the two share types with their rewards.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/PlatformSocialHandlerBase.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialTypes.h"
#include "interface.pb.h"
#include "net/PushDispatch.h"
#include "screens/events/cashout/UIEarningOnlineLog.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/events/cashout/tests/CashoutWindowsFixture.h"
#include "table.pb.h"
#include "ui/VirtualList.h"

namespace game::test {
namespace {

using namespace cashout;

// Shares by the share sheet and answers as told, recording each share's type.
class RecordingShares final : public PlatformSocialHandlerBase {
public:
    // Registers only ShareAll, so a share by another way finds no handler here. The type is
    // recorded before the answer goes back, so it is already in types when the window reacts.
    void SetupShareWayHandlerDict() override {
        shareHandlerDict[ShareWay::ShareAll] = [this](const std::shared_ptr<ShareDataBase>& data) {
            types.push_back(data->Param.Type);
            data->OnShareResult(PlatformSocialResult(succeed, !succeed));
        };
    }
    std::vector<ShareType> types;
    // Read at each share, not at registration, so a test may change it after InstallShares.
    bool succeed = true;
};

// Builds one application record for the server's state, partly derived from the id: id 4 gives
// channel Bank4 and an amount of 20. A finish of 0 stands for no payout time.
nlohmann::json Apply(int id, int status, int channelType, std::int64_t finish = 0, int shared = 0) {
    return {{"ApplyID", id},          {"ApplyTime", 1772600000}, {"AuditStatus", status},    {"Channel", "Bank" + std::to_string(id)},
            {"WithDrawAmount", 5 * id}, {"ChannelType", channelType}, {"FinishTime", finish}, {"Country", "TH"},
            {"WithdrawSuccessShareCount", shared}};
}

// Gives the log and share tests known texts, a log with its rows drawn, and a share handler that
// answers at once. Tests call StartEvent themselves, with the applications they need in the state.
class CashoutLogShareTest : public CashoutWindowsTest {
protected:
    void SetUp() override {
        CashoutWindowsTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Each key stands for its own text, so an expectation names the key that was looked up.
        // Without a placeholder the value ends up behind the text: operator with X reads
        // EarningOnline.PhoneCard.operatorX.
        for (const char* key : {"EarningOnline.Log.stateInit", "EarningOnline.Log.stateSucc", "EarningOnline.Log.stateFalied",
                                "EarningOnline.PhoneCard.operator", "EarningOnline.PhoneCard.serial", "EarningOnline.PhoneCard.pin"})
            texts[key] = key;
        texts["EarningOnline.Log.bank"] = "bank {0}";
        texts["EarningOnline.Log.eWallet"] = "wallet {0}";
        texts["EarningOnline.Log.applyTime"] = "applied {0}";
        texts["EarningOnline.Log.accountTime"] = "paid {0}";
        texts["EarningOnline.Share.apply"] = "applied for {0}";
        texts["EarningOnline.Share.receive"] = "received {0}";
    }

    // Returns the log once its loading is over and its rows are drawn. EXPECT is used because
    // ASSERT can't stand in a function that returns a value, so callers check for null again.
    UIEarningOnlineLog* OpenLog() {
        auto* log = OpenById<UIEarningOnlineLog>(WinID::UIEarningOnlineLog, {});
        EXPECT_NE(log, nullptr);
        if (log) RunUntil([&] { return !log->IsLoading(); });
        // Needs every entry to be on view at once, so it suits short lists; an empty list has no
        // rows to wait for.
        if (log && !log->_list.empty())
            RunUntil([&] { return log->_virtualList->shownItems().size() == log->_list.size(); });
        return log;
    }
    // The entry showing the application, or none.
    static UIEarningOnlineLogItem* Entry(UIEarningOnlineLog& log, int applyID) {
        // Goes by the record a row holds, not by its index, and skips rows without an object or
        // data. Only rows on view are found.
        for (const auto& [index, item] : log._virtualList->shownItems()) {
            auto* entry = item.itemObject ? item.itemObject->GetComponent<UIEarningOnlineLogItem>() : nullptr;
            if (entry && entry->_data && entry->_data->applyID == applyID) return entry;
        }
        return nullptr;
    }
    // Null counts as hidden, and only the object's own flag is read, not its parents'.
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }

    RecordingShares* InstallShares() {
        auto* social = managers_->AddComponent<PlatformSocialMgr>();
        auto handler = std::make_unique<RecordingShares>();
        // Taken before the move: the social manager owns the handler from then on, and the pointer
        // holds only while it keeps it.
        RecordingShares* shares = handler.get();
        social->SetHandler(std::move(handler));
        pb::ShareSwitchConfigAry rows;
        for (const char* type : {"EarningOnlineApply", "EarningOnlineReceive"}) {
            auto* row = rows.add_ary();
            row->set_type(type);
            row->set_way("2");
        }
        social->ApplyShareSwitchConfig(rows);
        return shares;
    }
    // Reads the server's log of calls afresh each time and keeps the reward calls' types in their
    // order, so the size tells how many were made and back() is the latest.
    std::vector<int> RewardCalls() {
        std::vector<int> types;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/cashout/calls")))
            if (call.value("cmd", 0) == EarningOnlineMgr::RewardCommand) types.push_back(call.value("type", 0));
        return types;
    }
};

TEST_F(CashoutLogShareTest, AnEmptyLogShowsOnlyItsNotice) {
    StartEvent();
    UIEarningOnlineLog* log = OpenLog();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(Shown(log->_noMessage.get()));
    EXPECT_FALSE(log->IsLoading());
    EXPECT_TRUE(log->_virtualList->shownItems().empty());
}

TEST_F(CashoutLogShareTest, EntriesShowTheirStateTimesAndButtons) {
    nlohmann::json state = CashoutState();
    // One record for each audit status from 0 to 3. Only 2 and 4 have a finish time, and 4 has
    // already been shared once.
    state["applies"] = nlohmann::json::array({Apply(1, 0, 0), Apply(2, 1, 1, 1772650000, 0), Apply(3, 2, 0),
                                              Apply(4, 3, 0, 1772650000, 1)});
    nlohmann::json phone = Apply(5, 1, 2);
    phone["PhoneInfo"] = {{"Serial", "SER-4711-0815"}, {"Pin", "PIN-9876-5432"}, {"Product", "X"}, {"Denomination", 10}};
    state["applies"].push_back(phone);
    StartEvent(state);
    UIEarningOnlineLog* log = OpenLog();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(Shown(log->_noMessage.get()));
    struct Case {
        int id;
        const char* title;
        const char* stateText;
        bool finishTime, service, share;
    };
    // The share button appears on 2, paid and not yet shared; 4 has a finish time too but no share
    // button. Support appears on 1 and 3, which have no payout time.
    const Case cases[] = {
        {1, "bank Bank1", "EarningOnline.Log.stateInit", false, true, false},
        {2, "wallet Bank2", "EarningOnline.Log.stateSucc", true, false, true},
        {3, "bank Bank3", "EarningOnline.Log.stateFalied", false, true, false},
        {4, "bank Bank4", "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UIEarningOnlineLogItem* entry = Entry(*log, c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(dynamic_cast<UIEarningOnlineLogPhoneItem*>(entry), nullptr);
        EXPECT_EQ(entry->_title->text(), c.title);
        EXPECT_EQ(entry->_state->text(), c.stateText);
        EXPECT_TRUE(entry->_time0->text().starts_with("applied "));
        EXPECT_EQ(entry->_time1->text().starts_with("paid "), c.finishTime);
        EXPECT_EQ(entry->_time1->text().empty(), !c.finishTime);
        EXPECT_EQ(Shown(entry->_btnService.get()), c.service);
        EXPECT_EQ(Shown(entry->_shareGo.get()), c.share);
        EXPECT_EQ(entry->_thb->text(), cashout_->FormatCurrency(5 * c.id, std::string("TH")));
    }
    // A phone card always reads paid, shows its card and no support.
    UIEarningOnlineLogItem* card = Entry(*log, 5);
    ASSERT_NE(dynamic_cast<UIEarningOnlineLogPhoneItem*>(card), nullptr);
    EXPECT_EQ(card->_title->text(), "EarningOnline.PhoneCard.operatorX");
    // The two time labels carry the card's serial and pin, so the entry shows no dates.
    EXPECT_EQ(card->_time0->text(), "EarningOnline.PhoneCard.serialSER-4711-0815");
    EXPECT_EQ(card->_time1->text(), "EarningOnline.PhoneCard.pinPIN-9876-5432");
    EXPECT_EQ(card->_state->text(), "EarningOnline.Log.stateSucc");
    EXPECT_FALSE(Shown(card->_btnService.get()));
    // The amount is the card's Denomination; the record's own would be 5 * 5 = 25.
    EXPECT_EQ(card->_thb->text(), cashout_->FormatCurrency(10, std::string("TH")));
}

TEST_F(CashoutLogShareTest, AnAuditPushRedrawsOnlyItsOwnEntry) {
    nlohmann::json state = CashoutState();
    state["applies"] = nlohmann::json::array({Apply(1, 0, 0), Apply(2, 0, 0)});
    StartEvent(state);
    UIEarningOnlineLog* log = OpenLog();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(Entry(*log, 1), nullptr);
    ASSERT_NE(Entry(*log, 2), nullptr);
    // The push as the push channel hands it on (the channel itself is not connected here).
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "earningOnlineChange", "id": 2, "AuditStatus": 2})"));
    // No frame runs in between: the entry has to be redrawn by the time Dispatch returns.
    EXPECT_EQ(Entry(*log, 2)->_state->text(), "EarningOnline.Log.stateFalied");
    EXPECT_EQ(Entry(*log, 1)->_state->text(), "EarningOnline.Log.stateInit");
    // A record of another id leaves the entry as it was.
    auto other = std::make_shared<EarningOnlineApplyData>();
    // Id 9 is not in the log, and Success would change the text of an entry that took the record
    // for its own.
    other->applyID = 9;
    other->auditStatus = EarningOnlineAuditStatus::Success;
    EventCenter::Invoke(EventNames::EarningOnlineApplySucc, other);
    EXPECT_EQ(Entry(*log, 1)->_state->text(), "EarningOnline.Log.stateInit");
}

TEST_F(CashoutLogShareTest, AWithdrawalAnswerReloadsTheLogFromTheServer) {
    StartEvent();
    UIEarningOnlineLog* log = OpenLog();
    ASSERT_NE(log, nullptr);
    // Counted after the opening, whose own load must not count as the reload.
    const int before = Calls(EarningOnlineMgr::ApplyListCommand);
    nlohmann::json state = DevState();
    state["applies"] = nlohmann::json::array({Apply(7, 0, 0)});
    ASSERT_EQ(PostDev("/dev/cashout/state", state.dump()), 200);
    // The event carries a null record, so entry 7 can reach the log only through a new read from
    // the server.
    EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, EarningOnlineApplyPtr());
    RunUntil([&] { return !log->IsLoading() && Entry(*log, 7) != nullptr; });
    EXPECT_EQ(Calls(EarningOnlineMgr::ApplyListCommand), before + 1);
    EXPECT_FALSE(Shown(log->_noMessage.get()));
}

TEST_F(CashoutLogShareTest, SharingAnApplicationOrAPayoutTakesItsTypeAndReward) {
    nlohmann::json state = CashoutState();
    state["applies"] = nlohmann::json::array({Apply(3, 1, 0, 1772650000, 0)});
    StartEvent(state);
    RecordingShares* shares = InstallShares();
    // Status 0 shares as an application with reward type 4, status 1 as a payout with reward type
    // 5.
    struct Case {
        int status;
        ShareType type;
        int rewardType;
        const char* desc;
    };
    for (const Case& c : {Case{0, ShareType::EarningOnlineApply, 4, "applied for "}, Case{1, ShareType::EarningOnlineReceive, 5, "received "}}) {
        SCOPED_TRACE(c.status);
        auto record = std::make_shared<EarningOnlineApplyData>();
        record->applyID = 3;
        record->auditStatus = static_cast<EarningOnlineAuditStatus>(c.status);
        record->withDrawAmount = 5;
        auto* share = OpenById<UIEarningOnlineShare>(WinID::UIEarningOnlineShare, std::any(record));
        ASSERT_NE(share, nullptr);
        EXPECT_TRUE(share->_desc->text().starts_with(c.desc));
        EXPECT_TRUE(share->_rewardBubble->gameObject().activeSelf()) << "the base table has both share rewards";
        const std::size_t before = RewardCalls().size();
        share->_btnShare->Press();
        RunUntil([&] { return RewardCalls().size() == before + 1; });
        EXPECT_EQ(shares->types.back(), c.type);
        EXPECT_EQ(RewardCalls().back(), c.rewardType);
        EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineShare));
        RunUntil([&] { return !ui_->IsWinOpened(WinID::UIDisplayReward3D); });
    }
}

TEST_F(CashoutLogShareTest, AFailedShareClosesWithoutAReward) {
    StartEvent();
    RecordingShares* shares = InstallShares();
    shares->succeed = false;
    auto record = std::make_shared<EarningOnlineApplyData>();
    record->applyID = 1;
    auto* share = OpenById<UIEarningOnlineShare>(WinID::UIEarningOnlineShare, std::any(record));
    ASSERT_NE(share, nullptr);
    share->_btnShare->Press();
    // A fixed time, since there is no event to wait for when no reward call may come.
    engine().RunFor(1);
    // Shows that the share was tried, so the missing reward is due to the failed answer.
    EXPECT_EQ(shares->types.size(), 1u);
    EXPECT_TRUE(RewardCalls().empty());
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIEarningOnlineShare));
}

}  // namespace
}  // namespace game::test
