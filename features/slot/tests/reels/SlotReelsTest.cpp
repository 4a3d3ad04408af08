// The reels on the virtual clock: starting one after another, the least roll before a
// stop, landing on the drawn icons with their stop sounds, the result's wait for its
// effect, fast mode's least time and reels that cannot turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SpriteCache.h"
#include "assets/tests/PlayedSounds.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/assets/Asset.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotColumnView.h"
#include "features/slot/SlotData.h"
#include "features/slot/SlotIconItem.h"
#include "features/slot/SlotPeers.h"

namespace game::slot::test {
namespace {

using game::test::ServicesTest;

// Builds one reel's data with the letters A, B, C and so on given by position. The filter accepts
// every name, so an icon's index is its place in `types`, and the tests can name stops by that
// index.
SlotReelItemData Strip(int reel, std::vector<std::string> types) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < types.size(); ++i) letters.push_back(std::string(1, static_cast<char>('A' + i)));
    return SlotReelItemData(types, letters, reel, [](const std::string&) { return true; });
}

class SlotReelsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Six distinct icons, so a stop index names exactly one picture: 2 is shield, 5 is
        // moneyBig, 0 is moneySmall. Index arithmetic in the tests wraps at 6.
        const std::vector<std::string> strip{"moneySmall", "tili", "shield", "fire", "steal", "moneyBig"};
        for (int reel = 0; reel < 3; ++reel) data_.ReelItemDataList.push_back(Strip(reel, strip));
        slot_ = engine::GameObject::Create("Slot")->AddComponent<Slot>();
        // The strips must be in data_ before this call, because the columns are built from them
        // here.
        slot_->SetDatas(data_);
    }
    void TearDown() override {
        engine::Destroy(&slot_->gameObject());
        // The frame comes between Destroy and the base teardown, so that removal work left to a
        // frame runs while the fixture's engine and services are still up.
        engine().RunFrame();
        ServicesTest::TearDown();
    }

    // Gives all three reels the same stop style. The least time is in milliseconds here, whereas
    // the slot's own leastTime field is in seconds.
    SlotPlayResultData Pattern(std::vector<std::int32_t> icons, SlotAnimType anim, std::int32_t leastMs = 0) {
        SlotPlayResultData pattern;
        pattern.itemIconTypeList = std::move(icons);
        pattern.itemAnimList.assign(3, anim);
        pattern.leastTime = leastMs;
        return pattern;
    }
    // Starts a spin; the result's routine runs from `after` seconds on.
    void Start() {
        // Reset for each spin, so a test that spins repeatedly still expects exactly 1. presented_
        // is not reset here, and such a test has to do that itself.
        finished_ = 0;
        slot_->StartRoutine(slot_->StartRoll([this] { ++finished_; }));
    }
    engine::RoutineHandle Stop(std::optional<SlotPlayResultData> pattern) {
        // The readiness check reads effectReady_ through the fixture each time it is called, so a
        // test can hold a running result back and release it later by changing the flag.
        return slot_->StartRoutine(slot_->OnPlayResult(
            std::move(pattern), data_, [this] { return effectReady_; }, [this] { ++presented_; }));
    }
    bool AllStopped() const {
        for (const SlotColumnView* column : slot_->Columns())
            if (column->State() != SlotColumnView::RollState::None) return false;
        return true;
    }

    game::test::PlayedSounds sounds_;
    SlotData data_;
    Slot* slot_ = nullptr;
    int finished_ = 0;
    int presented_ = 0;
    bool effectReady_ = true;
};

}  // namespace

TEST_F(SlotReelsTest, TheReelsAreBuiltInPlaceWithARandomStart) {
    ASSERT_EQ(slot_->Columns().size(), 3u);
    for (std::size_t reel = 0; reel < 3; ++reel) {
        const SlotColumnView* column = slot_->Columns()[reel];
        EXPECT_TRUE(column->IsBuilt());
        // Columns stand 240 apart around the middle one: -240, 0 and 240.
        EXPECT_FLOAT_EQ(column->transform().localPosition().x, static_cast<float>(reel) * 240.0f - 240.0f);
        ASSERT_EQ(column->Icons().size(), 4u);
        // Four icons, 212 apart, lie at -212, 0, 212 and 424. Icon 1 sits at height 0, the row
        // where the result is read, and for that reason ResultItem is expected one past the first
        // icon.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(column->Icons()[i]->LocalPosY(), i * 212.0f - 212.0f);
        // The start is random, so the rest is checked relative to the first icon and wraps round
        // the strip. From 4, the last icon is (4 + 3) % 6 = 1 and the result item is 5.
        const int first = column->Icons()[0]->itemData.index;
        EXPECT_EQ(column->Icons()[3]->itemData.index, (first + 3) % 6);
        EXPECT_EQ(column->ResultItem().index, (first + 1) % 6);
        EXPECT_FALSE(column->Icons()[1]->isBlur);
    }
}

