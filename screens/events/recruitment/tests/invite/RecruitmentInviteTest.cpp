// The recruitment window's invite and icons, and the card window's user card: the invite
// as the guide's target, its picture, the share-reward bubble and its claim after a
// successful invite, the role sprites, and the recruit's head opening the recruit's card.

#include "assets/ObjectCache.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/rank/IShareRewards.h"
#include "features/social/ShareReward.h"
#include "screens/events/recruitment/tests/RecruitmentWindowsFixture.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/HeadClickUtils.h"
#include "ui/UICdnImage.h"

namespace game::test {
namespace {

// The share rewards as the client's mini-logic manager keeps them, with scripted claims.
class ScriptedShareRewards final : public IShareRewards {
public:
    // Returns the same reward object whatever is asked, so a change the window makes to it can be
    // read back through `reward`. A null `reward` plays the part of a config that is not loaded.
    // Each query is kept as "type/channel".
    std::shared_ptr<ShareReward> GetRewardConfig(const std::string& type, const std::string& channel, bool) override {
        asked.push_back(type + "/" + channel);
        return reward;
    }
    engine::Routine RequestShareReward(std::string type, std::string, std::function<void(bool)> callback) override {
        claims.push_back(type);
        // The answer comes without any wait, before the routine ends, and `grant` decides whether
        // it is a success. Nothing here touches the reward's count.
        if (callback) callback(grant);
        co_return;
    }
    std::shared_ptr<ShareReward> reward;
    bool grant = true;
    std::vector<std::string> asked, claims;
};

// RewardOf(0, 1) is a reward with room for one more claim; RewardOf(1, 1) has reached its limit.
std::shared_ptr<ShareReward> RewardOf(int taken, int limit) {
    return std::make_shared<ShareReward>(Json::parse(
        R"({"rewardCount": )" + std::to_string(taken) + R"(, "cfg": {"rewardLimit": )" + std::to_string(limit) +
        R"(, "rewardList": [{"type": "money", "value": 100}]}})"));
}

// The tests compare only the sprite's name; the texture, rectangle and pivot just have to make a
// complete sprite.
std::shared_ptr<engine::assets::Sprite> MakeSprite(const std::string& name) {
    return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 64, 64),
                                                    engine::Rect{0, 0, 120, 120}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                    engine::Vector4{});
}

class RecruitmentInviteTest : public RecruitmentWindowsTest {
protected:
    void SetUp() override {
        RecruitmentWindowsTest::SetUp();
        // Provided before any test makes a window, so the windows find the scripted rewards from
        // their first look-up.
        ASSERT_TRUE(Services::Provide<IShareRewards>(shares_, this));
    }
    // The window made, the Bodyguard's sprite in its icon cache, opened and filled.
    template <class W>
    W* MakeWithIcon(const char* path) {
        // Only makes the window: Open is left to the test, so the sprite is already in the cache
        // when the window draws its icons.
        W* window = Make<W>(path);
        if (!window) return nullptr;
        engine::Transform* icons = window->gameObject().transform().Find("Icons");
        if (icons) icons->gameObject().GetComponent<ObjectCache>()->SetSprite("BodyguardIcon", MakeSprite("BodyguardIcon"));
        return window;
    }
    bool BubbleShown(UIRecruitment* window) { return window->SharePreview()->gameObject().activeSelf(); }

    ScriptedShareRewards shares_;
};

TEST_F(RecruitmentInviteTest, TheInviteIsTheGuidesTargetAndShowsOnceItsPictureIsDone) {
    StartRecruitment();
    // The guide's targets are registered with the guide manager, for a target of its table.
    GuideConfig::SetSource([](const std::string& path) -> std::string {
        // The target table gets a single entry, and every other config path reads as an empty
        // list. InitData has to load it before the window is made.
        if (path == "GuideConfig/targetConfig") return R"({"target": [{"targetid": 90, "scaleX": 1, "scaleY": 1}]})";
        return R"({"_d": []})";
    });
    GuideMgr::Instance().InitData();
    auto* window = Make<UIRecruitment>(UIRecruitment::AssetPath);
    ASSERT_NE(window, nullptr);
    // Checked before Open, because the target has to be registered by making the window alone.
    const GuideTarget* target = GuideMgr::Instance().GetTarget(GuideTargetID::RecruitmentBtn);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform.get(), &window->InviteButton()->transform());
    // Hidden by hand first; otherwise the wait below could pass without the window ever having
    // shown the button itself.
    window->InviteButton()->SetActive(false);
    window->Open({}, {});
    // No localised picture here: the download fails at once and the button shows all
    // the same.
    RunUntil([&] { return window->InviteButton()->activeSelf(); }, 300);
    // Proves that the button did not wait for a successful download.
    EXPECT_FALSE(window->InvitePicture()->loadSucc());
}

