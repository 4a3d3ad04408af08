// The invite block and its horizontal variant: what shows for guests and others, the
// button records, the reward bubbles, and what a send's result asks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "ui/tests/invite/InviteFixture.h"

namespace game::test {
namespace {

using W = ShareWay;

// ---- guests ----

struct GuestCase {
    const char* name;
    std::vector<ShareWay> ways;
    bool reward;
    // When false no switch entry is stored, so GetShareSwitchConfig answers null and the case's
    // ways and reward go unread.
    bool configured;
};

// Joins the invite fixture with the parameter interface, so a TEST_P body reaches both the fakes'
// records and GetParam().
class GuestBlock : public InviteTest, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(GuestBlock, SeesOnlyTheBindingButtonWhateverTheConfiguration) {
    const GuestCase& c = GetParam();
    guest = true;
    // Gives a bubble every reason to show: zero sends of five, and a reward for both ways. The
    // empty preview list below therefore comes from the guest path and not from missing rewards.
    dialogueMax = messengerMax = 5;
    dialogueReward = messengerReward = std::make_shared<RewardData>("gems");
    if (c.configured) Configure(ShareType::InviteShare, c.ways, c.reward);
    // Both variants run in one test. Each block is destroyed and a frame run before the next is
    // built, while the fixture's counters carry over from one pass to the next.
    for (bool horizontal : {false, true}) {
        InviteButtons* block = horizontal ? MakeHorizontal() : MakeBlock();
        block->Init(ShareType::InviteShare);
        SCOPED_TRACE(horizontal ? "horizontal" : "base");
        // The way buttons sit under "Buttons" and the binding button beside it, so hiding the row
        // leaves the binding button free to show.
        EXPECT_FALSE(Shown(&block->transform().Find("Buttons")->gameObject()));
        EXPECT_TRUE(Shown(block->_bindBtn.get()));  // the failed picture brings it back
        EXPECT_TRUE(previews.empty());
        ASSERT_TRUE(engine::ui::Click(block->_bindBtn->gameObject()));
        EXPECT_TRUE(invites.empty());
        engine::Destroy(&block->gameObject());
        engine().RunFrame();
    }
    // One click in each of the two passes gives 2. A listener bound twice would push it higher,
    // and a variant that does not bind would leave it at 1.
    EXPECT_EQ(relogins, 2);
}

// The three cases cover a full entry with rewards, a single way without them, and no entry at all.
// The lambda turns each name into the test's suffix, so names must be unique and made of
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Configurations, GuestBlock,
                         ::testing::Values(GuestCase{"AllWaysRewarded", {W::Dialogue, W::ShareAll, W::ShareLocal}, true, true},
                                           GuestCase{"OneWay", {W::ShareLocal}, false, true},
                                           GuestCase{"NoEntry", {}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the base block ----

TEST_F(InviteTest, BaseBlockShowsTheEnabledWaysWithoutDefaultPictures) {
    // Dialogue is left out of the list, so its button must stay hidden while the two listed ones
    // show.
    Configure(ShareType::FriendInvite, {W::ShareAll, W::ShareLocal}, false);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::FriendInvite);

    EXPECT_EQ(block->_shareType, ShareType::FriendInvite);
    EXPECT_FALSE(Shown(block->_bindBtn.get()));
    EXPECT_FALSE(Shown(block->_dialogueBtn.get()));
    EXPECT_TRUE(Shown(block->_shareBtn.get()));
    EXPECT_TRUE(Shown(block->_localShareBtn.get()));
    // MakeBlock hands the block a default sprite for each way, so a null sprite here shows that
    // the base block does not pass them on to its pictures.
    for (engine::ui::Button* shown : {block->_shareBtn.get(), block->_localShareBtn.get()})
        EXPECT_EQ(Cdn(shown)->Image()->sprite(), nullptr) << shown->gameObject().name();
}

TEST_F(InviteTest, AKindWithoutEntryShowsNothingToSignedInPlayers) {
    Configure(ShareType::FriendInvite, {W::Dialogue}, true);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);  // not configured
    // Unlike for a guest, the row itself stays active; what hides the ways is each button being
    // switched off separately.
    EXPECT_TRUE(Shown(&block->transform().Find("Buttons")->gameObject()));
    for (engine::ui::Button* b : {block->_bindBtn.get(), block->_dialogueBtn.get(), block->_shareBtn.get(),
                                  block->_localShareBtn.get()})
        EXPECT_FALSE(Shown(b)) << b->gameObject().name();
    // The FriendInvite entry has rewards on, so a false here also shows that the block does not
    // fall back to another kind's entry.
    EXPECT_FALSE(block->EnableReward());
}

TEST_F(InviteTest, EachButtonInvitesByItsWayForTheBlocksKind) {
    Configure(ShareType::FriendInvite, {W::Dialogue, W::ShareAll, W::ShareLocal}, false);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::FriendInvite);
    for (engine::ui::Button* b : {block->_dialogueBtn.get(), block->_shareBtn.get(), block->_localShareBtn.get()})
        ASSERT_TRUE(engine::ui::Click(b->gameObject()));
    ASSERT_EQ(invites.size(), 3u);
    // Listed in the order of the clicks above, so that invites[i] can be compared with ways[i].
    const std::vector<ShareWay> ways = {W::Dialogue, W::ShareAll, W::ShareLocal};
    for (std::size_t i = 0; i < invites.size(); ++i) {
        EXPECT_EQ(invites[i].Type, ShareType::FriendInvite);
        EXPECT_EQ(invites[i].OpenType, ShareOpenType::Initiative);
        EXPECT_EQ(invites[i].ShareWay, ways[i]);
        EXPECT_EQ(invites[i].ActiveType, ShareActive::Invite);
        // The callback has to be set even with rewards off, while the two optional fields below
        // stay empty for a plain invitation.
        EXPECT_TRUE(invites[i].ShareResultCallback);
        EXPECT_FALSE(invites[i].ExtraData.has_value());
        EXPECT_FALSE(invites[i].ChannelParamProcessor);
    }