TEST_F(SlotReelsTest, EachStopStyleLandsOnTheDrawnIconsWithTheReelsStopSounds) {
    // All styles run on the same slot one after another, so each spin also starts from wherever
    // the previous one landed and proves that a stopped reel can be started again.
    for (SlotAnimType anim : {SlotAnimType::VeryFast, SlotAnimType::Fast1, SlotAnimType::Fast2, SlotAnimType::Middle1,
                              SlotAnimType::Middle2, SlotAnimType::Slow}) {
        SCOPED_TRACE(std::string(SlotAnimTypeName(anim)));
        sounds_.clear();
        presented_ = 0;
        Start();
        // Long enough for all three reels to have started, so the result below has no staggered
        // start to wait for.
        engine().RunFor(0.5);
        EXPECT_TRUE(slot_->Columns()[0]->IsBlur());
        for (const SlotColumnView* column : slot_->Columns()) EXPECT_FALSE(engine::IsAsleep(*column));
        auto stop = Stop(Pattern({2, 5, 0}, anim));
        // The frame limit turns a stop that never finishes into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && stop.IsRunning(); ++i) engine().RunFrame();
        ASSERT_FALSE(stop.IsRunning());
        EXPECT_TRUE(AllStopped());
        EXPECT_EQ(finished_, 1);
        EXPECT_EQ(presented_, 1);
        const std::int32_t expected[] = {2, 5, 0};
        for (std::size_t reel = 0; reel < 3; ++reel) {
            const SlotIconItem* icon = slot_->Columns()[reel]->IconAtResult();
            ASSERT_NE(icon, nullptr);
            // The icon resting in the result row must be the drawn one, not merely the stored
            // result. It must also have changed back from its blurred picture.
            EXPECT_EQ(icon->itemData.index, expected[reel]) << "reel " << reel;
            EXPECT_FALSE(icon->isBlur);
        }
        EXPECT_EQ(sounds_.Count("SlotStop1.mp3"), 1);
        EXPECT_EQ(sounds_.Count("SlotStop3.mp3"), 1);
        const char* slowDown = anim == SlotAnimType::Slow ? "SlotSlow.mp3" : "SlotMiddle.mp3";
        // The three fast styles are skipped because slowDown would wrongly name the middle sound
        // for them. For the others the sound is expected three times, once per reel.
        if (anim != SlotAnimType::VeryFast && anim != SlotAnimType::Fast1 && anim != SlotAnimType::Fast2) {
            EXPECT_EQ(sounds_.Count(slowDown), 3);
        }
        EXPECT_EQ(slot_->ResultTextAnimation(), Slot::ANI_APPEAR);
        // A reel at rest costs the frames nothing until the next spin starts it.
        engine().RunFrame();
        for (const SlotColumnView* column : slot_->Columns()) EXPECT_TRUE(engine::IsAsleep(*column));
    }
}

TEST_F(SlotReelsTest, AResultWaitsForTheThirdReelToStart) {
    Start();
    // The result arrives before any frame has passed since the start, the earliest it can come.
    auto stop = Stop(Pattern({1, 1, 1}, SlotAnimType::VeryFast));
    engine().RunFrame();
    EXPECT_TRUE(slot_->IsInStartRoll());
    EXPECT_EQ(slot_->Columns()[2]->State(), SlotColumnView::RollState::None);
    // Reel 0 already turns while reel 2 still stands. Stopping reel 0 now would let it finish
    // before the last one had even begun.
    EXPECT_EQ(slot_->Columns()[0]->State(), SlotColumnView::RollState::Roll) << "not stopped before all started";
    engine().RunFor(0.4);
    EXPECT_FALSE(slot_->IsInStartRoll());
    for (int i = 0; i < 600 && stop.IsRunning(); ++i) engine().RunFrame();
    EXPECT_EQ(finished_, 1);
}

