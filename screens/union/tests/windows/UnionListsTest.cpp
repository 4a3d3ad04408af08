// The union windows' lists hold every row their data has, on a canvas of the reference
// screen, pressed where a finger would: the info window's forty members, the contribution
// ranking's forty, the review's twelfth application and the union list's later pages,
// which scrolling asks for.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Press.h"
#include "engine/ui/ShownText.h"
#include "core/LanguageController.h"
#include "screens/union/UINoUnionPanel.h"
#include "screens/union/UIUnionCreatePanel.h"
#include "screens/union/UnionMainPanel.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionContribution.h"
#include "screens/union/UnionMemberWindows.h"
#include "screens/union/UnionStorePrefabs.h"
#include "screens/union/UnionUIPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "screens/union/tests/UnionWindowFixture.h"
#include "core/Config.h"
#include "core/Utils.Text.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"

namespace game::test {
namespace {

class UnionListsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionUIPrefabs();
        RegisterUnionStorePrefabs();
        // A level that holds forty.
        pb::FamilyLevelConfigAry table;
        for (auto [level, max] : {std::pair{2, 30}, std::pair{5, 40}}) {
            auto* row = table.add_ary();
            row->set_level(level);
            row->set_maxmember(max);
        }
        UnionConfig::Instance()->SetupFamilyLevelConfig(&table);
    }
    engine::Transform* WindowParent() override { return &MakeCanvas(engine::Vector2{1080, 1920})->transform(); }

    // The union filled to forty members and the Chief signed in.
    void FortyMembers() {
        ASSERT_EQ(PostDev("/dev/union/set", R"({"members": 40, "level": 5, "applications": 12})"), 200);
        Login(1001, 1);
        ASSERT_EQ(UnionData::Instance()->MyData->GetMemberData().size(), 40u);
    }

    // The row showing item `index` of `list`, once the list has built it.
    template <class Row>
    Row* RowAt(VirtualList& list, int index) {
        for (const VirtualListItem& item : list.items())
            if (item.Index == index && item.gameObject && item.gameObject->activeInHierarchy())
                return item.gameObject->GetComponent<Row>();
        return nullptr;
    }
    // Drags the list up, a drag at a time, until item `index` is built and in view.
    template <class Row>
    Row* ScrollTo(VirtualList& list, int index) {
        const auto inView = [&list](Row* row) {
            engine::GameObject* hit = row ? engine::ui::ObjectAt(engine::ui::ScreenCenterOf(row->gameObject())) : nullptr;
            return hit && (hit == &list.gameObject() || hit->transform().IsChildOf(list.transform()));
        };
        Row* row = nullptr;
        for (int i = 0; i < 600 && !inView(row = RowAt<Row>(list, index)); ++i) {
            if (i % 10 == 0) {
                // A finger drags the view up by a third of the screen.
                const engine::Vector2 at = engine::ui::ScreenCenterOf(list.gameObject());
                engine::ui::Drag(at, {at.x, at.y + 300}, 5);
            }
            engine().RunFrame();
        }
        return inView(row) ? row : nullptr;
    }
    // Presses at the part's place on the screen; true when the press reached it.
    bool PressAt(engine::GameObject& part) {
        const engine::Vector2 at = engine::ui::ScreenCenterOf(part);
        const engine::ui::PressReach reach = engine::ui::ReachAt(at);
        EXPECT_NE(reach.hit.get(), nullptr) << part.name();
        if (!reach.Reaches(part)) {
            ADD_FAILURE() << part.name() << " lies under " << (reach.hit ? reach.hit->name() : "nothing");
            return false;
        }
        engine::ui::PointerDown(at);
        engine().RunFrame();
        engine::ui::PointerUp(at);
        engine().RunFrame();
        return true;
    }
    static std::string TextOf(engine::Component& row, const char* part) {
        engine::Transform* t = row.transform().Find(part);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
};

TEST_F(UnionListsTest, TheInfoWindowListsAllFortyMembersAndTheLastRowsHeadTakesItsTap) {
    FortyMembers();
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    Frames(60);
    ASSERT_NE(win->MemberList(), nullptr);
    EXPECT_EQ(win->MemberList()->ItemCount(), 40);
    // By the day's contribution the Chief (the least) comes last.
    UIUnionInfoItem* last = ScrollTo<UIUnionInfoItem>(*win->MemberList(), 39);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Data()->BaseData.Uid, 1001);
    EXPECT_EQ(TextOf(*last, "Rank"), "40");
    engine::Transform* head = last->transform().Find("Head");
    ASSERT_NE(head, nullptr);
    int presses = 0;
    head->gameObject().GetComponent<engine::ui::Button>()->onClick().AddListener([&presses] { ++presses; });
    ASSERT_TRUE(PressAt(head->gameObject()));
    EXPECT_EQ(presses, 1);
}