    // A second show binds nothing twice.
    block->Init(ShareType::FriendInvite);
    // The count goes from 3 to 4 with this click. Had the second Init added another listener, one
    // click would send twice and give 5.
    ASSERT_TRUE(engine::ui::Click(block->_dialogueBtn->gameObject()));
    EXPECT_EQ(invites.size(), 4u);
}

// The copy is taken after the original has bound its buttons, so it must neither inherit a state
// that says binding is done nor share the original's listeners.
TEST_F(InviteTest, ACopyOfAShownBlockBindsItsOwnButtons) {
    Configure(ShareType::InviteShare, {W::Dialogue}, false);
    InviteButtons* original = MakeBlock();
    original->Init(ShareType::InviteShare);
    engine::GameObject* copyGo = engine::Instantiate(original->gameObject(), &canvasObject->transform());
    copyGo->GetComponent<engine::ui::RectTransform>()->set_anchoredPosition({0, 300});  // side by side
    auto* copy = copyGo->GetComponent<InviteButtons>();
    // Checks that the cloned reference points at the copy's own child; otherwise the click below
    // would exercise the original's button.
    ASSERT_NE(copy->_dialogueBtn.get(), original->_dialogueBtn.get());
    copy->Init(ShareType::InviteShare);

    ASSERT_TRUE(engine::ui::Click(copy->_dialogueBtn->gameObject()));
    EXPECT_EQ(invites.size(), 1u);
    // Raises the event directly, so this step does not depend on where the original lies on the
    // canvas. One more invitation shows that its listener survived the copying.
    original->_dialogueBtn->onClick().Invoke();
    EXPECT_EQ(invites.size(), 2u);
}

// ---- the horizontal variant ----

TEST_F(InviteTest, HorizontalRecordsFollowTheWayListAndEmptyOnesStayHidden) {
    // With one listed way only the left record is filled; the right and extra records keep their
    // empty defaults and their buttons stay hidden.
    Configure(ShareType::InviteShare, {W::ShareLocal}, false);
    InviteButtons_CustomHorizontal* block = MakeHorizontal();
    block->Init(ShareType::InviteShare);

    const ButtonInfo& left = block->leftButtonInfo();
    EXPECT_EQ(left.Way, W::ShareLocal);
    EXPECT_EQ(left.ImageKey, "InviteBtn.Local");
    EXPECT_EQ(left.TextKey, "InviteButton.ExtraButton.ShareLocal");
    EXPECT_EQ(left.DefaultSprite, block->_localShareDefaultSprite);
    for (const ButtonInfo* empty : {&block->rightButtonInfo(), &block->extraButtonInfo()}) {
        EXPECT_EQ(empty->Way, W::None);
        EXPECT_TRUE(empty->ImageKey.empty());
        EXPECT_TRUE(empty->TextKey.empty());
        EXPECT_FALSE(empty->OnClick);
        EXPECT_FALSE(empty->DefaultSprite);
    }
    EXPECT_TRUE(Shown(block->_leftButton.get()));
    EXPECT_FALSE(Shown(block->_rightButton.get()));
    EXPECT_FALSE(Shown(block->_extraButton.get()));
    // The variant passes its default picture, at the picture's own size.
    engine::ui::Image* image = Cdn(block->_leftButton.get())->Image();
    EXPECT_EQ(image->sprite(), block->_localShareDefaultSprite);
    // The 31 by 32 comes from SpriteOf(31, 32), which MakeBlock gives the local share way; the
    // other ways use other sizes, so a mixed-up sprite would show here.
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 31);
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().y, 32);

    ASSERT_TRUE(engine::ui::Click(block->_leftButton->gameObject()));
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0].ShareWay, W::ShareLocal);
}

