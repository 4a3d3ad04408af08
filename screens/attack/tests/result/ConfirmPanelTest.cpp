#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "core/IslandData.h"
#include "features/attack/AttackPets.h"
#include "features/attack/AttackRecords.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "state/IGuide.h"
#include "ui/IPlatformSocial.h"
#include "ui/tests/TestGuide.h"

namespace game::attack::test {
namespace {

// Enables sharing for ShareWay::Either and refuses the other ways; the rest of the config is
// inherited from EmptyShareSwitchConfig.
class EitherWay final : public EmptyShareSwitchConfig {
public:
    bool IsShareEnable(ShareWay way) const override { return way == ShareWay::Either; }
};

// Only a destroyed building's result may be shared.
class ShareSwitches final : public IPlatformSocial {
public:
    ShareSwitchConfigPtr GetShareSwitchConfig(ShareType type) override {
        // Kinds other than Destroyed get a null config, which the panel must take as "no sharing":
        // the case "a kind without a switch" rests on this.
        return type == ShareType::Destroyed ? std::make_shared<EitherWay>() : nullptr;
    }
    void Invite(ShareParam) override {}
};

// The eel's skill chosen for the attack, or none.
class ChosenPet final : public IAttackPets {
public:
    bool IsUsingAnyPet() override { return eel; }
    bool IsPlayingEffect() override { return false; }
    // Both pet questions read the same flag, so they cannot contradict each other: with eel false,
    // even ElectricEelId is answered with false.
    bool IsUsingPet(int id) override { return eel && id == ElectricEelId; }
    bool eel = false;
};

class ConfirmPanelTest : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
        Services::Provide<IGuide>(guide_, this);
        // The keys must match letter for letter what ConfirmParms::GetConfirmLanguageKey returns,
        // "destory" included. {0} takes the island owner's name and {1} the money.
        texts_["Common.ok"] = "OK";
        texts_["AttackResult.defend"] = "{0} defended, you got {1}";
        texts_["AttackResult.damage"] = "{0} damaged, you got {1}";
        texts_["AttackResult.destory"] = "{0} destroyed, you got {1}";
        texts_["AttackResult.miniShieldDefend"] = "{0} mini shield, {1}";
    }
    // The earlier panel must be hidden before this is called: one that is still visible meets the
    // wait's condition at once, and the test would go on before the new parms are shown.
    ConfirmPanel* Show(std::shared_ptr<ConfirmParms> parms) {
        controller_->StartRoutine(ConfirmPanel::Show(std::move(parms)));
        RunUntil([] { return ConfirmPanel::Instance() && ConfirmPanel::Instance()->Visible(); });
        return ConfirmPanel::Instance();
    }
    // A shot's result on a building of level `level` and hit points `hp`.
    AttackResultData Result(pb::SlotFireResultType type, std::int32_t level, float hp, std::int64_t money = 1000) {
        auto island = std::make_shared<IslandData>();
        island->ParseViewData(Profile(30001, "Rowena", 1, {static_cast<std::uint32_t>(level)}));
        // The profile carries just the level, so the hit points are written in after parsing. The
        // list holds one building, at index 0, because a single level was passed.
        island->buildingDataList[0].hp = hp;
        pb::SlotFireRsp rsp;
        rsp.set_resulttype(type);
        rsp.set_money(money);
        rsp.set_multiple(1);
        return AttackResultData(rsp, island, 0);
    }

    // What the confirm button's label shows.
    static std::string ButtonLabel(const ConfirmPanel& panel) {
        // A missing button or label gives "no label", so the comparison fails with a readable text
        // instead of reading through null.
        engine::Transform* label = panel.confirmButton ? panel.confirmButton->transform().Find("Text") : nullptr;
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("no label");
    }

    game::test::TestGuide guide_;
};

