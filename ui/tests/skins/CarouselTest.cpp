// The broadcast line: where new messages go, how long a line shows, and the order the
// texts move through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UICarouselInformation.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class CarouselTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        root = UiObject("Carousel");
        auto* content = Rect("Content", {0, 0}, {400, 50}, root);
        wrapper = Rect("TextWrapper", {0, 0}, {400, 150}, &content->gameObject());
        current = TextAt("Current", 0);
        next = TextAt("Next", -50);
        placeHolder = TextAt("PlaceHolder", -100);
        carousel = root->AddComponent<UICarouselInformation>();
    }

    engine::ui::Text* TextAt(const std::string& name, float y) {
        auto* text = Rect(name, {0, y}, {400, 50}, &wrapper->gameObject())->gameObject().AddComponent<engine::ui::Text>();
        text->set_fontSize(20);  // no font: 10 units a character
        return text;
    }
    void RunSeconds(double seconds) { engine().RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    engine::GameObject* root = nullptr;
    engine::ui::RectTransform* wrapper = nullptr;
    engine::ui::Text *current = nullptr, *next = nullptr, *placeHolder = nullptr;
    UICarouselInformation* carousel = nullptr;
};

TEST_F(CarouselTest, ALineThatFitsHoldsTwoSecondsAndAWiderOneSlidesFirst) {
    const auto fits = UICarouselInformation::PresentationOf(400, 400);
    EXPECT_EQ(fits.slideDistance, 0);
    EXPECT_EQ(fits.holdSeconds, 2);
    const auto wide = UICarouselInformation::PresentationOf(700, 400);
    EXPECT_FLOAT_EQ(wide.slideDistance, 310);
    EXPECT_FLOAT_EQ(wide.slideSeconds, 4.65f);
    EXPECT_FLOAT_EQ(wide.holdSeconds, 0.5f);
}

TEST_F(CarouselTest, MessagesInsertedBeforeShowArePlayedAndTheLineMovesUpInTurn) {
    carousel->InsetNewMsgs("first");
    carousel->InsetNewMsgs("");
    ASSERT_EQ(carousel->messageList(), std::vector<std::string>{"first"});
    carousel->StartRoutine(carousel->Show());
    EXPECT_EQ(current->text(), "first");
    EXPECT_EQ(carousel->playingIndex(), 0);

    RunSeconds(2.1);  // held, then "Next" filled with the message after it (itself)
    EXPECT_EQ(next->text(), "first");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(wrapper->anchoredPosition().y, 50);

    // While message 0 of one plays, a new one goes right after it.
    carousel->InsetNewMsgs("second");
    EXPECT_EQ(carousel->messageList(), (std::vector<std::string>{"first", "second"}));
    // With two or more, after the one following the playing one.
    carousel->InsertNewMsgs({"third", "fourth"});
    EXPECT_EQ(carousel->messageList(), (std::vector<std::string>{"first", "second", "third", "fourth"}));

    RunSeconds(2.1);  // "Next" held: two on from 0 is "third", in "PlaceHolder" and "Current"
    EXPECT_EQ(placeHolder->text(), "third");
    EXPECT_EQ(current->text(), "third");
    RunSeconds(0.5);
    EXPECT_GT(wrapper->anchoredPosition().y, 50);
    RunSeconds(0.6);  // up to 100, then back to the start unseen: "Current" shows what "PlaceHolder" did
    EXPECT_FLOAT_EQ(wrapper->anchoredPosition().y, 0);
    EXPECT_EQ(current->text(), "third");
    EXPECT_EQ(carousel->playingIndex(), 2);
}

TEST_F(CarouselTest, AWideLineSlidesLeftAndComesBackAfterTheMove) {
    carousel->InsertNewMsgs({std::string(70, 'w'), "short"});  // 700 wide on a 400 line
    carousel->StartRoutine(carousel->Show());
    auto* currentRect = &dynamic_cast<engine::ui::RectTransform&>(current->transform());
    RunSeconds(4.7);
    EXPECT_NEAR(currentRect->anchoredPosition().x, -310, 0.01);
    EXPECT_TRUE(next->text().empty());  // still holding for 0.5 s
    RunSeconds(0.6);
    EXPECT_EQ(next->text(), "short");
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(currentRect->anchoredPosition().x, 0);
}

TEST_F(CarouselTest, InitForgetsEverything) {
    carousel->InsertNewMsgs({"a", "b"});
    carousel->Init();
    EXPECT_TRUE(carousel->messageList().empty());
    EXPECT_EQ(carousel->GetNextMessage(), "");
    EXPECT_EQ(carousel->playingIndex(), -1);
}

}  // namespace
}  // namespace game::test
