// The sound player: the sound setting mutes without stopping, un-muting after
// an ad restores the setting, priority and one-shot play, named clips.
#include "core/app/TrackerManager.h"
#include "engine/json/Json.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/Tracker.h"
#include "tests/ui/audio/AudioFixture.h"

namespace audio_test {
namespace {

using engine::LogLevel;

// The setting works through the mute flag of both sources. Clips still start and count as playing
// when sound is off, and an absent setting means on.
TEST_F(AudioTest, SoundSettingMutesSourcesWithoutStoppingThem) {
    struct Case {
        const char* name;
        int stored;  // -1: never written
        bool muted;
    };
    for (const Case& c : {Case{"absent", -1, false}, Case{"on", 1, false}, Case{"off", 0, true}}) {
        SCOPED_TRACE(c.name);
        // Clears what the case before stored, so each case sees only its own value.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) CPlayerPrefs::SetBool(KVSoundController::kSoundEnabledKey, c.stored == 1);
        Build();
        EXPECT_EQ(sound->IsEnabled(), !c.muted);
        EXPECT_EQ(sound->IsMuted(), c.muted);
        EXPECT_EQ(controller->IsSoundEnabled(), !c.muted);
        EXPECT_EQ(sound->oneShotSource->mute(), c.muted);
        EXPECT_EQ(sound->prioritySource->mute(), c.muted);

        // Starting the components may leave records, so the history is emptied before the play
        // under test.
        engine::AudioSystem::ClearHistory();
        sound->PlayOneShot(definition->buttonClips[0], 0.8f, 0.6f);
        auto played = Played("click");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].muted, c.muted);
        EXPECT_FLOAT_EQ(played[0].pitch, 0.8f);
        EXPECT_FLOAT_EQ(played[0].volume, 0.6f);
        EXPECT_TRUE(sound->IsSoundPlaying());  // playing, silently when muted
        // Removes this controller and its players, so the next Build does not run beside a second
        // set.
        engine::Object::DestroyImmediate(&controller->gameObject());
    }
}

TEST_F(AudioTest, SetEnabledWritesTheSettingAndAppliesIt) {
    Build();
    sound->SetEnabled(false, false);
    // Each read uses the opposite value as fallback, so a setting that was not written would fail
    // the check.
    EXPECT_FALSE(CPlayerPrefs::GetBool(KVSoundController::kSoundEnabledKey, true));
    EXPECT_TRUE(sound->oneShotSource->mute());
    sound->SetEnabled(true, false);
    EXPECT_TRUE(CPlayerPrefs::GetBool(KVSoundController::kSoundEnabledKey, false));
    EXPECT_FALSE(sound->oneShotSource->mute());
}

// Collects event names in the order they arrive. The pattern accepts every name, so an unexpected
// event shows up as well.
class RecordingTracker : public Tracker {
public:
    RecordingTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json&) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

TEST_F(AudioTest, SwitchingSoundIsTrackedOnlyWhenAsked) {
    struct Case {
        bool enabled, isTracking;
        std::vector<std::string> events;
    };
    RecordingTracker tracker;
    // The sound player reports through App::trackerManager, so it has to be set before the first
    // switch.
    App::trackerManager = TrackerManager::Instance();
    App::trackerManager->addTracker(&tracker);
    Build();
    // The cases go off, on, off, on, so each one really changes the setting. The two empty lists
    // therefore come from isTracking being false and not from a switch that did nothing.
    for (const Case& c : {Case{false, true, {"sound_off"}}, Case{true, true, {"sound_on"}}, Case{false, false, {}},
                          Case{true, false, {}}}) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.isTracking);
        tracker.events.clear();
        sound->SetEnabled(c.enabled, c.isTracking);
        EXPECT_EQ(tracker.events, c.events);
        EXPECT_EQ(sound->IsEnabled(), c.enabled);
    }
    // The tracker lives on this function's stack and was registered by address, so it must be
    // removed before the function returns.
    App::trackerManager->removeTracker(&tracker);
}

// Pausing mutes all three sources whatever the settings say. Resuming sets the sound sources from
// the stored setting instead of simply un-muting them, or a player who had turned sound off would
// hear it after the ad.
TEST_F(AudioTest, UnmuteAfterAnAdRestoresTheSettings) {
    struct Case {
        bool soundOn, musicOn;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << " music " << c.musicOn);
        engine::PlayerPrefs::DeleteAll();
        CPlayerPrefs::SetBool(KVSoundController::kSoundEnabledKey, c.soundOn);
        CPlayerPrefs::SetBool(KVMusicController::kMusicEnabledKey, c.musicOn);
        Build();
        ApplovinMaxPlugin::PauseAudio(true);
        EXPECT_TRUE(sound->oneShotSource->mute());
        EXPECT_TRUE(sound->prioritySource->mute());
        EXPECT_TRUE(music->source->mute());
        ApplovinMaxPlugin::PauseAudio(false);
        EXPECT_EQ(sound->oneShotSource->mute(), !c.soundOn);
        EXPECT_EQ(sound->prioritySource->mute(), !c.soundOn);
        // The music setting acts by not playing, not by muting, so clearing the flag does not make
        // disabled music heard.
        EXPECT_FALSE(music->source->mute());  // whatever the music setting says
        engine::Object::DestroyImmediate(&controller->gameObject());
    }
}

