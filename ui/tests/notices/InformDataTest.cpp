// The push notices: their texts, name placeholders and icons.

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "core/FriendEntry.h"
#include "core/LanguageController.h"
#include "interface.pb.h"
#include "ui/ConfirmContent.h"
#include "ui/EnumExtension.h"
#include "ui/InformData.h"
#include "ui/tests/UiLayerReset.h"

namespace game {
namespace {

// Builds the push notices from plain values, broadcast messages or JSON and compares the nick,
// text, type and icons they end up with. The dictionary kTexts supplies marked wordings, so a
// notice's Content shows which key was chosen and which arguments were put in; the name itself
// stays a placeholder in Content and travels separately in Nick. Notices that start from a uid get
// the name through the faked GetFriendByUid, answered by NamedFriend. The last part checks that
// EnumExtension::EnumCounter can count a sequence that is walked once.
class NamedFriend : public IFriendEntry {
public:
    explicit NamedFriend(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<PlayerBaseData> BaseData() const override { return nullptr; }
    std::string Name() const override { return name_; }
    std::int32_t StarNum() const override { return 0; }
    bool IsNewFriend() const override { return false; }
    bool isOnline() const override { return false; }
    std::string familyName() const override { return {}; }
    std::int32_t familyIcon() const override { return 0; }
    bool IsType(std::initializer_list<FriendType>) const override { return false; }
    void RefreshData(std::int32_t, bool) override {}

private:
    std::string name_;
};

// Name wordings mark which one was used; every notice text shows its arguments.
const I18NStringTable kTexts = {
    {"LBSRV.TipsNew.friend", "F({0})"},
    {"LBSRV.TipsNew.nick", "N({0})"},
    {"LBSRV.TipsNew.attack", " attacked"},
    {"LBSRV.TipsNew.Revenge", " took revenge"},
    {"LBSRV.TipsNew.miniShield", "mini:{0}"},
    {"LBSRV.TipsNew.shield", "shield:{0}"},
    {"LBSRV.TipsNew.damage", "damage:{0}"},
    {"LBSRV.TipsNew.steal", "{0} stole {1}\n\nfrom you"},
    {"LBSRV.TipsNew.GrantEnergyGift", "energy gift"},
    {"LBSRV.TipsNew.friendHelp.0", "help0:{0}"},
    {"LBSRV.TipsNew.friendHelp.2", "help2:{0}"},
    {"LBSRV.TipsNew.ReceiveGuardCard", "card:{0}"},
    {"LBSRV.TipsNew.puzzleTrade", "pz:{0}"},
    {"LBSRV.TipsNew.puzzleTradeAccept", "pzok:{0},{1},{2}"},
    {"LBSRV.TipsNew.puzzleTradeCancel", "pzno:{0},{1},{2}"},
    {"LBSRV.TipsNew.AngryBirdTrade", "ab:{0}"},
    {"LBSRV.TipsNew.AngryBirdTradeAccept", "abok:{0},{1},{2}"},
    {"LBSRV.TipsNew.AngryBirdTradeCancel", "abno:{0}"},
    {"LBSRV.TipsNew.TradeSystem.FriendRequestExchange", "req:{0}[{1}]"},
    {"LBSRV.TipsNew.TradeSystem.FriendAcceptExchange", "acc:{0}[{1}][{2}]"},
    {"LBSRV.TipsNew.TradeSystem.FriendRefuseExchange", "ref:{0}[{1}]"},
    {"LBSRV.TipsNew.TradeSystem.FriendSend", "send:{0}[{1}]"},
};

// The marker for name slot 0, as GetNamePlaceholderText builds it. It sits inside the friend or
// nick wording, so Content reads F(marker) or N(marker) and the real name is found in Nick.
const std::string P = "<PlaceholderText_0>";

class InformDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetUiLayerState();
        // The dictionary has to be in place before a notice is built, because the constructors
        // already produce Content.
        LanguageController::Instance()->set_LanguageDict(kTexts);
        test::CoreAnswers source;
        // The lookup knows uid 7 alone. For uid 8 it returns null, which the stranger's guard card
        // has to turn into an empty Nick.
        source.GetFriendByUid = [](UserId uid) -> std::shared_ptr<IFriendEntry> {
            if (uid == 7) return std::make_shared<NamedFriend>("Mira");
            return nullptr;
        };
        test::InstallCoreFakes(source);
    }
    void TearDown() override { test::ResetUiLayerState(); }
};

// The fire type chooses the ending of the sentence and isFriend the name wording. mutable_info
// creates the nested message on first use, so the name can be set right away.
pb::BroadcastFired Fired(pb::SlotFireType fireType, bool isFriend) {
    pb::BroadcastFired info;
    info.set_firetype(fireType);
    info.set_isfriend(isFriend);
    info.mutable_info()->set_name("Attacker");
    return info;
}

// make is a factory, not a finished notice, so that construction happens inside the loop, under
// the trace with the case's name.
struct NoticeCase {
    const char* name;
    std::function<std::unique_ptr<OnlineInformData>()> make;
    HandleType type;
    std::string nick;
    // Empty for a handle or trade type that the notice class has no wording for.
    std::string content;
};

TEST_F(InformDataTest, TextsOfEveryKind) {
    const auto steal = [](std::int64_t money, bool isFriend) {
        pb::BroadcastStolen info;
        info.set_stealmoney(money);
        info.set_isfriend(isFriend);
        info.mutable_info()->set_name("Thief");
        return info;
    };
    using T = FriendTradeType;
    // With SlotFireTypeRand an Attack gets no ending, while a Shield gets the attacked one;
    // SlotFireTypeRevenge adds the revenge ending to both. The raid text has two line breaks in
    // kTexts and one in the result, and its amount 0 becomes [$0]. Friend help takes the key's
    // number from helpType, so 2 picks friendHelp.2, and an empty object falls back to 0 and an
    // empty name. The guard card says N even for the known friend, while the trade system notices
    // say F; their further arguments come out empty here, hence the bare brackets.
    const std::vector<NoticeCase> cases = {
        {"attack", [] { return std::make_unique<InformDataBeAttacked>(HandleType::Attack, Fired(pb::SlotFireTypeRand, false)); },
         HandleType::Attack, "Attacker", "damage:N(" + P + ")"},
        {"attack revenge by friend",
         [] { return std::make_unique<InformDataBeAttacked>(HandleType::Attack, Fired(pb::SlotFireTypeRevenge, true)); },
         HandleType::Attack, "Attacker", "damage:F(" + P + ") took revenge"},
        {"shield", [] { return std::make_unique<InformDataBeAttacked>(HandleType::Shield, Fired(pb::SlotFireTypeRand, false)); },
         HandleType::Shield, "Attacker", "shield:N(" + P + ") attacked"},
        {"shield revenge",
         [] { return std::make_unique<InformDataBeAttacked>(HandleType::Shield, Fired(pb::SlotFireTypeRevenge, false)); },
         HandleType::Shield, "Attacker", "shield:N(" + P + ") took revenge"},
        {"mini shield",
         [] { return std::make_unique<InformDataBeAttacked>(HandleType::MiniShield, Fired(pb::SlotFireTypeFriend, false)); },
         HandleType::MiniShield, "Attacker", "mini:N(" + P + ") attacked"},
        {"attack of another type",
         [] { return std::make_unique<InformDataBeAttacked>(HandleType::Steal, Fired(pb::SlotFireTypeRand, false)); },
         HandleType::Steal, "Attacker", ""},
        {"raid collapses double breaks", [&] { return std::make_unique<InformDataBeStolen>(steal(0, true)); },
         HandleType::Steal, "Thief", "F(" + P + ") stole [$0]\nfrom you"},
        {"energy gift", [] { return std::make_unique<InformDataEnergyGift>(); }, HandleType::EnergyGift, "", "energy gift"},
        {"friend help", [] { return std::make_unique<InformDataFriendHelp>(Json{{"name", "Ann"}, {"helpType", 2}}); },
         HandleType::FriendHelp, "Ann", "help2:N(" + P + ")"},
        {"friend help without members", [] { return std::make_unique<InformDataFriendHelp>(Json::object()); },
         HandleType::FriendHelp, "", "help0:N(" + P + ")"},
        {"guard card of a known friend", [] { return std::make_unique<InformDataGuardCard>(7); }, HandleType::GuardCard,
         "Mira", "card:N(" + P + ")"},
        {"guard card of a stranger", [] { return std::make_unique<InformDataGuardCard>(8); }, HandleType::GuardCard, "",
         "card:N(" + P + ")"},
        {"puzzle send", [] { return std::make_unique<InformDataPuzzleTrade>(T::TradeSend, 1, 2, "Bo"); },
         HandleType::PuzzlePieceTrade, "Bo", "pz:N(" + P + ")"},
        {"puzzle accept", [] { return std::make_unique<InformDataPuzzleTrade>(T::TradeRecv, 1, 2, "Bo"); },
         HandleType::PuzzlePieceTrade, "Bo", "pzok:N(" + P + "),1,2"},
        {"puzzle cancel", [] { return std::make_unique<InformDataPuzzleTrade>(T::TradeCancel, 3, 4, "Bo"); },
         HandleType::PuzzlePieceTrade, "Bo", "pzno:N(" + P + "),3,4"},
        {"puzzle expire", [] { return std::make_unique<InformDataPuzzleTrade>(T::TradeExpire, 3, 4, "Bo"); },
         HandleType::PuzzlePieceTrade, "Bo", ""},
        {"prop send", [] { return std::make_unique<InformDataAngryBirdPropTrade>(T::TradeSend, 1, 2, "Cy"); },
         HandleType::AngryBirdPropTrade, "Cy", "ab:N(" + P + ")"},
        {"prop accept", [] { return std::make_unique<InformDataAngryBirdPropTrade>(T::TradeRecv, 5, 6, "Cy"); },
         HandleType::AngryBirdPropTrade, "Cy", "abok:N(" + P + "),5,6"},
        {"prop cancel", [] { return std::make_unique<InformDataAngryBirdPropTrade>(T::TradeCancel, 5, 6, "Cy"); },
         HandleType::AngryBirdPropTrade, "Cy", "abno:N(" + P + ")"},
        {"prop refuse", [] { return std::make_unique<InformDataAngryBirdPropTrade>(T::TradeRefuse, 5, 6, "Cy"); },
         HandleType::AngryBirdPropTrade, "Cy", ""},
        {"trade request", [] { return std::make_unique<InformDataTradeSystem>(T::TradeRecv, 7, "card", 1, 2); },
         HandleType::TradeSystem, "Mira", "req:F(" + P + ")[]"},
        {"trade accepted", [] { return std::make_unique<InformDataTradeSystem>(T::TradeRecvSucc, 7, "card", 1, 2); },
         HandleType::TradeSystem, "Mira", "acc:F(" + P + ")[][]"},
        {"trade refused", [] { return std::make_unique<InformDataTradeSystem>(T::TradeRefuse, 7, "card", 1, 2); },
         HandleType::TradeSystem, "Mira", "ref:F(" + P + ")[]"},
        {"trade gift", [] { return std::make_unique<InformDataTradeSystem>(T::FriendSend, 7, "card", 1, 2); },
         HandleType::TradeSystem, "Mira", "send:F(" + P + ")[]"},
        {"trade expired", [] { return std::make_unique<InformDataTradeSystem>(T::TradeExpire, 7, "card", 1, 2); },
         HandleType::TradeSystem, "Mira", ""},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Held through the base class: type, nick, text and icons have to be filled in the base
        // part, whatever class made the notice.
        const std::unique_ptr<OnlineInformData> notice = c.make();
        EXPECT_EQ(notice->Type, c.type);
        EXPECT_EQ(notice->Nick, c.nick);
        EXPECT_EQ(notice->Content, c.content);
        EXPECT_TRUE(notice->ConfirmButtonText.empty());
        // The expectation comes from the type, so the table needs no icon column: MiniShield has
        // one icon, the others an empty list.
        const bool mini = c.type == HandleType::MiniShield;
        EXPECT_EQ(notice->iconList, mini ? std::vector<ConfirmMsgType>{ConfirmMsgType::miniShield}
                                         : std::vector<ConfirmMsgType>{});
    }
}

// 1234567 has to come out as $1,234,567, with separators, inside the square brackets that the
// notice itself puts around the amount; kTexts has none there.
TEST_F(InformDataTest, RaidAmountIsFormatted) {
    pb::BroadcastStolen info;
    info.set_stealmoney(1234567);
    info.mutable_info()->set_name("Thief");
    const InformDataBeStolen notice(info);
    EXPECT_NE(notice.Content.find("[$1,234,567]"), std::string::npos) << notice.Content;
}

TEST_F(InformDataTest, PlaceholderFollowsFriendship) {
    EXPECT_EQ(OnlineInformData(HandleType::Attack, "A", true).PlaceholderName(), "F(" + P + ")");
    EXPECT_EQ(OnlineInformData(HandleType::Attack, "A", false).PlaceholderName(), "N(" + P + ")");
    EXPECT_EQ(ConfirmContent::GetNamePlaceholderText(3), "<PlaceholderText_3>");
}

// The energy gift names no sender, so its text must carry no marker that would wait for a name.
TEST_F(InformDataTest, EnergyGiftHasNoName) {
    const InformDataEnergyGift notice;
    EXPECT_EQ(notice.Content.find("<PlaceholderText_"), std::string::npos);
    EXPECT_FALSE(notice._isFriend);
}

// A sequence that can be walked once (an input range, not a container), counting its
// steps. Hand-made: the standard library's views do not compile under clang 14.
struct OnePass {
    // Holds a pointer to the sequence and no position of its own, so copies of an iterator advance
    // together and a new begin() goes on where the last walk stopped.
    struct Iterator {
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        OnePass* pass = nullptr;
        int operator*() const { return pass->items[pass->at]; }
        Iterator& operator++() {
            ++pass->at;
            return *this;
        }
        // Returns nothing, which an input iterator may do: the old position cannot be handed back
        // once the shared one has moved.
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return pass->at == pass->items.size(); }
    };
    std::vector<int> items;
    // Position shared by the iterators of this sequence, and at the same time the number of steps
    // taken.
    std::size_t at = 0;
    // Not const, since stepping the iterator changes at in this object.
    Iterator begin() { return {this}; }
    std::default_sentinel_t end() const { return {}; }
};

TEST(EnumCounterTest, CountsAnySequenceOnce) {
    EXPECT_EQ(EnumExtension::EnumCounter(std::vector<int>{}), 0);
    EXPECT_EQ(EnumExtension::EnumCounter(std::vector<int>{4, 5, 6}), 3);
    OnePass pass{{1, 3, 5, 7, 9}};
    // A counter that walked the sequence once for its size and then again would find the second
    // walk already at its end.
    EXPECT_EQ(EnumExtension::EnumCounter(pass), 5);
    // The pass was taken by reference, or at would still be 0 here.
    EXPECT_EQ(pass.at, 5u) << "walked once";
}

}  // namespace
}  // namespace game