// The info window's buttons read as a player reads them: the sort's drop-down arrow
// too, and the screen check names no button of the window's own (the rows' heads show
// the launch cache's pictures, which this fixture does not load).
TEST_F(UnionListsTest, EveryButtonOfTheInfoWindowReadsWhatItDoes) {
    Login(1001, 1);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    Frames(60);
    engine::Transform* arrow = win->transform().Find("SelectImageBtn");
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->gameObject().activeInHierarchy());
    EXPECT_EQ(TextOf(*arrow->gameObject().GetComponent<engine::ui::Button>(), "Text"), "v");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), {}))
        if (fault.what.find("button with") != std::string::npos && fault.path.find("/MemberList/") == std::string::npos)
            ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(UnionListsTest, AMemberRowShowsTheHeadAndANameCutToFiveUnitsAndTheCardTheFlag) {
    ASSERT_EQ(PostDev("/dev/union/set", R"({"uid": 1005, "name": "Evangelina"})"), 200);
    Login(1001, 1);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    Frames(60);
    UIUnionInfoItem* eve = nullptr;
    for (int i = 0; i < 5 && !eve; ++i)
        if (auto* row = RowAt<UIUnionInfoItem>(*win->MemberList(), i); row && row->Data()->BaseData.Uid == 1005) eve = row;
    ASSERT_NE(eve, nullptr);
    auto* nick = eve->transform().Find("Name")->gameObject().GetComponent<PlayerInfoUI>();
    ASSERT_NE(nick, nullptr);
    ASSERT_TRUE(nick->infoParam().has_value());
    EXPECT_EQ(nick->infoParam()->NameLengthLimit, UIUnionInfoItem::NameLengthLimit);
    EXPECT_FALSE(nick->infoParam()->IsShowRemarkName());
    EXPECT_EQ(nick->infoParam()->PlayerData->Uid, 1005);
    // Ten letters are five units: "Evangelina" fits, an eleventh would not.
    EXPECT_EQ(TextOf(*eve, "Name").rfind("Evangelina", 0), 0u);
    ASSERT_EQ(PostDev("/dev/union/set", R"({"uid": 1005, "name": "Evangelinas"})"), 200);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, true)));
    RunUntil([&] { return UnionData::Instance()->MyData->GetMemberItemByUId(1005)->BaseData.Name == "Evangelinas"; });
    Frames(60);
    for (int i = 0; i < 5; ++i)
        if (auto* row = RowAt<UIUnionInfoItem>(*win->MemberList(), i); row && row->Data()->BaseData.Uid == 1005) eve = row;
    EXPECT_EQ(TextOf(*eve, "Name").rfind("Evangelina..", 0), 0u) << TextOf(*eve, "Name");
    // The card's flag is the union's own (the fixture's 3).
    auto* flag = win->transform().Find("Flag")->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(flag->sprite(), Global::GetUnionFlag(3));
}

TEST_F(UnionListsTest, TheContributionRankingListsAllFortyMembers) {
    LanguageController::Instance()->LanguageDict()["UI.union.contributeDay"] = "Today";
    FortyMembers();
    auto* win = Make<UIUnionTaskMyRank>(UIUnionTaskMyRank::AssetPath);
    win->Open({}, std::any{});
    Frames(60);
    ASSERT_NE(win->_rankVlist.get(), nullptr);
    EXPECT_EQ(win->_rankVlist->ItemCount(), 40);
    UIUnionInfoItem* last = ScrollTo<UIUnionInfoItem>(*win->_rankVlist, 39);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextOf(*last, "Rank"), "40");
    EXPECT_EQ(last->Data(), win->Shown()[39]);
    // The choice's caption names the day's ranking it opens on.
    engine::Transform* caption = win->transform().Find("SelectDesc");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().GetComponent<engine::ui::Text>()->text(), "Today");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), {}))
        EXPECT_EQ(fault.path.find("SelectDesc"), std::string::npos) << fault.path << " " << fault.what;
}

TEST_F(UnionListsTest, TheEleventhApplicationIsAcceptedByATapOnItsRow) {
    FortyMembers();
    auto* win = Make<UIUnionMessagePanel>(UIUnionMessagePanel::AssetPath);
    win->Open({}, std::any{});
    RunUntil([&] { return win->Rows().size() == 13; });
    Frames(60);
    ASSERT_NE(win->ApplyList(), nullptr);
    EXPECT_EQ(win->ApplyList()->ItemCount(), 13);
    UIUnionMessageItem* eleventh = ScrollTo<UIUnionMessageItem>(*win->ApplyList(), 10);
    ASSERT_NE(eleventh, nullptr);
    ASSERT_EQ(eleventh->Data()->BaseData.Uid, 2011);
    const std::size_t lists = CallsOf("family/begJoinList");
    ASSERT_TRUE(PressAt(eleventh->transform().Find("AgreeBtn")->gameObject()));
    RunUntil([&] { return CallsOf("family/begJoinList") > lists && win->Rows().size() == 13 && win->Rows()[11]->BaseData.Uid == 2011; });
    const auto calls = api_->Calls("family/agreeJoin");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().UidField("uidList"), 2011);
    // Eleven open ones remain; the accepted one leads the decided ones.
    EXPECT_EQ(win->Rows()[11]->BaseData.Uid, 2011);
    EXPECT_TRUE(win->Rows()[11]->IsApplyType(UnionApplyType::Agree));
}