// Build is not called, so there is no controller instance and both calls must return without
// touching one.
TEST_F(AudioTest, PauseAudioWithoutAnAudioControllerDoesNothing) {
    ApplovinMaxPlugin::PauseAudio(true);
    ApplovinMaxPlugin::PauseAudio(false);
    EXPECT_EQ(KVAudioController::Instance(), nullptr);
}

TEST_F(AudioTest, PriorityPlayWithoutPrioritySourceIsOneShotAtUnitPitchAndVolume) {
    // Leaves out the second source. The sound then falls back to a one-shot, and the requested
    // pitch 0.5 and volume 0.3 are dropped in favour of 1 and 1.
    Build(false);
    EXPECT_FALSE(sound->prioritySource);
    sound->Play(definition->generalClips[0], 0.5f, 0.3f);
    auto played = Played("general0");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].pitch, 1);
    EXPECT_FLOAT_EQ(played[0].volume, 1);
    // The query by clip gives false without a priority source, even though a one-shot has just
    // been started.
    EXPECT_FALSE(sound->IsSoundPlaying(KVAudioDefinition::GeneralClip::LevelComplete));
}

TEST_F(AudioTest, PriorityPlayCutsTheSoundBefore) {
    Build();
    // The second argument chooses between one-shot (true) and the priority source (false). The
    // priority source holds one clip at a time, so a new one replaces the one before.
    sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinDeposit, false, 0.5f, 0.3f);
    auto played = Played("general2");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].pitch, 0.5f);
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_TRUE(sound->IsSoundPlaying(KVAudioDefinition::GeneralClip::CoinDeposit));
    sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::CoinCollect, false, 1, 1);
    EXPECT_FALSE(sound->IsSoundPlaying(KVAudioDefinition::GeneralClip::CoinDeposit));
    EXPECT_TRUE(sound->IsSoundPlaying(KVAudioDefinition::GeneralClip::CoinCollect));
    // Clips last 0.5 s, so after 0.6 s the sound has ended by itself.
    RunFor(0.6);
    EXPECT_FALSE(sound->IsSoundPlaying(KVAudioDefinition::GeneralClip::CoinCollect));
}

TEST_F(AudioTest, MissingClipsAndIndexesPlayNothing) {
    Build();
    // Emptying a slot after Build works because the players use the same definition object as the
    // test. WordFound then finds no clip.
    definition->generalClips[4] = nullptr;
    engine::AudioSystem::ClearHistory();
    sound->PlayOneShot(nullptr, 1, 1);
    sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::WordFound, true, 1, 1);
    // Position 7 lies beyond the three button clips. The calls below do the same with 5 and -1 on
    // a group of two.
    sound->PlayButtonSound(static_cast<KVAudioDefinition::ButtonClip>(7), 1, 1);
    sound->PlayGameSpecificSound("Counting Down", 5);
    sound->PlayGameSpecificSound("Counting Down", -1);
    EXPECT_TRUE(engine::AudioSystem::history().empty());
}

// Ids match whatever their case, but spaces count: "zblquestioncorrect" plays, while "ZBLQuestion
// Correct" is unknown and logs the warning.
TEST_F(AudioTest, GameSpecificSoundsMatchIdsWithoutCase) {
    struct Case {
        const char* id;
        int index;
        const char* clip;  // null: nothing plays and the warning is logged
    };
    Build();
    for (const Case& c : {Case{"ZBLQuestionCorrect", 0, "correct"}, Case{"zblquestioncorrect", 0, "correct"},
                          Case{"ZBLQUESTIONCORRECT", 0, "correct"}, Case{"counting down", 1, "tick1"},
                          Case{"ZBLQuestion Correct", 0, nullptr}, Case{"Unknown", 0, nullptr}}) {
        SCOPED_TRACE(c.id);
        engine::AudioSystem::ClearHistory();
        // The log is emptied for each id, so a warning can only come from the call below.
        log().Clear();
        sound->PlayGameSpecificSound(c.id, c.index);
        if (c.clip) {
            // Stops here on an empty history, since the next lines read its first record.
            ASSERT_EQ(engine::AudioSystem::history().size(), 1u);
            EXPECT_EQ(engine::AudioSystem::history()[0].clip, c.clip);
            EXPECT_TRUE(engine::AudioSystem::history()[0].oneShot);
        } else {
            EXPECT_TRUE(engine::AudioSystem::history().empty());
            EXPECT_TRUE(log().Contains(LogLevel::Warning, std::string("PlayGameSpecificSound for Sound ID: ") + c.id +
                                                              " not found! Please ensure you that you are using "
                                                              "the right Sound ID!"));
        }
    }
}