TEST_F(SlotReelsTest, AnEarlyResultStillTurnsAReelForTheLeastRoll) {
    // With both delay lists empty the result no longer has to wait for staggered starts, which
    // leaves the least roll of the reel itself as the thing being measured.
    slot_->startTimeList.clear();
    slot_->scapeTimeList.clear();
    Start();
    engine().RunFrame();
    Stop(Pattern({3, 3, 3}, SlotAnimType::VeryFast));
    engine().RunFrame();
    // The reel has accepted its result but keeps turning in this state until its least roll is
    // over. About 0.3 s after this it must still be there, and after about 0.5 s it must have
    // moved on.
    EXPECT_EQ(slot_->Columns()[0]->State(), SlotColumnView::RollState::ResultBack);
    engine().RunFor(0.3);
    EXPECT_EQ(slot_->Columns()[0]->State(), SlotColumnView::RollState::ResultBack) << "before 0.45 s";
    engine().RunFor(0.2);
    EXPECT_NE(slot_->Columns()[0]->State(), SlotColumnView::RollState::ResultBack);
}

TEST_F(SlotReelsTest, FastModeBeginsToStopTheLeastTimeAfterTheResult) {
    // Seconds, unlike the pattern's own least time, which is passed as 0 below so that the slot's
    // value decides.
    slot_->leastTime = 0.5f;
    Start();
    engine().RunFor(3.0);  // turned long already
    Stop(Pattern({0, 0, 0}, SlotAnimType::VeryFast, 0));
    // The wait counts from the result and not from the start of the spin: at 0.45 s the reel still
    // rolls, and at 0.55 s, past the 0.5 s limit, it no longer does.
    engine().RunFor(0.45);
    EXPECT_EQ(slot_->Columns()[0]->State(), SlotColumnView::RollState::Roll);
    engine().RunFor(0.1);
    EXPECT_NE(slot_->Columns()[0]->State(), SlotColumnView::RollState::Roll) << "stopping (its least roll is long past)";
}

TEST_F(SlotReelsTest, TheResultTextWaitsForTheEffect) {
    data_.resultData = SlotResultData(std::string_view("money"));
    data_.resultData->totalNum = 1234567;
    effectReady_ = false;
    Start();
    auto stop = Stop(Pattern({4, 4, 4}, SlotAnimType::Fast1));
    // Far longer than the reels need, so the effect is the one thing still holding the routine.
    // Until it is ready there is neither a finish callback nor a text.
    engine().RunFor(5.0);
    EXPECT_TRUE(AllStopped());
    EXPECT_TRUE(stop.IsRunning());
    EXPECT_EQ(finished_, 0);
    EXPECT_TRUE(slot_->ResultText().empty());
    effectReady_ = true;
    // Two frames are allowed for the routine to notice the flag and run to its end.
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_EQ(finished_, 1);
    // The total is shown with a comma between groups of three digits.
    EXPECT_EQ(slot_->ResultText(), "1,234,567");
    EXPECT_EQ(presented_, 1);
}

TEST_F(SlotReelsTest, WithoutAResultTheFinishRunsAtOnce) {
    Start();
    engine().RunFor(0.5);
    // No pattern stands for a spin that got no answer. The finish callback still has to run, so
    // that the caller is not left waiting, but nothing is presented.
    auto stop = Stop(std::nullopt);
    engine().RunFrame();
    EXPECT_FALSE(stop.IsRunning());
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(presented_, 0);
    // The normalized speed drops to 0 at once although the columns are still settling, so it
    // cannot be used to tell whether the reels have come to rest.
    EXPECT_EQ(slot_->GetNormalizeSpeed(), 0.0f);
    EXPECT_FALSE(AllStopped()) << "the reels still play their stops";
    engine().RunFor(2.0);
    EXPECT_TRUE(AllStopped());
}

TEST_F(SlotReelsTest, AOneItemStripIsNotBuiltAndTheSpinStopsWithoutAResult) {
    // A second slot is built from the changed data, as the fixture's slot already has its columns.
    // That first slot is not spun here, so finished_ and presented_ count the new one's callbacks
    // alone.
    data_.ReelItemDataList[1] = Strip(1, {"moneySmall"});
    auto* other = engine::GameObject::Create("Other")->AddComponent<Slot>();
    other->SetDatas(data_);
    EXPECT_FALSE(other->Columns()[1]->IsBuilt());
    EXPECT_TRUE(other->Columns()[0]->IsBuilt());
    other->StartRoutine(other->StartRoll([this] { ++finished_; }));
    engine().RunFor(0.5);
    EXPECT_EQ(other->Columns()[1]->State(), SlotColumnView::RollState::None) << "never turns";
    // A single reel that cannot turn cancels the whole result: the routine ends within one frame,
    // the finish runs, and the presentation is left out even though the other two reels were given
    // valid stops.
    auto stop = other->StartRoutine(other->OnPlayResult(Pattern({0, 0, 0}, SlotAnimType::Slow), data_, {},
                                                        [this] { ++presented_; }));
    engine().RunFrame();
    EXPECT_FALSE(stop.IsRunning());
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(presented_, 0);
    engine::Destroy(&other->gameObject());
}