TEST_F(UnionListsTest, ScrollingTheUnionListAsksForTheNextPagesAndTheirRowsTakeTaps) {
    ASSERT_EQ(PostDev("/dev/union/set", R"({"listedId": 210, "listedName": "Wanderers of the Reef"})"), 200);
    Outsider();
    user_->Star()->set_RealValue(100);
    auto* win = Make<UINoUnionPanel>(UINoUnionPanel::AssetPath);
    win->Open({}, std::any{});
    RunUntil([&] { return win->RecommendRows().size() == 10; });
    Frames(60);
    ASSERT_NE(win->UnionList(), nullptr);
    EXPECT_EQ(win->UnionList()->ItemCount(), 10);
    // A row: its flag and its name cut to eight units.
    UIUnionItem* first = RowAt<UIUnionItem>(*win->UnionList(), 0);
    ASSERT_NE(first, nullptr);
    const auto& row0 = win->RecommendRows()[0];
    EXPECT_EQ(first->transform().Find("Flag")->gameObject().GetComponent<engine::ui::Image>()->sprite(),
              Global::GetUnionFlag(row0->Flag));
    // Scrolled past half-way the list asks for page 2, then page 3: 26 unions in all.
    UIUnionItem* eleventh = ScrollTo<UIUnionItem>(*win->UnionList(), 10);
    ASSERT_NE(eleventh, nullptr);
    RunUntil([&] { return win->RecommendRows().size() >= 20; });
    EXPECT_EQ(eleventh->GetUnionId(), win->RecommendRows()[10]->UnionId);
    // A long name is cut to eight units, with the marks.
    ASSERT_EQ(win->RecommendRows()[10]->Name, "Wanderers of the Reef");
    EXPECT_EQ(TextOf(*eleventh, "Name"), Utils::ShortenNick("Wanderers of the Reef", 8, true));
    EXPECT_NE(TextOf(*eleventh, "Name"), "Wanderers of the Reef");
    UIUnionItem* last = ScrollTo<UIUnionItem>(*win->UnionList(), 25);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(win->RecommendRows().size(), 26u);
    EXPECT_EQ(CallsOf("family/familyList"), 3u);
    // The last union's apply button takes its tap: an application for that union.
    const std::int32_t id = last->GetUnionId();
    engine::Transform* apply = last->transform().Find("ApplyBtn");
    ASSERT_TRUE(apply->gameObject().activeInHierarchy());
    ASSERT_TRUE(PressAt(apply->gameObject()));
    RunUntil([&] { return CallsOf("family/begJoin") == 1; });
    EXPECT_EQ(api_->Calls("family/begJoin").front().IntField("familyId"), id);
}

// Buttons a window lays over its parts take their own presses: the flag picker's close
// button beside the flags, the union page's help beside its tabs.
TEST_F(UnionListsTest, TheFlagPickersCloseAndTheUnionPagesHelpTakeTheirPresses) {
    Login(1002, 2);
    auto* flags = Make<UIUnionFlagPanel>(UIUnionFlagPanel::AssetPath);
    flags->Open({}, std::any{});
    Frames(60);
    EXPECT_TRUE(PressAt(flags->transform().Find("CloseBtn")->gameObject()));
    engine::GameObject* page = Make(UIUnionMainPanel::AssetPath);
    ASSERT_NE(page, nullptr);
    page->transform().Find("UnionPanel")->gameObject().SetActive(true);
    Frames(60);
    EXPECT_TRUE(PressAt(page->transform().Find("HelpBtn")->gameObject()));
}

// Each of the flags a player picks from shows a picture: a flag button with nothing on
// it says nothing of the flag it gives the union.
TEST_F(UnionListsTest, TheFlagPickerShowsEachFlagItOffers) {
    Login(1002, 2);
    auto* flags = Make<UIUnionFlagPanel>(UIUnionFlagPanel::AssetPath);
    flags->Open({}, std::any{});
    Frames(60);
    engine::Transform* container = flags->transform().Find("Container");
    ASSERT_NE(container, nullptr);
    for (int i = 0; i < Config::UnionFlagCount; ++i) {
        engine::Transform* flag = container->Find(std::to_string(i) + "/Flag");
        ASSERT_NE(flag, nullptr) << i;
        EXPECT_NE(flag->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr) << i;
    }
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&flags->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
}

}  // namespace
}  // namespace game::test
