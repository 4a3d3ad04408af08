// The entrance columns over test records: which entrance each record gets, passes that
// meet, the order by priority, ended activities and their shared loads, the tutorial,
// the attach points, the remaining-time text and the taps.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/tests/TestPages.h"

namespace game::test {
namespace {

class ColumnsTest : public EntranceTest {
protected:
    void TearDown() override {
        Global::userData->set_GuideStep(0);
        EntranceTest::TearDown();
    }
    static MainEntranceItem* Item(MainEntranceAnchor* anchor, const std::string& id) {
        auto found = anchor->Items().find(id);
        return found == anchor->Items().end() ? nullptr : found->second.get();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    TestPages pages_;
};

TEST_F(ColumnsTest, ARecordWithoutAnEntranceAssetGetsTheDefaultTemplateNamedAfterItsId) {
    registry_->Add(TopLeft, "plain", 1);
    UIMainEntrance* window = OpenEntrances();
    ASSERT_NE(window, nullptr);
    Frames(3);
    MainEntranceAnchor* left = Anchor(window, true);
    ASSERT_NE(left, nullptr);
    MainEntranceItem* item = Item(left, "plain");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject().name(), "plain");
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), &left->transform());
    EXPECT_EQ(item->AssetRequestPath, "");
    EXPECT_EQ(item->Position, TopLeft);
    EXPECT_TRUE(left->AssetRequests().empty());
    EXPECT_EQ(registry_->entrances.at({"plain", TopLeft}), dynamic_cast<engine::ui::RectTransform*>(item->Trans));
    EXPECT_EQ(registry_->guideTargets, std::vector<std::string>{"plain"});
    EXPECT_FALSE(left->IsLoadingItems());
    // The right column shows its own position only.
    EXPECT_TRUE(Anchor(window, false)->Items().empty());
}

TEST_F(ColumnsTest, TwoPassesInOneFrameRunOneAfterTheOtherAndMakeNoSecondEntrance) {
    registry_->paths["a"] = "Common/MainEntrance/Test_A";
    registry_->Add(TopLeft, "a", 1);
    MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
    RunUntil([&] { return !left->IsLoadingItems() && left->Items().size() == 1; });
    registry_->Add(TopLeft, "b", 2);
    registry_->Add(TopLeft, "c", 3);
    registry_->paths["b"] = "Common/MainEntrance/Test_B";
    registry_->paths["c"] = "Common/MainEntrance/Test_A";
    int before = registry_->queries;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());
    EventCenter::Invoke(EventNames::NewIsland);
    // The left column's first pass waits for "b"'s asset; its second has not asked yet.
    EXPECT_TRUE(left->IsLoadingItems());
    EXPECT_EQ(registry_->queries - before, 3);
    RunUntil([&] { return !left->IsLoadingItems(); });
    Frames(3);
    EXPECT_EQ(registry_->queries - before, 4);  // two passes of each column
    EXPECT_EQ(Order(left), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(left->AssetRequests().size(), 2u);
    EXPECT_EQ(left->AssetRequests().at("Common/MainEntrance/Test_A")._dependedActivityIdSet,
              (std::set<std::string>{"a", "c"}));
    EXPECT_EQ(References("Common/MainEntrance/Test_A"), 1);
}

TEST_F(ColumnsTest, EntrancesSortByPriorityInTheAnchorsDirection) {
    struct Case {
        MainEntranceAnchorDirection direction;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{MainEntranceAnchorDirection::TopToBottom, {"one", "two", "three"}},
                          Case{MainEntranceAnchorDirection::BottomToTop, {"three", "two", "one"}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        registry_->records.clear();
        registry_->Add(TopLeft, "two", 2);
        registry_->Add(TopLeft, "three", 3);
        registry_->Add(TopLeft, "one", 1);
        UIMainEntrance* window = OpenEntrances();
        MainEntranceAnchor* left = Anchor(window, true);
        left->_direction = c.direction;
        EventCenter::Invoke(EventNames::ActivityDataReady);
        RunUntil([&] { return !left->IsLoadingItems() && left->Items().size() == 3; });
        Frames(2);
        EXPECT_EQ(Order(left), c.order);
        for (auto& record : registry_->records[TopLeft]) record->active = false;
        EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());
        Frames(3);
        EXPECT_TRUE(left->Items().empty());
    }
}

TEST_F(ColumnsTest, AnEndedActivityIsGoneWithinASecondAndItsSharedLoadGoesWithTheLastUser) {
    const std::string path = "Common/MainEntrance/Test_B";
    registry_->paths = {{"a", path}, {"b", path}};
    auto a = registry_->Add(TopLeft, "a", 1);
    auto b = registry_->Add(TopLeft, "b", 2);
    MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
    RunUntil([&] { return left->Items().size() == 2 && !left->IsLoadingItems(); });
    EXPECT_EQ(References(path), 1);

    a->active = false;
    Seconds(1.05);
    Frames(3);
    EXPECT_EQ(a->refreshes, 1);
    EXPECT_EQ(Item(left, "a"), nullptr);
    EXPECT_EQ(Order(left), std::vector<std::string>{"b"});
    EXPECT_EQ(References(path), 1);  // "b" still uses it

    b->active = false;
    Seconds(1.05);
    Frames(3);
    EXPECT_TRUE(left->Items().empty());
    EXPECT_TRUE(left->AssetRequests().empty());
    EXPECT_EQ(References(path), 0);
}

