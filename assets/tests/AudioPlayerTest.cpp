// The audio player: play ids, stops, the collection of finished plays, the clip cache,
// StopAll, volumes, and the background music.

#include "assets/AniAudioReceiver.h"
#include "assets/BackgroundMusic.h"
#include "assets/UIClickAudio.h"
#include "assets/tests/AssetsFixture.h"
#include "core/EventNames.h"
#include "engine/audio/Audio.h"

namespace game::test {
namespace {

// Drives the audio player, the background music and the components that trigger sounds, using one
// packed bundle of generated clips. The clips carry little more than a name and a length, so the
// cases reckon time on the virtual clock by those lengths: 0.2 s for UIClick.mp3, 3 s for
// Voice.mp3. A play gets its id at once but its source only later, so cases that look at sources
// first run frames or call UntilSounding. Exact ids can be expected because the counter,
// PlayingAudio::increment, starts afresh for each case.
class AudioPlayerTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        std::vector<json> clips = {ClipEntry("UIClick.mp3", 0.2f), ClipEntry("UIClickOn.mp3", 0.2f),
                                   ClipEntry("PanelShow.mp3", 0.4f), ClipEntry("PanelHide.mp3", 0.35f),
                                   ClipEntry("BackgroundMusic.ogg", 96), ClipEntry("AttackBackgroundMusicPre.ogg", 1.2f),
                                   ClipEntry("AttackBackgroundMusic.ogg", 64), ClipEntry("Voice.mp3", 3)};
        // Fx0 to Fx21 are 22 clips, two more than the 20 stopped clips that may stay loaded.
        for (int i = 0; i < 22; ++i) clips.push_back(ClipEntry("Fx" + std::to_string(i) + ".mp3", 0.1f));
        // The file appears only after AssetsTest::SetUp has run InitializeAssets, so the player
        // has to open the bundle on a later use and not at startup.
        Pack({Bundle("lz4_audios", json(clips))}, false);
    }
    AudioPlayer& player() { return AudioPlayer::Instance(); }
    // Runs until the play has a sounding source.
    void UntilSounding(int id) {
        // The limit of 120 frames makes a play that never sounds fail sooner than the default 2000
        // would.
        RunUntil([&] { return player().IsPlaying(id); }, 120);
    }
};

TEST_F(AudioPlayerTest, PlayIdsRiseByOneAndAnEmptyNamePlaysNothing) {
    const int first = AudioPlayer::Play("UIClick.mp3");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(AudioPlayer::Play("PanelShow.mp3"), 2);
    // An id of 0 means nothing was played. The empty name uses up no id either, as the next play
    // gets 3.
    EXPECT_EQ(AudioPlayer::Play(""), 0);
    EXPECT_EQ(player().PlayingAudios().size(), 2u);
    player().Stop(first);
    EXPECT_EQ(AudioPlayer::Play("UIClick.mp3"), 3);  // never reused
}

TEST_F(AudioPlayerTest, ThePlayLogKeepsTheLatestNamesAskedFor) {
    AudioPlayer::Play("");  // plays nothing, logs nothing
    for (std::size_t i = 0; i < AudioPlayer::PlayLogSize + 2; ++i) AudioPlayer::Play("Fx" + std::to_string(i % 20) + ".mp3");
    AudioPlayer::Play("Missing.mp3");  // asked for, though it will never sound
    const std::deque<std::string>& log = player().PlayLog();
    ASSERT_EQ(log.size(), AudioPlayer::PlayLogSize);
    // PlayLogSize + 3 names were asked for, so the first three, Fx0 to Fx2, have dropped out.
    EXPECT_EQ(log.front(), "Fx3.mp3");
    // This is the loop's last name, with i = PlayLogSize + 1. It is Fx5 only while PlayLogSize
    // leaves 4 when divided by 20, so a new size may need a new name here.
    EXPECT_EQ(log[log.size() - 2], "Fx5.mp3");
    EXPECT_EQ(log.back(), "Missing.mp3");
    // The missing clip took an id as well: PlayLogSize + 2 plays from the loop and one more. The
    // empty name took none.
    EXPECT_EQ(PlayingAudio::increment, static_cast<int>(AudioPlayer::PlayLogSize) + 3);
}