// The button needs both a parms that offers sharing and a switch config for its kind. Each of the
// two failing cases takes away one of these: ShareType::None gets a null config, and showShare
// false turns the offer off although Destroyed has a switch.
TEST_F(ConfirmPanelTest, TheShareShowsOnlyWhereTheKindsSwitchAllowsIt) {
    ShareSwitches switches;
    Services::Provide<IPlatformSocial>(switches, this);
    struct Case {
        const char* name;
        bool showShare;
        ShareType type;
        bool shown;
    };
    for (const Case& c : {Case{"allowed", true, ShareType::Destroyed, true},
                          Case{"a kind without a switch", true, ShareType::None, false},
                          Case{"not offered", false, ShareType::Destroyed, false}}) {
        SCOPED_TRACE(c.name);
        auto parms = std::make_shared<ConfirmParms>();
        parms->showShare = c.showShare;
        parms->shareType = c.type;
        ConfirmPanel* panel = Show(parms);
        EXPECT_EQ(panel->ShareShown(), c.shown);
        EXPECT_EQ(panel->shareButton->gameObject().activeSelf(), c.shown);
        // Confirming closes the panel, and the two frames let that settle, so the next case opens
        // it afresh.
        panel->confirmButton->Press();
        RunFrames(2);
    }
    // The service is a local of this test, so it is taken out before the object goes out of scope.
    Services::Remove<IPlatformSocial>();
}

TEST_F(ConfirmPanelTest, ThePetsAndPropsShowAsIconsAndInTheDetailView) {
    auto parms = std::make_shared<ConfirmParms>();
    // Two messages, so two icons and two detail items are expected below, in the order given here.
    parms->msgs = {{ConfirmMsgType::turtle, "a turtle blocked it"}, {ConfirmMsgType::miniShield, "a mini shield"}};
    ConfirmPanel* panel = Show(parms);
    ASSERT_TRUE(panel->msgIcons);
    EXPECT_TRUE(panel->msgIcons->gameObject().activeSelf());
    ASSERT_EQ(panel->msgIcons->childCount(), 2);
    EXPECT_EQ(panel->msgIcons->GetChild(0)->gameObject().name(), "Icon");
    engine::ui::CanvasGroup* detail = panel->DetailGroup();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->gameObject().activeSelf()) << "hidden until asked";

    panel->OnBtnDetailClick();
    // Thirty frames give the view time to fade in; alpha is expected to have reached 1 by then.
    RunFrames(30);
    EXPECT_TRUE(detail->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(detail->alpha(), 1);
    engine::Transform* list = detail->transform().GetChild(0);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->GetChild(1)->Find("content")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "a mini shield");
    // A second tap while the view is open must not append the messages again, which would make the
    // count 4.
    panel->OnBtnDetailClick();
    EXPECT_EQ(list->childCount(), 2) << "filled once";
    panel->CloseDetaile();
    RunFrames(30);
    EXPECT_FALSE(detail->gameObject().activeSelf());

    panel->confirmButton->Press();
    RunFrames(2);
    // The icons and items must be gone at the close, or the next opening would show them beside
    // its own.
    EXPECT_EQ(panel->msgIcons->childCount(), 0) << "the icons go with the panel";
    EXPECT_EQ(list->childCount(), 0) << "the detail items are back in their pool";

    // Without messages, or with the detail view off, there is nothing to show.
    parms = std::make_shared<ConfirmParms>();
    // The detail pointer from the first opening is used again from here on, so the test relies on
    // the panel keeping its objects between openings.
    panel = Show(parms);
    EXPECT_FALSE(panel->msgIcons->gameObject().activeSelf());
    panel->OnBtnDetailClick();
    EXPECT_FALSE(detail->gameObject().activeSelf());
    panel->confirmButton->Press();
    RunFrames(2);
    parms = std::make_shared<ConfirmParms>();
    // There is a message this time, so showDetailEnable alone accounts for the view staying
    // closed.
    parms->msgs = {{ConfirmMsgType::shark, "the shark"}};
    parms->showDetailEnable = false;
    panel = Show(parms);
    panel->OnBtnDetailClick();
    EXPECT_FALSE(detail->gameObject().activeSelf());
}