TEST_F(ColumnsTest, AnAbandonedPassDoesNotBlockTheNextOne) {
    registry_->paths["a"] = "Common/MainEntrance/Test_A";
    registry_->Add(TopLeft, "a", 1);
    MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
    ASSERT_TRUE(left->IsLoadingItems());  // waiting for the asset
    left->gameObject().SetActive(false);
    EXPECT_FALSE(left->IsLoadingItems());
    left->gameObject().SetActive(true);
    RunUntil([&] { return left->Items().size() == 1 && !left->IsLoadingItems(); });
    EXPECT_NE(Item(left, "a"), nullptr);
}

TEST_F(ColumnsTest, AttachPointsFollowTheColumnSideAndPopInAfterTheSlide) {
    struct Case {
        ActivityPosition position;
        bool leftPoint;
    };
    for (const Case& c : {Case{TopLeft, false}, Case{TopRight, true},
                          Case{ActivityPosition::ActivityPositionMainBottomRight, true},
                          Case{ActivityPosition::ActivityPositionMainBottomLeft, false},
                          Case{ActivityPosition::ActivityPositionCustom, false}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        engine::GameObject* go = engine::Instantiate(*engine::GameObject::CreateTemplate("E"));
        go->AddComponent<engine::ui::RectTransform>();
        BuildEntranceLayout(*go);
        auto* item = go->AddComponent<MainEntranceItem_Normal>();
        auto record = std::make_shared<TestRecord>("x", 1);
        item->SetItem(record, c.position, "");
        engine::Transform* used = c.leftPoint ? item->_leftAttachTrans.get() : item->_rightAttachTrans.get();
        engine::Transform* other = c.leftPoint ? item->_rightAttachTrans.get() : item->_leftAttachTrans.get();
        EXPECT_EQ(item->AttachPointTrans(), used);
        EXPECT_FALSE(used->gameObject().activeSelf());
        Seconds(0.45);
        EXPECT_TRUE(used->gameObject().activeSelf());
        EXPECT_FALSE(other->gameObject().activeSelf());
        Seconds(0.35);
        EXPECT_EQ(used->localScale(), (engine::Vector3{1, 1, 1}));
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(ColumnsTest, TheTutorialKeepsColumnsOutAndAttachPointsHiddenUntilItFinishes) {
    registry_->Add(TopLeft, "a", 1);
    Global::userData->set_GuideStep(3);
    UIMainEntrance* window = OpenEntrances();
    Frames(3);
    MainEntranceItem* item = Item(Anchor(window, true), "a");
    ASSERT_NE(item, nullptr);
    states_->UIMainVisible().SetValue(false, GameStateChannel::Game);
    states_->UIMainVisible().SetValue(true, GameStateChannel::Game);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(window->_leftRectTrans->anchoredPosition().x, UIMainEntrance::LeftHidePosX);
    EXPECT_FLOAT_EQ(window->_rightRectTrans->anchoredPosition().x, UIMainEntrance::RightHidePosX);
    EXPECT_FALSE(item->_rightAttachTrans->gameObject().activeSelf());

    Global::userData->set_GuideStep(0);
    EventCenter::Invoke(EventNames::NewbieGuideFinish);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(window->_leftRectTrans->anchoredPosition().x, UIMainEntrance::LeftShowPosX);
    EXPECT_FLOAT_EQ(window->_rightRectTrans->anchoredPosition().x, UIMainEntrance::RightShowPosX);
    EXPECT_TRUE(item->_rightAttachTrans->gameObject().activeSelf());

    // The main screen hidden slides both columns out, the last request winning.
    states_->UIMainVisible().SetValue(false, GameStateChannel::Game);
    Seconds(0.2);
    states_->UIMainVisible().SetValue(true, GameStateChannel::Game);
    states_->UIMainVisible().SetValue(false, GameStateChannel::Game);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(window->_leftRectTrans->anchoredPosition().x, UIMainEntrance::LeftHidePosX);
}

TEST_F(ColumnsTest, TheNameShowsTheRemainingTimeOrTheActivityName) {
    LanguageController::Instance()->LanguageDict()["ActivityName.t"] = "Timed";
    struct Case {
        bool showLeft;
        ActivityStatus status;
        std::int64_t left;
        std::string text;
    };
    auto record = registry_->Add(TopLeft, "t", 1);
    MainEntranceItem* item = Item(Anchor(OpenEntrances(), true), "t");
    ASSERT_NE(item, nullptr);
    for (const Case& c : {Case{true, ActivityStatus::ActivityStatusActive, 0, "00:00:00"},
                          Case{true, ActivityStatus::ActivityStatusActive, -7, "00:00:00"},
                          Case{true, ActivityStatus::ActivityStatusActive, 36000, "10:00:00"},
                          Case{true, ActivityStatus::ActivityStatusActive, 3725, "01:02:05"},
                          Case{true, ActivityStatus::ActivityStatusLock, 3725, "Timed"},
                          Case{true, ActivityStatus::ActivityStatusWaitingOnline, 3725, "Timed"},
                          Case{false, ActivityStatus::ActivityStatusActive, 3725, "Timed"}}) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.left));
        record->showLeftSecond = c.showLeft;
        record->status = c.status;
        record->leftSecond = c.left;
        Seconds(1.0);
        EXPECT_EQ(item->_nameText->text(), c.text);
    }
    // No such key: an empty name.
    record->id = "untitled";
    item->SetEntranceName();
    EXPECT_EQ(item->_nameText->text(), "");
}