TEST_F(InviteTest, HorizontalThreeWaysKeepTheListedOrderAndNameTheExtraButton) {
    // ShareAll comes before Dialogue on purpose: the slots left, right and extra must follow the
    // list and not a fixed order of ways.
    Configure(ShareType::InviteShare, {W::ShareAll, W::Dialogue, W::ShareLocal}, false);
    InviteButtons_CustomHorizontal* block = MakeHorizontal();
    block->Init(ShareType::InviteShare);

    EXPECT_EQ(block->leftButtonInfo().Way, W::ShareAll);
    EXPECT_EQ(block->leftButtonInfo().ImageKey, "InviteBtn.Share");
    EXPECT_EQ(block->leftButtonInfo().DefaultSprite, block->_shareDefaultSprite);
    EXPECT_EQ(block->rightButtonInfo().Way, W::Dialogue);
    EXPECT_EQ(block->rightButtonInfo().TextKey, "InviteButton.ExtraButton.Dialogue");
    EXPECT_EQ(block->rightButtonInfo().DefaultSprite, block->_dialogueDefaultSprite);
    EXPECT_EQ(block->extraButtonInfo().Way, W::ShareLocal);
    for (engine::ui::Button* b : {block->_leftButton.get(), block->_rightButton.get(), block->_extraButton.get()})
        EXPECT_TRUE(Shown(b)) << b->gameObject().name();
    // The third way is ShareLocal, whose text key "InviteButton.ExtraButton.ShareLocal" the
    // fixture's dictionary turns into "More ways".
    EXPECT_EQ(block->_extraButtonText->text(), "More ways");

    for (engine::ui::Button* b : {block->_leftButton.get(), block->_rightButton.get(), block->_extraButton.get()})
        ASSERT_TRUE(engine::ui::Click(b->gameObject()));
    ASSERT_EQ(invites.size(), 3u);
    EXPECT_EQ(invites[0].ShareWay, W::ShareAll);
    EXPECT_EQ(invites[1].ShareWay, W::Dialogue);
    EXPECT_EQ(invites[2].ShareWay, W::ShareLocal);
    // The base block's own buttons were never bound by the variant.
    ASSERT_TRUE(engine::ui::Click(block->_dialogueBtn->gameObject()));
    EXPECT_EQ(invites.size(), 3u);
}

TEST_F(InviteTest, HorizontalWayWithoutButtonGivesAnEmptyRecordCarryingTheWay) {
    // FakeSwitch reports any listed way except None as on, so Either counts as enabled here. The
    // empty record thus comes from there being no button for it, not from the switch.
    Configure(ShareType::InviteShare, {W::Either, W::ShareAll}, false);
    InviteButtons_CustomHorizontal* block = MakeHorizontal();
    block->Init(ShareType::InviteShare);
    EXPECT_EQ(block->leftButtonInfo().Way, W::Either);
    EXPECT_TRUE(block->leftButtonInfo().ImageKey.empty());
    EXPECT_FALSE(block->leftButtonInfo().OnClick);
    // The way without a button still takes its slot: ShareAll lands on the right and does not move
    // up to the left.
    EXPECT_EQ(block->rightButtonInfo().Way, W::ShareAll);
}