TEST_F(SlotReelsTest, UpdatedIconsChangeNoPictureUntilTheReelMoves) {
    SlotColumnView* column = slot_->Columns()[0];
    const std::string before = column->Icons()[0]->spriteName;
    // No icon of the original strip is a score, so any early change of picture would show in the
    // comparison. The data itself changes at once: the result item becomes index 1 of the new
    // strip, whatever the random start was.
    column->UpdateData(Strip(0, {"score", "score", "score", "score"}));
    EXPECT_EQ(column->Icons()[0]->spriteName, before);
    EXPECT_EQ(column->ResultItem().index, 1);
    Start();
    engine().RunFor(0.5);
    bool blurredScore = false;
    // One blurred score among the four icons is enough to show that the moving reel takes its
    // pictures from the new data.
    for (const SlotIconItem* icon : column->Icons()) blurredScore |= icon->spriteName == "scoreBlur";
    EXPECT_TRUE(blurredScore);
}

// The event counting score symbols, with the picture it names.
class ScoreEvent final : public IScoreEvent {
public:
    // The event counts as online exactly when a picture kind is set, so a test switches it on and
    // off by assigning `picture`.
    bool IsScoreEventOnline() override { return picture.event != PictureEvent::None; }
    ScorePicture GetScorePicture() override { return picture; }
    ScorePicture picture;
};

TEST_F(SlotReelsTest, AScoreSymbolShowsThePictureOfTheEventCountingIt) {
    ScoreEvent event;
    Services::Provide<IScoreEvent>(event, this);
    auto* cache = slot_->gameObject().AddComponent<SpriteCache>();
    auto sprite = [](const char* name) {
        return std::make_shared<engine::assets::Sprite>(name, std::make_shared<engine::assets::Texture2D>(name, 200, 200),
                                                        engine::Rect{0, 0, 200, 200}, engine::Vector2{0.5f, 0.5f}, 100.0f,
                                                        engine::Vector4{});
    };
    // The two event icons are left out of the cache, so their names can only come from the event
    // itself. The defaults are put in because they are what an event without an icon falls back
    // to.
    for (const char* name : {"score", "scoreBlur", "fire", Slot::DefaultWheelEventSprite,
                             Slot::DefaultIslandChampionshipSprite, Slot::DefaultSmashEggsSprite})
        cache->Set(name, sprite(name));
    slot_->_spriteCache = cache;
    const auto wheelIcon = sprite("WheelEventEntrance");
    const auto championIcon = sprite("ChampionScore");
    using E = IScoreEvent::PictureEvent;
    struct Case {
        const char* name;
        IScoreEvent::ScorePicture picture;
        std::string shown;
        float scale;
    };
    const Case cases[] = {
        {"no event", {E::None, nullptr}, "score", 1},
        {"the wheel event's icon", {E::WheelEvent, wheelIcon}, "WheelEventEntrance", 1},
        {"a wheel event without one", {E::WheelEvent, nullptr}, Slot::DefaultWheelEventSprite, 1},
        {"the championship's score icon", {E::IslandChampionship, championIcon}, "ChampionScore", 1},
        {"a championship without one", {E::IslandChampionship, nullptr}, Slot::DefaultIslandChampionshipSprite, 1},
        {"the smash eggs, at half size", {E::SmashEggs, nullptr}, Slot::DefaultSmashEggsSprite, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event.picture = c.picture;
        // Starts at a value that no case expects, so an untouched output parameter would fail the
        // scale check.
        float scale = 0;
        const auto shown = slot_->GetItemIconSprite("score", scale, false);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), c.shown);
        EXPECT_FLOAT_EQ(scale, c.scale);
        // Blurred pictures ignore the event, and the scale must be written back to 1 even right
        // after the smash eggs case set it to 0.5.
        EXPECT_EQ(slot_->GetItemIconSprite("score", scale, true)->name(), "scoreBlur") << "a blurred one stays the slot's";
        EXPECT_FLOAT_EQ(scale, 1);
        EXPECT_EQ(slot_->GetItemIconSprite("fire", scale, false)->name(), "fire");
    }
    // An icon shows the event's picture at its scale.
    event.picture = {E::SmashEggs, nullptr};
    SlotIconItem* icon = slot_->Columns()[0]->Icons()[0];
    SlotIconItemData data;
    data.eventIconName = "score";
    icon->SetEventItemData(data, false);
    EXPECT_EQ(icon->spriteName, Slot::DefaultSmashEggsSprite);
}

}  // namespace game::slot::test
