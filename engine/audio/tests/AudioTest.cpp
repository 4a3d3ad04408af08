/*
 * Plays clips through one audio source, frame by frame, and checks play state, position, sleep and
 * loading against exact frame counts. The numbers rest on 60 frames making one second of game
 * time, so a 1 second clip ends in its 60th frame. Each test starts with a reset listener and a
 * fresh source that still needs a clip.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/Sleep.h"
#include "engine/tests/EngineFixture.h"

namespace engine::audio {
namespace {

class AudioTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioListener::Reset();
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

// Sends JSON text through the clip type's own decode function, so a rejected text surfaces as the
// BundleError that function throws.
std::shared_ptr<AudioClip> Decode(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    assets::Payload p{"UIClick.mp3", assets::AssetKind::AudioClip, {}, bytes, nullptr};
    return std::static_pointer_cast<AudioClip>(AudioClip::Type().decode(p));
}

TEST_F(AudioTest, AClipSoundsForItsLengthInGameTime) {
    source->set_clip(std::make_shared<AudioClip>("Coin", 1.0f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine().RunFrames(59);
    EXPECT_TRUE(source->isPlaying());
    engine().RunFrame();
    EXPECT_FALSE(source->isPlaying());

    // Half speed: twice as long; paused time does not count.
    Time::set_timeScale(0.5f);
    // At half speed the 1 second clip takes 120 frames: 60 before the pause, then 59 and 1 after
    // it.
    source->Play();
    engine().RunFrames(60);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine().RunFrames(200);
    source->UnPause();
    engine().RunFrames(59);
    EXPECT_TRUE(source->isPlaying());
    engine().RunFrame();
    EXPECT_FALSE(source->isPlaying());
}

// A source that does not play, or is paused, sleeps until played or unpaused.
TEST_F(AudioTest, ASilentSourceSleepsUntilPlayed) {
    source->set_clip(std::make_shared<AudioClip>("Coin", 0.5f));
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*source));
    source->Play();
    EXPECT_FALSE(IsAsleep(*source));
    engine().RunFrames(10);
    source->Pause();
    engine().RunFrames(2);
    EXPECT_TRUE(IsAsleep(*source));
    source->UnPause();
    EXPECT_FALSE(IsAsleep(*source));
    // With the 10 frames before the pause this makes 29 of the 30 that 0.5 seconds take.
    engine().RunFrames(19);
    EXPECT_TRUE(source->isPlaying());
    engine().RunFrame();
    EXPECT_FALSE(source->isPlaying()) << "the 30th frame it played in ends it";
    engine().RunFrame();
    EXPECT_TRUE(IsAsleep(*source));
}

TEST_F(AudioTest, LoopsDelaysAndDeactivation) {
    source->set_clip(std::make_shared<AudioClip>("Music", 0.5f));
    source->set_loop(true);
    source->PlayDelayed(1);
    engine().RunFrames(59);
    // The delay of 1 second is 60 frames, so after 59 the position has not moved.
    EXPECT_EQ(source->time(), 0);  // still waiting
    engine().RunFrames(600);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5f);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Turned off before the object is activated again, so that waking up does not start the source
    // and the play count stays at 1; loops do not add to it.
    source->set_playOnAwake(false);
    source->gameObject().SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioTest, ClipsDecodeAndLoadOnDemand) {
    auto clip = Decode(R"({"length": 2.5, "frequency": 22050, "channels": 1, "preloadAudioData": false, "loadInBackground": true})");
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    // 2.5 seconds at 22050 per second.
    EXPECT_EQ(clip->samples(), 55125);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    source->set_clip(clip);
    source->Play();
    // Nothing was preloaded, so Play() itself starts the load, which ends once a frame has run.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading);
    engine().RunFrame();
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    EXPECT_THROW(Decode(R"({"length": -1})"), assets::BundleError);
    EXPECT_THROW(Decode(R"({"length": 1, "loadType": "Tape"})"), assets::BundleError);
}

}  // namespace
}  // namespace engine::audio