// The detail button beside the line shows its mark, so a player knows it opens the detail.
TEST_F(ConfirmPanelTest, TheDetailButtonShowsItsMark) {
    auto parms = std::make_shared<ConfirmParms>();
    parms->msgs = {{ConfirmMsgType::turtle, "a turtle blocked it"}};
    ConfirmPanel* panel = Show(parms);
    ASSERT_TRUE(panel->detailButton);
    const auto* mark = panel->detailButton->gameObject().GetComponent<engine::ui::Image>();
    // Stops the test if the image or its sprite is missing, as the next line reads through both.
    ASSERT_TRUE(mark && mark->sprite());
    EXPECT_EQ(mark->sprite()->name(), "ConfirmPanel_Detail");
    // ShownFaults covers the whole panel; faults on other paths are left aside, since this test is
    // about the detail button.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&panel->gameObject(), {}))
        EXPECT_FALSE(fault.path.ends_with("/DetailButton")) << fault.path << " " << fault.what;
    panel->confirmButton->Press();
    RunFrames(2);
}

// Walks the results a shot can have. A shield gives the defend text. A hit on level 3 with hp 1
// gives the damage text without sharing, while the same hit on level 1 keeps that text but may be
// shared. Level 1 with hp 0 switches to the destroyed text.
TEST_F(ConfirmPanelTest, TheTextKeyFollowsTheResult) {
    struct Case {
        const char* name;
        pb::SlotFireResultType type;
        std::int32_t level;
        float hp;
        const char* key;
        bool share;
    };
    const Case cases[] = {
        {"shield", pb::SlotFireResultTypeShield, 2, 1, "AttackResult.defend", false},
        {"hit with levels left", pb::SlotFireResultTypeDamage, 3, 1, "AttackResult.damage", false},
        {"hit to nothing", pb::SlotFireResultTypeDamage, 1, 1, "AttackResult.damage", true},
        {"destroyed", pb::SlotFireResultTypeDamage, 1, 0, "AttackResult.destory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackResultData result = Result(c.type, c.level, c.hp);
        if (std::string(c.key) == "AttackResult.destory") result.targetIslandData->buildingDataList[0].hp = 0;
        EXPECT_EQ(ConfirmParms::GetConfirmLanguageKey(result, false), c.key);
        const ConfirmParms parms(result, false, false);
        EXPECT_EQ(parms.showShare, c.share);
        // The flag and the kind go together: a result that is not shared must also leave the kind
        // at None.
        EXPECT_EQ(parms.shareType, c.share ? ShareType::Destroyed : ShareType::None);
    }
    // A guest or the novice tutorial never shares.
    const ConfirmParms guest(Result(pb::SlotFireResultTypeDamage, 1, 1), true, false);
    // The same level 1 and hp 1 were shareable in the third case, so the constructor's second
    // argument is what turns sharing off here.
    EXPECT_FALSE(guest.showShare);
    // The pet that lets a defended shot through reads the building.
    EXPECT_EQ(ConfirmParms::GetConfirmLanguageKey(Result(pb::SlotFireResultTypeShield, 2, 0.5f), true),
              "AttackResult.damage");
}

TEST_F(ConfirmPanelTest, TheMoneyLosesItsMarks) {
    const AttackResultData result = Result(pb::SlotFireResultTypeDamage, 3, 1, 1234567);
    ConfirmPanel* panel = Show(std::make_shared<ConfirmParms>(result, false, false));
    ASSERT_NE(panel, nullptr);
    // The damage template is filled with the profile's name and the money in groups of three
    // digits: 1234567 becomes 1,234,567. ShownText and the text component must agree.
    EXPECT_EQ(panel->ShownText(), "Rowena damaged, you got 1,234,567");
    EXPECT_EQ(panel->contentText->text(), "Rowena damaged, you got 1,234,567");
    // ConfirmButtonText was not set, so the label falls back to the text of Common.ok.
    EXPECT_EQ(ButtonLabel(*panel), "OK");
    EXPECT_FALSE(panel->ShareShown());
}

// A shield stops the shot unless the eel was chosen for it: then the line tells of the
// building, as the shot went through.
TEST_F(ConfirmPanelTest, TheLineOfAShieldedShotFollowsTheChosenPet) {
    ChosenPet pets;
    Services::Provide<IAttackPets>(pets, this);
    for (const bool eel : {false, true}) {
        SCOPED_TRACE(eel ? "the eel" : "no pet");
        // The choice is set before the parms are built, so it holds for their constructor as well
        // as for the panel.
        pets.eel = eel;
        ConfirmPanel* panel =
            Show(std::make_shared<ConfirmParms>(Result(pb::SlotFireResultTypeShield, 2, 0.5f), false, false));
        ASSERT_NE(panel, nullptr);
        // Both rounds use the same shield reply, level 2, hp 0.5 and money 1000; just the verb
        // changes with the pet.
        EXPECT_EQ(panel->contentText->text(), eel ? "Rowena damaged, you got 1,000" : "Rowena defended, you got 1,000");
        panel->confirmButton->Press();
        RunFrames(2);
    }
    Services::Remove<IAttackPets>();
}

TEST_F(ConfirmPanelTest, TheAutoCloseCountsDownAndRunsItsAction) {
    auto parms = std::make_shared<ConfirmParms>();
    parms->ShowCountDown = true;
    parms->ConfirmButtonText = "Add friend";
    int confirmed = 0, autoClosed = 0, shared = 0;
    parms->OnConfirm = [&] { ++confirmed; };
    parms->OnAutoClose = [&] { ++autoClosed; };
    parms->OnShare = [&] { ++shared; };
    ConfirmPanel* panel = Show(parms);
    EXPECT_EQ(ButtonLabel(*panel), "Add friend");
    std::vector<std::string> seen;
    // The limit of 600 frames ends the loop even if the panel never closes, and the check after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 600 && panel->Visible(); ++i) {
        engine().RunFrame();
        // Keeps a text only when it differs from the last one, so many frames of "3" add one
        // entry. The test for an empty list comes first because back() needs an element.
        if (!panel->CountDownText().empty() && (seen.empty() || seen.back() != panel->CountDownText()))
            seen.push_back(panel->CountDownText());
    }
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    // The auto-close action runs in place of the confirm action, not in addition to it.
    EXPECT_EQ(autoClosed, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(shared, 0);

    // Without an auto-close action the confirm action runs.
    parms = std::make_shared<ConfirmParms>();
    // These fresh parms have no OnAutoClose, so the timed close falls back to OnConfirm and the
    // counter, still 0 from the first part, becomes 1.
    parms->OnConfirm = [&] { ++confirmed; };
    panel = Show(parms);
    RunUntil([&] { return !panel->Visible(); });
    EXPECT_EQ(confirmed, 1);
}

// An optional guide does not keep the panel up.
TEST_F(ConfirmPanelTest, UnderAnOptionalGuideThePanelStillClosesByItself) {
    // Sets guiding but not forced: a guide that is merely running must leave the timed close in
    // force.
    guide_.guiding = true;
    int confirmed = 0;
    auto parms = std::make_shared<ConfirmParms>();
    parms->OnConfirm = [&] { ++confirmed; };
    ConfirmPanel* panel = Show(parms);
    RunUntil([&] { return !panel->Visible(); });
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ConfirmPanelTest, UnderAForcedGuideThePanelWaitsForTheTap) {
    guide_.forced = true;
    int confirmed = 0;
    auto parms = std::make_shared<ConfirmParms>();
    parms->OnConfirm = [&] {
        // Counts before throwing, so the counter shows that the action ran although it failed.
        ++confirmed;
        throw std::runtime_error("broken action");
    };
    ConfirmPanel* panel = Show(parms);
    // Well past the 600 frames within which the countdown test expects the panel to close by
    // itself, so a panel still visible here is really waiting.
    RunFrames(1000);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(confirmed, 0);
    ASSERT_TRUE(panel->confirmButton);
    EXPECT_TRUE(panel->confirmButton->isActiveAndEnabled());
    EXPECT_TRUE(panel->confirmButton->IsInteractable());
    // The exception must not come out of Press: the panel has to catch it, hide, and log it once.
    panel->confirmButton->Press();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(panel->Visible());  // a failing action still hides the panel
    EXPECT_EQ(Logged("broken action"), 1);
}

}  // namespace
}  // namespace game::attack::test