TEST_F(RecruitmentInviteTest, TheBubbleShowsTheFirstRewardOnlyWhileItCanStillBeGiven) {
    StartRecruitment();
    struct Case {
        const char* name;
        std::shared_ptr<ShareReward> reward;
        bool shown;
    };
    // Taken 0 of 1 shows the bubble, 1 of 1 hides it, and a missing config hides it too. Each case
    // makes a new window, so nothing drawn for the case before can carry over.
    for (const Case& c : {Case{"room left", RewardOf(0, 1), true}, Case{"limit reached", RewardOf(1, 1), false},
                          Case{"not loaded", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        shares_.reward = c.reward;
        auto* window = Make<UIRecruitment>(UIRecruitment::AssetPath);
        window->Open({}, {});
        engine().RunFor(0.5);
        EXPECT_EQ(BubbleShown(window), c.shown);
        if (c.shown) {
            EXPECT_NE(window->SharePreview()->Data(), nullptr);
        }
    }
    // Every window adds to the list of queries, so the first entry is enough to check the type and
    // channel asked for.
    EXPECT_EQ(shares_.asked.front(), "recruitment/fb");
}

TEST_F(RecruitmentInviteTest, ASuccessfulInviteClaimsTheRewardOnceAndRedrawsTheBubble) {
    StartRecruitment();
    // One claim is left. The failed invite must keep the count at 0, the first success moves it to
    // 1, which is the limit, and the second success then finds nothing to claim.
    shares_.reward = RewardOf(0, 1);
    auto* window = Make<UIRecruitment>(UIRecruitment::AssetPath);
    window->Open({}, {});
    engine().RunFor(0.5);
    ASSERT_TRUE(BubbleShown(window));
    window->OnInviteResult(false);
    engine().RunFrame();
    EXPECT_TRUE(shares_.claims.empty()) << "a failed or cancelled invite leaves the reward untouched";
    EXPECT_EQ(shares_.reward->rewardCount, 0);
    window->OnInviteResult(true);
    engine().RunFrame();
    EXPECT_EQ(shares_.claims, std::vector<std::string>{"recruitment"});
    // The scripted service never raises the count, so the 1 comes from the code that handles the
    // granted claim.
    EXPECT_EQ(shares_.reward->rewardCount, 1);
    EXPECT_FALSE(BubbleShown(window));
    window->OnInviteResult(true);
    engine().RunFrame();
    EXPECT_EQ(shares_.claims.size(), 1u) << "nothing left to claim";
}

TEST_F(RecruitmentInviteTest, RoleIconsShowOnlyWhereTheCacheHasTheRolesSprite) {
    StartRecruitment();
    recruit_->isGuideFinish = true;
    auto* window = MakeWithIcon<UIRecruitment>(UIRecruitment::AssetPath);
    window->Open({}, {});
    engine().RunFor(0.5);
    for (RecruitmentItem* slot : window->Slots()) {
        SCOPED_TRACE(slot->Card()->RecruitIconName());
        auto* icon = slot->gameObject().transform().Find("Empty/Icon")->gameObject().GetComponent<engine::ui::Image>();
        // Only the Bodyguard's sprite was put in the cache, so the icons of the other roles must
        // be switched off, not left as blank images.
        const bool bodyguard = slot->Card()->recruitCardType == RecruitCardType::Bodyguard;
        EXPECT_EQ(icon->gameObject().activeSelf(), bodyguard);
        if (bodyguard) {
            EXPECT_EQ(icon->sprite()->name(), "BodyguardIcon");
        }
    }
}

TEST_F(RecruitmentInviteTest, TheCardWindowsHeadOpensTheRecruitsCardWithAChatOption) {
    StartRecruitment();
    // Type 2 is the Bodyguard's card, which is why the card fetched next carries uid 1001.
    Push({{"fUid", 1001}, {"type", 2}, {"name", "Ada"}});
    auto card = recruit_->recruitData.GetRecruitCardData(RecruitCardType::Bodyguard);
    // The state is set directly on the shared card, so the test needs no confirm call to reach it.
    card->recruitCardStatus = RecruitCardStatus::Working;
    auto* window = MakeWithIcon<UIRecruitmentCard>(UIRecruitmentCard::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, std::any(card));
    // These are asserts rather than expects because the lines after them dereference the pointers.
    ASSERT_NE(window->HeadClick(), nullptr);
    ASSERT_NE(window->HeadClick()->userHeadInfo().BaseData, nullptr);
    EXPECT_EQ(window->HeadClick()->userHeadInfo().Uid(), 1001);
    EXPECT_EQ(window->HeadClick()->headClickInfo().Language, "UI.HeadOption.chat");
    EXPECT_EQ(window->HeadClick()->userCardScene(), UserCardScene::None);
    ASSERT_NE(window->HeadClick()->checkIslandInfo(), nullptr);
    EXPECT_TRUE(window->RoleIcon()->gameObject().activeSelf());
    EXPECT_EQ(window->RoleIcon()->sprite()->name(), "BodyguardIcon");
}

}  // namespace
}  // namespace game::test