TEST_F(AudioTest, GameSpecificSoundWithVolumePlaysTheFirstClipUnlessRandom) {
    Build();
    // A bool as second argument is the random flag, whereas an int is the clip index. Without
    // random the first clip, tick0, plays.
    sound->PlayGameSpecificSound("Counting Down", false, 0.4f);
    ASSERT_EQ(engine::AudioSystem::history().size(), 1u);
    EXPECT_EQ(engine::AudioSystem::history()[0].clip, "tick0");
    EXPECT_FLOAT_EQ(engine::AudioSystem::history()[0].volume, 0.4f);
    for (int i = 0; i < 20; ++i) sound->PlayGameSpecificSound("Counting Down", true, 1);
    // The history holds all 21 plays by now, the first included. Either clip is accepted, as the
    // picks are random.
    for (const auto& record : engine::AudioSystem::history()) EXPECT_TRUE(record.clip == "tick0" || record.clip == "tick1");
}

TEST_F(AudioTest, MissingDefinitionIsLoggedAndTriedAgain) {
    // The title decides which definition is looked up, and its name is part of the expected
    // message.
    App::SetGame(Kavelin::GameNames::Zorbalee);
    engine::GameObject* root = engine::GameObject::Create("Audio");
    auto& audio = root->AddComponent<KVAudioController>();
    const std::string error =
        "Audio Definition not found! Please ensure you have included Zorbalee_AudioDefinition in "
        "'Assets/Kavelin/Games/Zorbalee";
    EXPECT_EQ(audio.GetDefinition(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, error));
    log().Clear();
    EXPECT_EQ(audio.GetDefinition(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, error));  // tried again, not remembered as missing

    // Adds the file after two failed lookups. The same controller must find it on the next call,
    // which works only if a failure is not cached.
    WriteContent("game/Zorbalee/Zorbalee_AudioDefinition.json",
                 R"({"buttonClips": {"Back": {"name": "back", "length": 0.1}}, "defaultMusicVolume": 0.5,
                     "fadeBetweenTracks": false,
                     "gameSpecificClips": [{"id": "OpenGift", "clips": [{"name": "gift", "length": 0.2}]}]})");
    log().Clear();
    std::shared_ptr<KVAudioDefinition> loaded = audio.GetDefinition();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(log().Contains(LogLevel::Error, "Audio Definition not found"));
    EXPECT_EQ(audio.GetDefinition(), loaded);  // held from now on
    // The file names only the "Back" clip, yet the list has all three slots. Back sits at index 1
    // and the default slot 0 is null, so positions stay valid in a partial file.
    ASSERT_EQ(loaded->buttonClips.size(), 3u);
    EXPECT_EQ(loaded->buttonClips[0], nullptr);
    ASSERT_NE(loaded->buttonClips[1], nullptr);
    EXPECT_EQ(loaded->buttonClips[1]->name(), "back");
    EXPECT_FLOAT_EQ(loaded->defaultMusicVolume, 0.5f);
    EXPECT_FALSE(loaded->fadeBetweenTracks);
    ASSERT_EQ(loaded->gameSpecificClips.size(), 1u);
    EXPECT_EQ(loaded->gameSpecificClips[0].id, "OpenGift");
}

TEST_F(AudioTest, PlayersWithoutDefinitionPlayNothing) {
    App::SetGame(Kavelin::GameNames::Zorbalee);
    // Set before Build, so the controller gets no definition, and no file for this title has been
    // written for it to load either.
    definition = nullptr;
    Build();
    EXPECT_EQ(sound->definition, nullptr);
    sound->PlayButtonSound(KVAudioDefinition::ButtonClip::Default, 1, 1);
    sound->PlayGeneralSound(KVAudioDefinition::GeneralClip::LevelComplete, true, 1, 1);
    music->Play(MusicType::Menu, 0);
    RunFor(2.5);
    // Sound requests are dropped, and the music request records no choice, so the type still reads
    // None after the time a full change would take.
    EXPECT_TRUE(engine::AudioSystem::history().empty());
    EXPECT_EQ(music->CurrentType(), MusicType::None);
}

}  // namespace
}  // namespace audio_test
