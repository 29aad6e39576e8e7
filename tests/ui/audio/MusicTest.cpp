// The music player: track choice, the 1 s fades, the setting's replay.
#include "engine/runtime/Time.h"
#include "tests/ui/audio/AudioFixture.h"

namespace audio_test {
namespace {

// Counts track changes by their log line. rfind with position 0 matches only at the start of a
// message. The log is not cleared between calls, so the number grows over a test.
int MusicChanges(engine::testing::EngineTest&, engine::LogCapture& log) {
    int n = 0;
    for (const auto& entry : log.Entries()) n += entry.message.rfind("Playing new music (", 0) == 0;
    return n;
}

TEST_F(AudioTest, TrackIndexWrapsAndASecondRequestChangesAgain) {
    Build();
    // The list has three tracks, so 5 wraps to 5 % 3 = 2, which is menu2.
    music->Play(MusicType::Menu, 5);
    RunFor(2.5);  // fade out, change, fade in
    EXPECT_EQ(music->CurrentType(), MusicType::Menu);
    EXPECT_EQ(music->CurrentTrack(), 2);
    EXPECT_EQ(MusicClip(), "menu2");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Playing new music (Menu) <COLOR=#DDFF99>menu2</COLOR>"));
    EXPECT_EQ(MusicChanges(*this, log()), 1);

    // The request is compared with the recorded track before wrapping, so asking for 5 again
    // changes the music even though it lands on menu2 once more.
    music->Play(MusicType::Menu, 5);  // 5 is not the recorded 2
    RunFor(2.5);
    EXPECT_EQ(MusicChanges(*this, log()), 2);
    EXPECT_EQ(music->CurrentTrack(), 2);

    music->Play(MusicType::Menu, 2);  // the same type and track while playing
    RunFor(2.5);
    EXPECT_EQ(MusicChanges(*this, log()), 2);
}

// Follows one change along its timeline: 0.5 s is half-way through the fade-out, 1.05 s just after
// the switch, 1.55 s half-way through the fade-in, and 2.15 s past the end.
TEST_F(AudioTest, FadesTakeOneSecondEach) {
    Build();
    music->Play(MusicType::Gameplay, 1);
    RunFor(0.5);
    EXPECT_NEAR(music->source->volume(), 0.5f, 0.05f);  // half-way out
    // The new type is recorded at the switch, not at the request, so it still reads None during
    // the fade-out.
    EXPECT_EQ(music->CurrentType(), MusicType::None);
    RunFor(0.55);
    EXPECT_EQ(music->CurrentType(), MusicType::Gameplay);  // switched after one second
    EXPECT_EQ(MusicClip(), "play1");
    EXPECT_LT(music->source->volume(), 0.1f);  // the fade-in starts from silence
    RunFor(0.5);
    EXPECT_NEAR(music->source->volume(), 0.5f, 0.05f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(music->source->volume(), 1.0f);
}

TEST_F(AudioTest, WithoutFadesTheVolumeIsSetAtOnce) {
    // Changed before Build, because the player picks up its volume when it starts.
    definition->fadeBetweenTracks = false;
    definition->defaultMusicVolume = 0.4f;
    Build();
    EXPECT_FLOAT_EQ(music->musicVolume, 0.4f);
    music->Play(MusicType::Menu, 1);
    // Two steps are enough here, while a change with fades takes about two seconds.
    Step(2);
    EXPECT_EQ(MusicClip(), "menu1");
    EXPECT_FLOAT_EQ(music->source->volume(), 0.4f);
}

TEST_F(AudioTest, DisabledMusicRecordsTheChoiceAndPlaysItWhenEnabled) {
    // With music off, a request still goes through the change and puts the clip on the source, but
    // does not start it. Enabling later has a recorded choice to play.
    CPlayerPrefs::SetBool(KVMusicController::kMusicEnabledKey, false);
    Build();
    music->Play(MusicType::Gameplay, 0);
    RunFor(2.5);
    EXPECT_EQ(music->CurrentType(), MusicType::Gameplay);
    EXPECT_EQ(music->CurrentTrack(), 0);
    EXPECT_EQ(MusicClip(), "play0");
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(controller->IsMusicEnabled());

    music->SetEnabled(true, true);
    RunFor(2.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(MusicClip(), "play0");
    EXPECT_EQ(music->CurrentType(), MusicType::Gameplay);
    EXPECT_TRUE(controller->IsMusicPlaying());

    music->SetEnabled(false, true);
    EXPECT_FALSE(music->IsPlaying());
    // The fallback is true, so reading false proves that the setting was written.
    EXPECT_FALSE(CPlayerPrefs::GetBool(KVMusicController::kMusicEnabledKey, true));
}

TEST_F(AudioTest, UpdateSettingWithNothingChosenPlaysNothing) {
    Build();
    // With no recorded choice there is nothing to replay, so the player stays silent even though
    // music is enabled.
    music->UpdateSetting();
    RunFor(2.5);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->CurrentType(), MusicType::None);
    EXPECT_EQ(MusicChanges(*this, log()), 0);
}

TEST_F(AudioTest, NoneAndEmptyListsChangeNothing) {
    // An empty list has no track an index could wrap onto, so both the direct and the random
    // request must be dropped before a track is picked.
    definition->gameplayMusic.clear();
    Build();
    music->Play(MusicType::None, 0);
    music->Play(MusicType::Gameplay, 0);
    music->PlayRandomMusicTrack(MusicType::Gameplay);
    RunFor(2.5);
    EXPECT_EQ(music->CurrentType(), MusicType::None);
    EXPECT_EQ(MusicChanges(*this, log()), 0);
}

TEST_F(AudioTest, ChangeWithZeroMusicVolumeCompletes) {
    definition->defaultMusicVolume = 0;
    Build();
    music->Play(MusicType::Menu, 1);
    // At volume zero the fades have no distance to cover. The change has to complete within five
    // steps and not wait for a level that cannot move.
    Step(5);
    EXPECT_EQ(music->CurrentType(), MusicType::Menu);
    EXPECT_EQ(MusicClip(), "menu1");
    EXPECT_FLOAT_EQ(music->source->volume(), 0);
    music->Play(MusicType::Gameplay, 2);
    Step(5);
    EXPECT_EQ(MusicClip(), "play2");
}

// The second request comes while the first is still fading out. It does not cancel the first: both
// are logged, and the later one decides the final track.
TEST_F(AudioTest, OverlappingChangesBothRunAndTheLaterFinishesLast) {
    Build();
    music->Play(MusicType::Menu, 0);
    Step(10);
    music->Play(MusicType::Gameplay, 1);
    RunFor(3);
    EXPECT_EQ(MusicChanges(*this, log()), 2);
    EXPECT_EQ(music->CurrentType(), MusicType::Gameplay);
    EXPECT_EQ(MusicClip(), "play1");
}

TEST_F(AudioTest, RandomTrackStaysInItsList) {
    Build();
    music->PlayRandomMusicTrack(MusicType::Menu);
    RunFor(2.5);
    EXPECT_EQ(music->CurrentType(), MusicType::Menu);
    // The pick is random, so only its range is checked: 0 to 2 for three tracks.
    EXPECT_GE(music->CurrentTrack(), 0);
    EXPECT_LT(music->CurrentTrack(), 3);
}

}  // namespace
}  // namespace audio_test