TEST_F(AudioPlayerTest, AStopBeforeTheDelayEndsMeansItNeverSounds) {
    int calls = 0;
    bool finished = false;
    const int id = player().PlayGuide("Voice.mp3", [&](bool done) { ++calls, finished = done; }, 2);
    engine().RunFor(1);
    player().Stop(id);
    // A play stopped while still waiting reports to its callback all the same, and with true.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(finished);
    // Runs past the 2 s at which the sound was due, to show that the stop also cancelled the wait.
    engine().RunFor(2);
    EXPECT_FALSE(player().IsPlaying(id));
    EXPECT_EQ(player().PooledSources(), 0u);  // no source was ever taken
}

TEST_F(AudioPlayerTest, OneShotsAreCollectedAndLoopsAreNot) {
    int finished = 0;
    const int shot = player().Play(AudioParms("UIClick.mp3"), [&](bool) { ++finished; });
    const int loop = player().Play(AudioParms("Voice.mp3").Loop());
    UntilSounding(loop);
    // Five seconds outlast both clips, 0.2 s and 3 s, so the loop must have started over to be
    // still playing.
    engine().RunFor(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player().PlayingAudios().count(shot), 0u);
    EXPECT_TRUE(player().IsPlaying(loop));
    // The one-shot's source went back to the pool, while the loop still holds its own.
    EXPECT_EQ(player().PooledSources(), 1u);
}

TEST_F(AudioPlayerTest, AnUnknownClipStopsAtOnceWithItsCallback) {
    bool finished = false;
    // The play gets an id although its clip does not exist, and the callback later receives true.
    // That value is therefore no proof that anything was heard.
    const int id = player().Play(AudioParms("Missing.mp3"), [&](bool done) { finished = done; });
    engine().RunFrames(3);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(player().IsPlaying(id));
    EXPECT_EQ(player().PlayingAudios().size(), 0u);
}

TEST_F(AudioPlayerTest, TheClipStoppedEarliestIsUnloadedOnceMoreThanTwentyWait) {
    for (int i = 0; i < 21; ++i) {
        const std::string name = "Fx" + std::to_string(i) + ".mp3";
        const int id = AudioPlayer::Play(name);
        engine().RunFrames(2);
        player().Stop(id);
        // The extra frame gives each stop its own time, which makes the order of unloading
        // certain.
        engine().RunFrame();
    }
    EXPECT_EQ(player().StoppedAudios().size(), 21u);
    EXPECT_TRUE(player().IsLoaded("Fx0.mp3"));
    // Playing one again takes it off the list.
    AudioPlayer::Play("Fx1.mp3");
    EXPECT_EQ(player().StoppedAudios().count("Fx1.mp3"), 0u);
    AudioPlayer::Play("Fx21.mp3");
    engine().RunFrames(2);
    // The ids are copied first because Stop takes entries out of the map that would be walked.
    std::vector<int> ids;
    for (const auto& [id, play] : player().PlayingAudios()) ids.push_back(id);
    for (int id : ids) player().Stop(id);
    EXPECT_EQ(player().StoppedAudios().size(), 22u);
    // Clips go one per pass, about a second apart. The first pass drops Fx0, which was stopped
    // earliest, and takes 22 to 21.
    engine().RunFor(1.1);
    EXPECT_FALSE(player().IsLoaded("Fx0.mp3"));
    EXPECT_TRUE(player().IsLoaded("Fx2.mp3"));
    EXPECT_EQ(player().StoppedAudios().size(), 21u);
    engine().RunFor(1);
    // Fx2 is next and not Fx1, because Fx1 was played again and its later stop put it behind the
    // others.
    EXPECT_FALSE(player().IsLoaded("Fx2.mp3"));
    EXPECT_EQ(player().StoppedAudios().size(), 20u);
    // Twenty waiting clips are within the limit, so further passes unload nothing.
    engine().RunFor(3);
    EXPECT_EQ(player().StoppedAudios().size(), 20u);
}