// ---- reward bubbles ----

struct BubbleCase {
    const char* name;
    bool reward;
    int dialogueCount, dialogueMax, messengerCount, messengerMax;
    // The expected visibility of each bubble, given separately because the dialogue and share
    // buttons each follow their own count and maximum.
    bool dialogueBubble, shareBubble;
};

class Bubbles : public InviteTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(Bubbles, ShowWhileSendsAreBelowTheirMaximumAndRewardsAreOn) {
    const BubbleCase& c = GetParam();
    // Counts, maximums and the switch entry are all set before Init, because the bubbles are
    // checked straight after it.
    dialogueCount = c.dialogueCount;
    dialogueMax = c.dialogueMax;
    messengerCount = c.messengerCount;
    messengerMax = c.messengerMax;
    Configure(ShareType::InviteShare, {W::Dialogue, W::ShareAll}, c.reward);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    EXPECT_EQ(Shown(Bubble(block->_dialogueBtn.get())), c.dialogueBubble);
    EXPECT_EQ(Shown(Bubble(block->_shareBtn.get())), c.shareBubble);
}

// The comparison is strict: 1 of 3 shows a bubble, 2 of 2 does not, and 0 of 0 does not either, so
// a maximum of zero means no bubble. Each way at its maximum leaves the other's bubble alone.
INSTANTIATE_TEST_SUITE_P(Counts, Bubbles,
                         ::testing::Values(BubbleCase{"BothBelow", true, 0, 2, 1, 3, true, true},
                                           BubbleCase{"DialogueAtMax", true, 2, 2, 0, 1, false, true},
                                           BubbleCase{"MessengerAtMax", true, 0, 1, 3, 3, true, false},
                                           BubbleCase{"RewardsOff", false, 0, 2, 0, 2, false, false},
                                           BubbleCase{"NoMaximum", true, 0, 0, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InviteTest, BubblesShowTheWaysRewardAndAMissingRewardLeavesThemUnfilled) {
    // messengerReward stays null, so the share way is below its maximum but has nothing to
    // preview.
    dialogueMax = messengerMax = 1;
    dialogueReward = std::make_shared<RewardData>("coins");
    Configure(ShareType::InviteShare, {W::Dialogue, W::ShareAll}, true);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    EXPECT_EQ(previews, std::vector<std::string>{"coins@Bubble"});
    // Both ways are asked, dialogue first, although the second answer is null; only the first then
    // reaches the preview service, as "coins@Bubble".
    EXPECT_EQ(askedRewards, (std::vector<ShareWay>{W::Dialogue, W::ShareAll}));
    EXPECT_TRUE(Shown(Bubble(block->_shareBtn.get())));  // unfilled, still shown by the counts
}

TEST_F(InviteTest, ABubbleDisappearsOnceARewardedSendReachesTheMaximum) {
    dialogueCount = 0;
    dialogueMax = 2;
    Configure(ShareType::InviteShare, {W::Dialogue}, true);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    engine::GameObject* bubble = Bubble(block->_dialogueBtn.get());

    // With a maximum of 2, the first claim raises the count to 1 and the bubble stays; the second
    // raises it to 2 and the bubble goes.
    for (int send = 1; send <= 2; ++send) {
        ASSERT_TRUE(engine::ui::Click(block->_dialogueBtn->gameObject()));
        // Each click appends an invitation, so back() is the one just sent. The fake claim raises
        // the count before it calls done, so a refresh made from done already sees the new number.
        invites.back().ShareResultCallback(PlatformSocialResult(true, false));
        EXPECT_EQ(dialogueCount, send);
        EXPECT_EQ(Shown(bubble), send < 2) << send;
    }
}

// ---- results ----

struct ResultCase {
    const char* name;
    ShareWay way;
    bool success, cancel, reward;
    // The claims expected after the result; an empty list means that no reward request may be
    // made.
    std::vector<ShareWay> claims;
};

class Results : public InviteTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Results, OnlyARewardedSuccessClaimsTheWaysReward) {
    const ResultCase& c = GetParam();
    // Keeps both ways well below their maximum, so the cases differ only in way, result and reward
    // switch.
    dialogueMax = messengerMax = 9;
    Configure(ShareType::InviteShare, {W::Dialogue, W::ShareAll, W::ShareLocal}, c.reward);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    engine::ui::Button* button = c.way == W::Dialogue   ? block->_dialogueBtn.get()
                                 : c.way == W::ShareAll ? block->_shareBtn.get()
                                                        : block->_localShareBtn.get();
    ASSERT_TRUE(engine::ui::Click(button->gameObject()));
    ASSERT_EQ(invites.size(), 1u);
    invites[0].ShareResultCallback(PlatformSocialResult(c.success, c.cancel, std::vector<std::string>{"p1"}));
    EXPECT_EQ(claims, c.claims);
}

// A failure, a cancel or a switched-off reward claims nothing. A local share claims nothing even
// when it succeeds with rewards on, since only dialogue and share have a claim request.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Results,
    ::testing::Values(ResultCase{"DialogueSuccess", W::Dialogue, true, false, true, {W::Dialogue}},
                      ResultCase{"ShareSuccess", W::ShareAll, true, false, true, {W::ShareAll}},
                      ResultCase{"DialogueFailure", W::Dialogue, false, false, true, {}},
                      ResultCase{"ShareCancel", W::ShareAll, false, true, true, {}},
                      ResultCase{"SuccessWithoutReward", W::Dialogue, true, false, false, {}},
                      ResultCase{"LocalShareSuccess", W::ShareLocal, true, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result can arrive after the window has closed, so the callback must work without its block.
// The maximum is left at 0 here, so the claim does not depend on the counts either.
TEST_F(InviteTest, ASuccessAfterTheBlockWentAwayStillClaimsTheReward) {
    Configure(ShareType::InviteShare, {W::ShareAll}, true);
    InviteButtons* block = MakeBlock();
    block->Init(ShareType::InviteShare);
    ASSERT_TRUE(engine::ui::Click(block->_shareBtn->gameObject()));
    // The fixture's list still holds the invitation and its callback after the block is destroyed
    // and a frame has passed.
    engine::Destroy(&block->gameObject());
    engine().RunFrame();
    invites[0].ShareResultCallback(PlatformSocialResult(true, false));
    EXPECT_EQ(claims, std::vector<ShareWay>{W::ShareAll});
}

TEST(PlatformSocialResultTest, FlagAndSendCountFollowWhatTheChannelSaid) {
    // Success wins when both flags are set; cancel only counts without success, and neither flag
    // means failure.
    EXPECT_EQ(PlatformSocialResult(true, true).Flag, PlatformSocialResultFlag::Succ);
    EXPECT_EQ(PlatformSocialResult(false, true).Flag, PlatformSocialResultFlag::Cancel);
    EXPECT_EQ(PlatformSocialResult(false, false).Flag, PlatformSocialResultFlag::Fail);
    EXPECT_FALSE(PlatformSocialResult(false, true).IsSucc());
    // Without a recipient list the count is 0 even for a success; with one it is the list's
    // length.
    EXPECT_EQ(PlatformSocialResult(true, false).SendCount(), 0);
    EXPECT_EQ(PlatformSocialResult(true, false, std::vector<std::string>{"a", "b"}).SendCount(), 2);
    EXPECT_EQ(PlatformSocialResult(false, false, std::nullopt, "boom").Error, "boom");
    EXPECT_EQ(pivotra::EnumExtensions::GetName(ShareType::sendHeart), "sendHeart");
    EXPECT_EQ(pivotra::EnumExtensions::GetName(ShareType::InviteSlingshotHelp), "InviteSlingshotHelp");
    // Pins the size of the name table, so adding or removing a ShareType member without updating
    // this number fails here.
    EXPECT_EQ(std::size(pivotra::EnumInfo<ShareType>::members), 79u);
}

}  // namespace
}  // namespace game::test
