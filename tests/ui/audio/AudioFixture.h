/*
 * Supplies the audio tests with named silent clips and a small tree of audio objects. Set-up
 * prepares only the definition, so a test can change it or write preferences before it calls
 * Build, which creates the objects, wires them to the controller and steps once. Until then the
 * controller and player pointers are null. Tests act on the players directly and read results from
 * the engine's play history or from the music source's current clip.
 */
#pragma once
// A fresh engine with the game registered and an audio controller holding a
// sound player (one-shot and optional priority source) and a music player over
// a definition of silent clips.
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"

namespace audio_test {

// The raw pointers refer to components owned by engine objects. A test that destroys the
// controller's object must call Build again before using them.
class AudioTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Removes stored sound and music settings, so a test starts from the defaults unless it
        // writes its own.
        engine::PlayerPrefs::DeleteAll();
        RegisterGame();
        App::config = std::make_shared<AppConfigs>();
        definition = std::make_shared<KVAudioDefinition>();
        // Fills every general slot and puts the index in the name, so a test can tell which slot
        // played: slot 2 is heard as "general2".
        for (int i = 0; i < KVAudioDefinition::kGeneralClipCount; ++i)
            definition->generalClips.push_back(engine::AudioClip::Silent("general" + std::to_string(i), 0.5f));
        // The order matters, as button sounds are looked up by position. The first clip is the
        // default click.
        definition->buttonClips = {engine::AudioClip::Silent("click", 0.2f), engine::AudioClip::Silent("back", 0.2f),
                                   engine::AudioClip::Silent("forward", 0.2f)};
        // At 60 s a track outlasts the few seconds a test runs, so music that stops was stopped by
        // the player and not by the clip's end.
        for (const char* name : {"menu0", "menu1", "menu2"})
            definition->menuMusic.push_back(engine::AudioClip::Silent(name, 60));
        for (const char* name : {"play0", "play1", "play2"})
            definition->gameplayMusic.push_back(engine::AudioClip::Silent(name, 60));
        definition->gameSpecificClips.push_back({"ZBLQuestionCorrect", {engine::AudioClip::Silent("correct", 0.3f)}});
        // Two clips under one id let tests tell index and random choice apart.
        definition->gameSpecificClips.push_back(
            {"Counting Down", {engine::AudioClip::Silent("tick0", 0.2f), engine::AudioClip::Silent("tick1", 0.2f)}});
    }
    void TearDown() override {
        // Drops the shared config while the engine is still up, so it does not leak into the next
        // test.
        App::config.reset();
        EngineTest::TearDown();
    }

    // Builds the controller and players; prefs written before this apply at start.
    void Build(bool prioritySource = true) {
        engine::GameObject* root = engine::GameObject::Create("Audio");
        controller = &root->AddComponent<KVAudioController>();
        controller->definition = definition;
        engine::GameObject* soundObject = engine::GameObject::Create("Sound", root);
        soundObject->AddComponent<engine::AudioSource>();
        // Without this second source the sound player's prioritySource stays empty, which tests
        // use to reach its fallback.
        if (prioritySource) soundObject->AddComponent<engine::AudioSource>();
        sound = &soundObject->AddComponent<KVSoundController>();
        engine::GameObject* musicObject = engine::GameObject::Create("Music", root);
        musicObject->AddComponent<engine::AudioSource>();
        music = &musicObject->AddComponent<KVMusicController>();
        controller->sound = sound;
        controller->music = music;
        // One step lets the new components start, which is when they read the stored settings.
        Step(1);
    }

    // Returns copies in play order, including muted plays, since the history records those too.
    static std::vector<engine::AudioPlayRecord> Played(const std::string& clip) {
        std::vector<engine::AudioPlayRecord> out;
        for (const auto& record : engine::AudioSystem::history())
            if (record.clip == clip) out.push_back(record);
        return out;
    }
    // Gives an empty string when there is no source or clip, so a comparison fails instead of
    // crashing. Build must have run.
    std::string MusicClip() const {
        return music->source && music->source->clip() ? music->source->clip()->name() : std::string();
    }

    std::shared_ptr<KVAudioDefinition> definition;
    KVAudioController* controller = nullptr;
    KVSoundController* sound = nullptr;
    KVMusicController* music = nullptr;
};

}  // namespace audio_test