TEST_F(AudioPlayerTest, PreloadedClipsStayLoaded) {
    player().Preload();
    for (const char* name : {"UIClick.mp3", "UIClickOn.mp3", "PanelShow.mp3", "PanelHide.mp3", "BackgroundMusic.ogg"})
        EXPECT_TRUE(player().IsLoaded(name)) << name;
    const int id = AudioPlayer::Play("UIClick.mp3");
    engine().RunFrames(2);
    player().Stop(id);
    // A preloaded clip does not join the stopped list, so the limit of twenty cannot unload it.
    // UnloadAll spares it as well.
    EXPECT_TRUE(player().StoppedAudios().empty());
    player().UnloadAll();
    EXPECT_TRUE(player().IsLoaded("UIClick.mp3"));
    EXPECT_EQ(player().GetAudioClipDuration("BackgroundMusic.ogg"), 96.0f);
}

TEST_F(AudioPlayerTest, StopAllKeepsTheBackgroundMusic) {
    const int music = player().Play(AudioParms("BackgroundMusic.ogg").Type(AudioType::Music).Loop());
    // The voice loops just like the music, so looping alone does not save a play from StopAll.
    const int voice = player().Play(AudioParms("Voice.mp3").Loop());
    const int click = AudioPlayer::Play("UIClick.mp3");
    UntilSounding(voice);
    player().StopAll();
    EXPECT_TRUE(player().IsPlaying(music));
    EXPECT_FALSE(player().IsPlaying(voice));
    EXPECT_EQ(player().PlayingAudios().count(click), 0u);
}

TEST_F(AudioPlayerTest, PlayWithoutCoverPlaysOneAtATime) {
    for (int frame = 0; frame < 60; ++frame) {
        player().PlayWithoutCover("Voice.mp3");
        engine().RunFrame();
    }
    EXPECT_EQ(player().PlayingAudios().size(), 1u);
    // Voice.mp3 lasts 3 s, so by now the one play has ended and the name may be played again.
    engine().RunFor(3);
    player().PlayWithoutCover("Voice.mp3");
    // Of the 61 calls only the first and the last took an id; the refused ones left the counter
    // alone.
    EXPECT_EQ(PlayingAudio::increment, 2);
}

TEST_F(AudioPlayerTest, VolumesFollowTheirTypeAtOnce) {
    const int music = player().Play(AudioParms("BackgroundMusic.ogg").Type(AudioType::Music).Loop());
    const int sound = player().Play(AudioParms("Voice.mp3").Loop());
    // The checks below read through Source, so both plays must have theirs first.
    UntilSounding(music);
    UntilSounding(sound);
    EXPECT_FLOAT_EQ(player().GetMusicVolume(), 0.8f);
    player().ChangeMusicVolume(0);  // "musicOff"
    EXPECT_EQ(player().PlayingAudios().at(music).Source->volume(), 0.0f);
    EXPECT_FLOAT_EQ(player().PlayingAudios().at(sound).Source->volume(), 0.8f);
    player().ChangeMusicVolume(0.8f);
    player().DownMusic(1);
    engine().RunFor(0.3);
    // The fade is over within 0.3 s and leaves 0.8 * 0.3 = 0.24. GetMusicVolume reports this
    // lowered value, not the volume that was set.
    EXPECT_NEAR(player().GetMusicVolume(), 0.8f * 0.3f, 1e-4);
    player().UpMusic();
    engine().RunFor(0.3);
    EXPECT_NEAR(player().GetMusicVolume(), 0.8f, 1e-4);
}

TEST_F(AudioPlayerTest, SourcesArePooledUpToEight) {
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(player().Play(AudioParms("Voice.mp3").Loop()));
    // All ten sound at the same time, so each needs its own source. Of the ten handed back, the
    // pool keeps eight.
    for (int id : ids) UntilSounding(id);
    for (int id : ids) player().Stop(id);
    EXPECT_EQ(player().PooledSources(), 8u);
}

TEST_F(AudioPlayerTest, WithoutTheBundleEveryPlayStops) {
    // The file has to go before the player first needs it, as an open bundle would not notice.
    fs::remove(PackageFolder() / "lz4_audios");
    EXPECT_FALSE(player().IsAudioABLoaded());
    EXPECT_EQ(Lines("load audio assetbundle failed, path="), 1);
    bool finished = false;
    player().Play(AudioParms("UIClick.mp3"), [&](bool done) { finished = done; });
    // No frame has run, so the callback was called inside Play, before the caller had the id.
    // Callbacks must not depend on knowing it.
    EXPECT_TRUE(finished);
}

