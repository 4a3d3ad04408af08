// The pairing of commands with their messages: the rule on small tables of commands,
// the errors that stop the build, and the header the build wrote from the real schemas.

#include <iterator>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "CommandTraits.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/commands/CommandPairs.h"

namespace {

using pb::commands::CommandPair;
using pb::commands::CommandValue;
using pb::commands::PairCommands;

// ---- the header generated from the schemas ----

template <std::int32_t Cmd, class Request, class Reply>
constexpr bool Pairs() {
    // Command<Cmd> is defined for paired commands only, so with an unpaired one this fails to
    // compile instead of giving false; the checks for missing traits below use PairedCommand.
    return std::is_same_v<typename pb::Command<Cmd>::Request, Request> &&
           std::is_same_v<typename pb::Command<Cmd>::Reply, Reply>;
}

// By name, with and without "Rpc", and without the ACTION_ group.
static_assert(Pairs<pb::CMD_SLOT_DETAIL_REQ, pb::SlotDetailRpcReq, pb::SlotDetailRpcRsp>());
static_assert(Pairs<pb::CMD_PET_INFO_REQ, pb::PetInfoReq, pb::PetInfoRsp>());
// ACTION_HAMMY_INFO matches through its second stem, HammyInfo; the next line needs both the
// dropped group and the Rpc infix.
static_assert(Pairs<pb::CMD_ACTION_HAMMY_INFO_REQ, pb::HammyInfoReq, pb::HammyInfoRsp>());
static_assert(Pairs<pb::CMD_ACTION_FAMILY_TREE_INFO_REQ, pb::FamilyTreeInfoRpcReq, pb::FamilyTreeInfoRpcRsp>());
// Named in cmd.proto, down to a reply that does not share its request's name.
static_assert(Pairs<pb::CMD_CHEST_REWARD_INFO_REQ, pb::ChestBoxInfoReq, pb::ChestBoxInfoRsp>());
static_assert(
    Pairs<pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ, pb::CosTmpStatusReportReq, pb::CosTmpSecretStatusReportRsp>());
// ReplyCmd is written to the header as a plain number, so this compares the generated text with
// the enum compiled from cmd.proto.
static_assert(pb::Command<pb::CMD_SLOT_DETAIL_REQ>::ReplyCmd == pb::CMD_SLOT_DETAIL_RSP);
static_assert(pb::Command<pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ>::ReplyCmd == pb::CMD_GM_COS_TMP_STATUS_REPORT_RSP);
// No messages, no reply command, or a reply's own number: no trait.
static_assert(pb::PairedCommand<pb::CMD_SLOT_DETAIL_REQ>);
// The concept asks for Request and Reply; for a command without a specialisation that is a
// substitution failure, which gives false rather than a compile error.
static_assert(!pb::PairedCommand<pb::CMD_DEMO_REQ>);
static_assert(!pb::PairedCommand<pb::CMD_PET_TIMER_REQ>);
static_assert(!pb::PairedCommand<pb::CMD_SLOT_DETAIL_RSP>);

TEST(CommandTraitsTest, ListsEveryPairedCommandOnce) {
    // A number listed twice would collapse in the set, leaving it smaller than the array.
    const std::set<std::int32_t> listed(std::begin(pb::kPairedCommands), std::end(pb::kPairedCommands));
    EXPECT_EQ(listed.size(), std::size(pb::kPairedCommands));
    EXPECT_TRUE(listed.count(pb::CMD_SLOT_DETAIL_REQ));
    EXPECT_TRUE(listed.count(pb::CMD_GM_COS_TMP_STATUS_REPORT_REQ));
    EXPECT_FALSE(listed.count(pb::CMD_DEMO_REQ));
    // A listed number must be a CMD value and a request, not a reply; the null check is an ASSERT
    // because value is dereferenced right after.
    for (std::int32_t cmd : listed) {
        const auto* value = pb::CMD_descriptor()->FindValueByNumber(cmd);
        ASSERT_NE(value, nullptr) << cmd;
        EXPECT_TRUE(value->name().ends_with("_REQ")) << value->name();
    }
}

// ---- the rule ----

const std::set<std::string> kMessages{
    "PetListRpcReq",  "PetListRpcRsp", "PetInfoReq",  "PetInfoRsp",  "HammyInfoReq", "HammyInfoRsp",
    "ChestBoxInfoReq", "ChestBoxInfoRsp", "DoubleReq", "DoubleRsp", "DoubleRpcReq", "DoubleRpcRsp",
    "LonelyReq",      "HalfRsp",       "TimerReq",    "TimerRsp"};

// One row of the table: the commands given to PairCommands along with kMessages, and what should
// come out. The name also becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Case {
    const char* name;
    std::vector<CommandValue> commands;
    // "CMD=Request/Reply" for each pair, in order; "!" marks an annotated one.
    std::vector<std::string> pairs;
    // Matched by position with the errors returned, and as a substring, so a row can quote just
    // the telling part.
    std::vector<std::string> errors;  // each must occur in its error line
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter;
// without it the struct would show as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Flattens a pair to one string so that a mismatch prints readably. A reply number other than the
// request's plus one adds a "?", which no row expects, so a wrong number fails the comparison too.
std::string Describe(const CommandPair& p) {
    return p.command + "=" + p.request + "/" + p.reply + (p.annotated ? "!" : "") +
           (p.replyNumber == p.number + 1 ? "" : "?");
}

class PairingTest : public ::testing::TestWithParam<Case> {};

TEST_P(PairingTest, PairsAsTheRuleSays) {
    const Case& c = GetParam();
    const auto pairing = PairCommands(c.commands, kMessages);
    std::vector<std::string> pairs;
    for (const auto& p : pairing.pairs) pairs.push_back(Describe(p));
    EXPECT_EQ(pairs, c.pairs);
    // The counts must agree before the loop indexes both lists by i.
    ASSERT_EQ(pairing.errors.size(), c.errors.size()) << ::testing::PrintToString(pairing.errors);
    for (std::size_t i = 0; i < c.errors.size(); ++i)
        EXPECT_NE(pairing.errors[i].find(c.errors[i]), std::string::npos) << pairing.errors[i];
}

// The rows rely on gaps in kMessages: Lonely has a request and no reply, Half a reply and no
// request, and Double both forms at once. TimerReq and TimerRsp do exist, so the Timer rows stay
// unpaired only because of the reply command: it is missing, or numbered 12 where 11 is needed. In
// NoReplyCommandNoPair number 11 belongs to another request, which shows that the number alone is
// not enough.
INSTANTIATE_TEST_SUITE_P(
    Commands, PairingTest,
    ::testing::Values(
        Case{"ByNameWithRpc", {{"CMD_PET_LIST_REQ", 10, ""}, {"CMD_PET_LIST_RSP", 11, ""}},
             {"CMD_PET_LIST_REQ=PetListRpcReq/PetListRpcRsp"}, {}},
        Case{"ByNameWithoutRpc", {{"CMD_PET_INFO_REQ", 10, ""}, {"CMD_PET_INFO_RSP", 11, ""}},
             {"CMD_PET_INFO_REQ=PetInfoReq/PetInfoRsp"}, {}},
        Case{"ByNameWithoutTheGroup", {{"CMD_ACTION_HAMMY_INFO_REQ", 10, ""}, {"CMD_ACTION_HAMMY_INFO_RSP", 11, ""}},
             {"CMD_ACTION_HAMMY_INFO_REQ=HammyInfoReq/HammyInfoRsp"}, {}},
        Case{"ByAnnotation",
             {{"CMD_CHEST_REWARD_INFO_REQ", 10, " pair: ChestBoxInfoReq ChestBoxInfoRsp\n"},
              {"CMD_CHEST_REWARD_INFO_RSP", 11, ""}},
             {"CMD_CHEST_REWARD_INFO_REQ=ChestBoxInfoReq/ChestBoxInfoRsp!"}, {}},
        Case{"AnnotationOverridesTheName",
             {{"CMD_PET_INFO_REQ", 10, " pair: PetListRpcReq PetListRpcRsp"}, {"CMD_PET_INFO_RSP", 11, ""}},
             {"CMD_PET_INFO_REQ=PetListRpcReq/PetListRpcRsp!"}, {}},
        Case{"OtherCommentsAreNotAnnotations",
             {{"CMD_PET_INFO_REQ", 10, " the pet panel's info"}, {"CMD_PET_INFO_RSP", 11, ""}},
             {"CMD_PET_INFO_REQ=PetInfoReq/PetInfoRsp"}, {}},
        Case{"NoMessagesNoPair",
             {{"CMD_DEMO_REQ", 10, ""}, {"CMD_DEMO_RSP", 11, ""}, {"CMD_LONELY_REQ", 12, ""},
              {"CMD_LONELY_RSP", 13, ""}, {"CMD_HALF_REQ", 14, ""}, {"CMD_HALF_RSP", 15, ""}},
             {}, {}},
        Case{"NoReplyCommandNoPair",
             {{"CMD_TIMER_REQ", 10, ""}, {"CMD_PET_INFO_REQ", 11, ""}, {"CMD_PET_INFO_RSP", 12, ""}},
             {"CMD_PET_INFO_REQ=PetInfoReq/PetInfoRsp"}, {}},
        Case{"ReplyOffByMoreThanOneNoPair", {{"CMD_TIMER_REQ", 10, ""}, {"CMD_TIMER_RSP", 12, ""}}, {}, {}},
        Case{"AnnotationNamingAMissingMessageFails",
             {{"CMD_CHEST_REWARD_INFO_REQ", 10, " pair: ChestBoxInfoReq ChestBoxRsp"},
              {"CMD_CHEST_REWARD_INFO_RSP", 11, ""}},
             {}, {"CMD_CHEST_REWARD_INFO_REQ: the pair names ChestBoxRsp, which no schema defines"}},
        Case{"MalformedAnnotationFails",
             {{"CMD_CHEST_REWARD_INFO_REQ", 10, " pair: ChestBoxInfoReq"}, {"CMD_CHEST_REWARD_INFO_RSP", 11, ""}},
             {}, {"pair: RequestMessage ReplyMessage"}},
        Case{"AnnotationOnAReplyFails",
             {{"CMD_PET_INFO_REQ", 10, ""}, {"CMD_PET_INFO_RSP", 11, " pair: PetInfoReq PetInfoRsp"}},
             {"CMD_PET_INFO_REQ=PetInfoReq/PetInfoRsp"}, {"CMD_PET_INFO_RSP: a pair is given on a request"}},
        Case{"AnnotationWithoutAReplyFails", {{"CMD_TIMER_REQ", 10, " pair: TimerReq TimerRsp"}}, {},
             {"CMD_TIMER_REQ: paired, but it has no CMD_TIMER_RSP = 11"}},
        Case{"TwoFittingPairsFail", {{"CMD_DOUBLE_REQ", 10, ""}, {"CMD_DOUBLE_RSP", 11, ""}}, {},
             {"DoubleRpcReq/DoubleRpcRsp DoubleReq/DoubleRsp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Words come from underscores alone: BIGITEM has none inside, so it becomes Bigitem.
TEST(CommandNameTest, CamelCasesEachWord) {
    EXPECT_EQ(pb::commands::CamelName("PET_LIST"), "PetList");
    EXPECT_EQ(pb::commands::CamelName("GET_BIGITEM_STATUS"), "GetBigitemStatus");
    EXPECT_EQ(pb::commands::CamelName("MINECRAFT_RAND_MAP"), "MinecraftRandMap");
}

TEST(CommandTraitsTextTest, DeclaresTheMessagesAndSpecialisesByNumber) {
    const auto pairing =
        PairCommands({{"CMD_PET_INFO_REQ", 200002, ""}, {"CMD_PET_INFO_RSP", 200003, ""}}, kMessages);
    const std::string text = pb::commands::RenderTraits(pairing.pairs);
    // The forward declarations come from a sorted set, so PetInfoReq stands directly before
    // PetInfoRsp and both can be sought as one string.
    EXPECT_NE(text.find("class PetInfoReq;\nclass PetInfoRsp;\n"), std::string::npos) << text;
    // The match runs across line breaks, so a change to the layout RenderTraits gives a
    // specialisation must be made here too.
    EXPECT_NE(text.find("struct Command<200002> {\n    using Request = PetInfoReq;\n    using Reply = PetInfoRsp;\n"
                        "    static constexpr std::int32_t ReplyCmd = 200003;  // CMD_PET_INFO_RSP\n};"),
              std::string::npos)
        << text;
    // Nothing heavier than <cstdint>: the header is read by every file that calls the server.
    EXPECT_EQ(text.find(".pb.h"), std::string::npos);
}

}  // namespace
