// The voice player over the real sound player: music down and back up, a new clip
// cutting the old one, the build cheer beside a guide clip, and the activity clips'
// per-player count.

#include "assets/AudioPlayer.h"
#include "assets/tests/AssetsFixture.h"
#include "core/UserPrefs.h"
#include "features/guide/GuideAudioPlayer.h"

namespace game::test {
namespace {

// Each test starts with looping music at its full volume, which full_ records. The expectations
// are fractions of full_, so they do not depend on the volume setting itself.
class GuideAudioPlayerTest : public AssetsTest {
protected:
    // The order is fixed: the clips must be packed before Play can find them, and the volume is
    // read only once the music is really playing.
    void SetUp() override {
        AssetsTest::SetUp();
        std::vector<json> clips = {ClipEntry("BackgroundMusic.ogg", 96), ClipEntry("Guide_1.mp3", 2),
                                   ClipEntry("Guide_2.mp3", 2), ClipEntry("ActIntro.mp3", 1)};
        // Packs the four cheers NoviceGuide_34_1.mp3 to NoviceGuide_34_4.mp3, from which the build
        // cheer takes its clip.
        for (int i = 1; i <= 4; ++i) clips.push_back(ClipEntry("NoviceGuide_34_" + std::to_string(i) + ".mp3", 1));
        Pack({Bundle("lz4_audios", json(clips))}, false);
        music_ = player().Play(AudioParms("BackgroundMusic.ogg").Type(AudioType::Music).Loop());
        RunUntil([&] { return player().IsPlaying(music_); }, 120);
        full_ = player().GetMusicVolume();
        // With a full volume of 0, the lowered, silent and restored levels would all be equal and
        // the tests could not tell them apart.
        ASSERT_GT(full_, 0);
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    AudioPlayer& player() { return AudioPlayer::Instance(); }
    GuideAudioPlayer& voice() { return GuideAudioPlayer::Instance(); }
    float Music() { return player().GetMusicVolume(); }

    int music_ = 0;
    float full_ = 0;
};

TEST_F(GuideAudioPlayerTest, AGuideClipLowersTheMusicUntilItEnds) {
    voice().PlayAudio("Guide_1.mp3", 0.3f);
    engine().RunFor(1);
    // One second in, the clip still plays and the music sits at the guide rate. After four more
    // seconds the clip is over and the level is back at full_ without a stop call.
    EXPECT_NEAR(Music(), full_ * AudioPlayer::MusicGuideVolumeRate, 1e-3);
    engine().RunFor(4);
    EXPECT_NEAR(Music(), full_, 1e-3);
}

TEST_F(GuideAudioPlayerTest, AnEmptyNameTouchesNothing) {
    voice().PlayAudio("Guide_1.mp3", 0);
    const int id = voice().currentNewGuideAudioId;
    engine().RunFor(0.5);
    voice().PlayAudio("", 0);
    EXPECT_EQ(voice().currentNewGuideAudioId, id);
    // An unchanged id does not prove that the clip still sounds, so the player's own list is
    // checked as well.
    EXPECT_TRUE(player().PlayingAudios().count(id));
}

TEST_F(GuideAudioPlayerTest, ANewClipCutsTheOldOneAndKeepsTheMusicDown) {
    voice().PlayAudio("Guide_1.mp3", 0);
    const int first = voice().currentNewGuideAudioId;
    engine().RunFor(0.5);
    voice().PlayAudio("Guide_2.mp3", 0);
    EXPECT_NE(voice().currentNewGuideAudioId, first);
    // The old clip is gone as soon as PlayAudio returns, with no frame in between.
    EXPECT_EQ(player().PlayingAudios().count(first), 0u);
    engine().RunFor(1);
    // Cutting the first clip must not count as its end. If it raised the music, the level here
    // would be full_ while the second clip still speaks.
    EXPECT_NEAR(Music(), full_ * AudioPlayer::MusicGuideVolumeRate, 1e-3);
    voice().StopAudio();
    engine().RunFor(1);
    EXPECT_NEAR(Music(), full_, 1e-3);
    // An id of 0 means that no guide clip is held.
    EXPECT_EQ(voice().currentNewGuideAudioId, 0);
}

// The cheer has its own id, currentPetAudioId, so starting or stopping it leaves the guide clip's
// id alone.
TEST_F(GuideAudioPlayerTest, TheBuildCheerRunsBesideAGuideClip) {
    voice().PlayAudio("Guide_1.mp3", 0);
    voice().PlayBuildFinishAudio();
    EXPECT_NE(voice().currentPetAudioId, 0);
    EXPECT_TRUE(player().PlayingAudios().count(voice().currentNewGuideAudioId));
    const std::string cheer = player().PlayingAudios().at(voice().currentPetAudioId).Name;
    // Only the prefix is compared, because any of the four packed cheers may be the one that
    // plays.
    EXPECT_TRUE(cheer.starts_with("NoviceGuide_34_")) << cheer;
    voice().StopPetAudio();
    EXPECT_EQ(voice().currentPetAudioId, 0);
}

// Role audio takes the music down to 0 instead of the guide rate, and only PlayGuideRoleFinish
// brings it back here. A caller that leaves the finish out keeps the game silent after the clip.
TEST_F(GuideAudioPlayerTest, RoleAudioSilencesTheMusicUntilItsFinish) {
    voice().PlayGuideRoleAudio("Guide_1.mp3");
    engine().RunFor(4);  // the clip ends by itself; no callback raises the music
    EXPECT_NEAR(Music(), 0, 1e-3);
    voice().PlayGuideRoleFinish();
    engine().RunFor(1);
    EXPECT_NEAR(Music(), full_, 1e-3);
}

TEST_F(GuideAudioPlayerTest, AnActivityClipPlaysTwicePerPlayerAcrossARestart) {
    std::vector<bool> played;
    for (int round = 0; round < 3; ++round) {
        // Read again in each round, since the reset at the end of the previous one replaces the
        // player and its id. A changed id is the sign that a clip started.
        const int before = voice().currentNewGuideAudioId;
        voice().PlayActAudio("ActIntro.mp3", 5);
        played.push_back(voice().currentNewGuideAudioId != before);
        engine().RunFor(2);
        GuideAudioPlayer::Reset();  // a restart keeps the count in the player's preferences
    }
    EXPECT_EQ(played, (std::vector<bool>{true, true, false}));
    // The answer is whether the clip may still play: false once both plays are spent, true for a
    // name that was never played.
    EXPECT_FALSE(voice().IsActAudioKeys("ActIntro.mp3"));
    EXPECT_TRUE(voice().IsActAudioKeys("Other.mp3"));
}

}  // namespace
}  // namespace game::test
