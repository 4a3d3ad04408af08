// Recruitment's windows from their code-built assets against the devserver: the card
// window's actions by state and its confirm on close, the presentation of new recruits
// one after another, the slots and the guest's invite.

#include "screens/events/recruitment/tests/RecruitmentWindowsFixture.h"

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

TEST_F(RecruitmentWindowsTest, TheCardWindowOffersWhatTheStateAllows) {
    StartRecruitment();
    struct Case {
        RecruitCardStatus status;
        const char* left;
        const char* right;
        bool leftUnlocked;
    };
    for (const Case& c : {Case{RecruitCardStatus::Activite, "UI.RecruitmentCard.ShareBtn", "UI.RecruitmentCard.SureBtn", true},
                          Case{RecruitCardStatus::Working, "UI.RecruitmentCard.RecallBtn", "UI.RecruitmentCard.FireBtn", false},
                          Case{RecruitCardStatus::Escaped, "UI.RecruitmentCard.RecallBtn", "UI.RecruitmentCard.FireBtn", true}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        auto card = recruit_->recruitData.GetRecruitCardData(RecruitCardType::Bodyguard);
        card->recruitCardStatus = c.status;
        auto* window = Make<UIRecruitmentCard>(UIRecruitmentCard::AssetPath);
        ASSERT_NE(window, nullptr);
        window->Open({}, std::any(card));
        EXPECT_EQ(window->LeftText()->text(), c.left);
        EXPECT_EQ(window->RightText()->text(), c.right);
        EXPECT_EQ(window->LeftButton()->interactable(), c.leftUnlocked);
    }
}

TEST_F(RecruitmentWindowsTest, NewRecruitsArePresentedInPushOrderATenthApartAndConfirmedOnClose) {
    StartRecruitment();
    Push({{"fUid", 1001}, {"type", 3}, {"name", "Ada"}});
    Push({{"fUid", 1002}, {"type", 1}, {"name", "Bo"}});
    const auto& news = recruit_->recruitData.recruitCardActiveDataList;
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0]->uid, 1001);
    EXPECT_EQ(news[1]->uid, 1002);
    // Each step waits a tenth of a second, then moves on to the next card.
    const double start = engine::Time::timeAsDouble();
    Run(recruit_->ShowRecruitCard());
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.1, 0.05);
    EXPECT_EQ(recruit_->CurShowRecruitCardIndex(), 1);

    // The card window of the first: closing it confirms that recruit and presents the next.
    ASSERT_EQ(PostDev("/dev/recruitment/push", R"({"fUid": 1001, "type": 3})"), 200);
    auto* window = Make<UIRecruitmentCard>(UIRecruitmentCard::AssetPath);
    window->Open({}, std::any(news[0]));
    window->CloseWithoutParam();
    RunUntil([&] { return news[0]->recruitCardStatus == RecruitCardStatus::Working; });
    EXPECT_EQ(Calls("recruitment/sure"), 1);
    RunUntil([&] { return recruit_->CurShowRecruitCardIndex() == 2; });
    // A working card closes without another confirm.
    auto* again = Make<UIRecruitmentCard>(UIRecruitmentCard::AssetPath);
    again->Open({}, std::any(news[0]));
    again->CloseWithoutParam();
    engine().RunFor(1);
    EXPECT_EQ(Calls("recruitment/sure"), 1);
}

TEST_F(RecruitmentWindowsTest, SlotsShowTheCardsAndAGuestsInviteOpensTheBinding) {
    StartRecruitment();
    Push({{"fUid", 1001}, {"type", 2}, {"name", "Ada"}});
    recruit_->isGuideFinish = true;
    auto guest = std::make_shared<GuestStart>();
    auto binding = std::make_shared<Binding>();
    ASSERT_TRUE(Services::Provide<IStartSource>(guest, this));
    ASSERT_TRUE(Services::Provide<IAccountBinding>(binding, this));
    auto* window = Make<UIRecruitment>(UIRecruitment::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    engine().RunFor(1);
    ASSERT_EQ(window->Slots().size(), 4u);
    EXPECT_FALSE(window->Slots()[0]->IsFilledShown());
    EXPECT_TRUE(window->Slots()[1]->IsFilledShown());
    EXPECT_EQ(window->DescText()->text(), "stars 30");
    window->OnClickInvite();
    engine().RunFrame();
    EXPECT_EQ(binding->shown, 1);
}

// What a player reads on the slots and the card window: a filled slot's check button
// reads its status line, the card's share button shows its picture and the head's press
// lies over the head picture with nothing of its own; the screen check names none.
TEST_F(RecruitmentWindowsTest, TheSlotsAndTheCardReadAsAPlayerSeesThem) {
    StartRecruitment();
    Push({{"fUid", 1001}, {"type", 2}, {"name", "Ada"}});
    recruit_->isGuideFinish = true;
    LanguageController::Instance()->LanguageDict()["UI.Recruitment.CheckBtn"] = "Check";
    auto buttonFaults = [](const engine::GameObject& win) {
        std::vector<std::string> out;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win, {}))
            if (fault.what.find("button with") != std::string::npos) out.push_back(fault.path + " " + fault.what);
        return out;
    };
    auto* window = Make<UIRecruitment>(UIRecruitment::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    engine().RunFor(1);
    ASSERT_TRUE(window->Slots()[1]->IsFilledShown());
    engine::Transform* status = window->Slots()[1]->transform().Find("Filled/Check/Status");
    ASSERT_NE(status, nullptr) << "the check button's caption";
    EXPECT_EQ(status->gameObject().GetComponent<engine::ui::Text>()->text(), "Check");
    EXPECT_EQ(buttonFaults(window->gameObject()), std::vector<std::string>{});

    auto card = recruit_->recruitData.GetRecruitCardData(RecruitCardType::Bodyguard);
    card->recruitCardStatus = RecruitCardStatus::Working;
    auto* shown = Make<UIRecruitmentCard>(UIRecruitmentCard::AssetPath);
    ASSERT_NE(shown, nullptr);
    shown->Open({}, std::any(card));
    engine().RunFrame();
    engine::Transform* share = shown->transform().Find("Container/Share");
    engine::Transform* headClick = shown->transform().Find("Container/HeadClick");
    ASSERT_NE(share, nullptr);
    ASSERT_NE(headClick, nullptr);
    const auto* picture = share->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(picture->overrideSprite(), nullptr);
    EXPECT_EQ(picture->overrideSprite()->name(), "btnShare");
    EXPECT_EQ(headClick->gameObject().GetComponent<engine::ui::Image>()->color().a, 0) << "the head shows there";
    EXPECT_EQ(buttonFaults(shown->gameObject()), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::test