TEST_F(ColumnsTest, NoticesShowTheNewFlagOrTheRedPointForTheirOwnActivity) {
    auto record = registry_->Add(TopLeft, "n", 1);
    MainEntranceItem* item = Item(Anchor(OpenEntrances(), true), "n");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Shown(item->_redPointGO));
    record->notice = true;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("other"));
    EXPECT_FALSE(Shown(item->_redPointGO));
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("n"));
    EXPECT_TRUE(Shown(item->_redPointGO));
    record->newFlag = true;
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string());
    EXPECT_TRUE(Shown(item->_newFlagGO));
    EXPECT_FALSE(Shown(item->_redPointGO));
}

TEST_F(ColumnsTest, ATapRunsTheRecordsClickForTheEntrancesPosition) {
    auto record = registry_->Add(TopRight, "c", 1);
    MainEntranceItem* item = Item(Anchor(OpenEntrances(), false), "c");
    ASSERT_NE(item, nullptr);
    auto* button = item->transform().Find("MainEntranceBaseItem/Content/Icon/0")->gameObject().GetComponent<engine::ui::Button>();
    button->Press();
    Frames(1);
    EXPECT_EQ(record->clicks, std::vector<ActivityPosition>{TopRight});
}

// Over the shop and the card pages the columns take no tap: the page's own buttons lie
// under them. Back on the wheel or the build page they take taps again.
TEST_F(ColumnsTest, TheColumnsTakeNoTapOverTheShopAndTheCardPages) {
    Services::Provide<INavigation>(pages_, this);
    registry_->Add(TopLeft, "a", 1);
    UIMainEntrance* window = OpenEntrances();
    ASSERT_NE(window, nullptr);
    auto takesTaps = [&](NavigationPageIndex page) {
        pages_.page = page;
        EventCenter::Invoke(EventNames::OnSelectedPageChange,
                            SelectPageChangeParam{page, SelectPageChangeSceneType::NavigaionTab});
        Seconds(0.5);
        std::vector<bool> taking;
        for (const char* column : {"LeftAnchor", "RightAnchor"}) {
            auto* group = window->transform().Find(column)->gameObject().GetComponent<engine::ui::CanvasGroup>();
            taking.push_back(group && group->blocksRaycasts() && group->alpha() > 0.99f);
        }
        return taking;
    };
    using P = NavigationPageIndex;
    EXPECT_EQ(takesTaps(P::Wheel), (std::vector<bool>{true, true}));
    EXPECT_EQ(takesTaps(P::Shop), (std::vector<bool>{false, false}));
    EXPECT_EQ(takesTaps(P::GuardCard), (std::vector<bool>{false, false}));
    EXPECT_EQ(takesTaps(P::Build), (std::vector<bool>{true, true}));
}

TEST_F(ColumnsTest, AHangItemMovesUnderTheAttachPointOfItsActivityOnly) {
    registry_->Add(TopLeft, "activity", 1);
    UIMainEntrance* window = OpenEntrances();
    Frames(2);
    MainEntranceItem* item = Item(Anchor(window, true), "activity");
    ASSERT_NE(item, nullptr);
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->AddComponent<MainEntranceHangItemBase>();
    EventCenter::Invoke(EventNames::AttachMainEntranceHangItem, MainEntranceHangItemInfo("scratch", stray));
    EXPECT_EQ(stray->transform().parent(), nullptr);
    EventCenter::Invoke(EventNames::AttachMainEntranceHangItem, MainEntranceHangItemInfo("activity", stray));
    EXPECT_EQ(stray->transform().parent(), item->_rightAttachTrans.get());
    EXPECT_EQ(stray->GetComponent<MainEntranceHangItemBase>()->AttachEntranceItem(), item);
}

TEST_F(ColumnsTest, WithoutAnActivityCentreTheColumnsStayEmpty) {
    Services::RemoveAllFor(this);
    UIMainEntrance* window = OpenEntrances();
    Frames(3);
    EXPECT_TRUE(Anchor(window, true)->Items().empty());
    EXPECT_TRUE(Anchor(window, false)->Items().empty());
}

}  // namespace
}  // namespace game::test