class BackgroundMusicTest : public AudioPlayerTest {
protected:
    BackgroundMusic& Music() {
        BackgroundMusic::Init();
        engine().RunFor(4.5);
        return *BackgroundMusic::Instance();
    }
};

TEST_F(BackgroundMusicTest, StartsTheMainMusicAndIgnoresTheSameChoiceAgain) {
    BackgroundMusic& music = Music();
    EXPECT_EQ(music.CurrentMusic(), "BackgroundMusic.ogg");
    const int id = music.CurrentMusicId();
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    engine().RunFor(2);
    // The same id shows that the music was not restarted: the Wheel status also chooses the main
    // music.
    EXPECT_EQ(music.CurrentMusicId(), id);
    EXPECT_TRUE(player().IsPlaying(id));
}

TEST_F(BackgroundMusicTest, AttackPlaysItsPreludeFirst) {
    BackgroundMusic& music = Music();
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackPrepare);
    engine().RunFrames(3);
    EXPECT_EQ(music.CurrentMusic(), "AttackBackgroundMusicPre.ogg");
    // About 1.0 s into the 1.2 s prelude it must still be current; the next 0.4 s carries the
    // clock past its end.
    engine().RunFor(1.0);
    EXPECT_EQ(music.CurrentMusic(), "AttackBackgroundMusicPre.ogg");
    engine().RunFor(0.4);  // the prelude is 1.2 s long
    EXPECT_EQ(music.CurrentMusic(), "AttackBackgroundMusic.ogg");
    EventCenter::Invoke(EventNames::ExitDungeonBattle);
    engine().RunFor(1);
    EXPECT_EQ(music.CurrentMusic(), "BackgroundMusic.ogg");
}

TEST_F(AudioPlayerTest, ButtonsSoundAndAnnounceTheirPress) {
    int clicks = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&clicks};
    EventCenter::AddListener(EventNames::OnButtonClick, {&counter, &Counter::On}, &counter);
    auto* button = engine::GameObject::Create("Button")->AddComponent<UIClickAudio>();
    engine::ui::PointerEventData e;
    button->OnPointerDown(e);
    button->OnPointerExit(e);
    button->OnPointerUp(e);
    // The release came before this, so the four events make one announcement and two sounds.
    button->OnPointerEnter(e);  // no longer pressed: silent
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> names;
    for (const auto& [id, play] : player().PlayingAudios()) names.push_back(play.Name);
    // No frame has run since the press, so neither 0.2 s play has been collected yet.
    EXPECT_EQ(names, (std::vector<std::string>{"UIClick.mp3", "UIClickOn.mp3"}));
    EXPECT_FALSE(button->HasAnimator());
}

TEST_F(AudioPlayerTest, AnimationSoundsStopWithTheirObjectAndAwakeSoundsWaitForPlay) {
    auto* go = engine::GameObject::Create("Effect");
    auto* receiver = go->AddComponent<AniAudioReceiver>();
    receiver->_stopOnDisable = true;
    // The receiver is reached by the message's name, so renaming its PlayAudio handler would break
    // this call without a compile error.
    go->SendMessage("PlayAudio", "Voice.mp3");
    ASSERT_EQ(receiver->PlayingAudioList().size(), 1u);
    const int id = receiver->PlayingAudioList()[0];
    go->SetActive(false);
    EXPECT_EQ(player().PlayingAudios().count(id), 0u);

    Global::gameStatus = GameStatus::Loading;
    auto* awake = engine::GameObject::Create("Awake")->AddComponent<PlayAudioOnAwake>();
    awake->audioName = "Voice.mp3";
    // The name is set only after AddComponent, so OnEnable is called by hand once it is there.
    // While the game status is Loading nothing is played and the id stays -1.
    awake->OnEnable();
    EXPECT_EQ(awake->AudioId(), -1);
}

}  // namespace
}  // namespace game::test
