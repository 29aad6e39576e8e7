// Particle effects by name, button sounds and the packaged sound definitions.
#include "core/app/PrefabsFromFolder.h"
#include "engine/media/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/ui/controls/Button.h"
#include "tests/ui/audio/AudioFixture.h"
#include "ui/audio/KVButtonSound.h"
#include "ui/audio/KVSFXController.h"
#include "HbTestPaths.h"

namespace audio_test {
namespace {

// Adds an effects controller to the audio fixture, with one registered effect that it can load by
// name. Tests here do not call Build, as effects need no sound or music player.
class EffectsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Has to match the title folder in the template path below, because effects are looked up
        // under the current title.
        App::config->appConfig->gamePathName = "TestGame";
        engine::Templates::Register("game/TestGame/Effects/Sparkle", [this](engine::GameObject& root) {
            ++builds;
            auto& particles = root.AddComponent<engine::ParticleSystem>();
            // Off in the template, so a copy that plays must have got the flag from the PlaySFX
            // call.
            particles.main.playOnAwake = false;
        });
        engine::GameObject* root = engine::GameObject::Create("SFX");
        sfx = &root->AddComponent<KVSFXController>();
        auto& folder = engine::GameObject::Create("Effects", root)->AddComponent<PrefabsFromFolder>();
        folder.folder = "Effects";
        // Nothing is loaded up front, so the instance counts in the tests start from zero.
        folder.instantiateAllOnAwake = false;
        sfx->prefabsFromFolder = &folder;
        parent = engine::GameObject::Create("Parent");
        // An offset parent makes the position check meaningful: a copy that kept its place at the
        // world origin would show (-30, -40) as its local position instead of (0, 0).
        parent->transform().SetLocalPosition({30, 40, 0});
        Step(1);
    }
    int Instances() const {
        int n = 0;
        // The comparison adds 1 for each non-null entry and 0 otherwise.
        for (auto* p : engine::Object::FindObjectsOfType<engine::ParticleSystem>(true)) n += p != nullptr;
        return n;
    }

    int builds = 0;
    KVSFXController* sfx = nullptr;
    engine::GameObject* parent = nullptr;
};

// PlaySFX loads an effect once, sets the start flag on that cached effect and hands out a copy of
// it. The second call therefore changes the cached flag to false without touching the first copy.
TEST_F(EffectsTest, TwoPlaysLoadOnceAndEachCopyKeepsItsOwnStartFlag) {
    engine::ParticleSystem* first = sfx->PlaySFX("Sparkle", &parent->transform(), true);
    engine::ParticleSystem* second = sfx->PlaySFX("Sparkle", &parent->transform(), false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(sfx->loadedSFX.size(), 1u);
    EXPECT_EQ(Instances(), 3);  // the loaded effect and two copies
    EXPECT_TRUE(first->main.playOnAwake);
    EXPECT_FALSE(second->main.playOnAwake);
    EXPECT_FALSE(sfx->sfx->main.playOnAwake);  // the cached effect keeps the last call's flag
    // Copies hang under the transform passed in, and their zero local position puts them exactly
    // on it.
    EXPECT_EQ(&first->transform().parent()->gameObject(), parent);
    EXPECT_EQ(first->transform().localPosition().x, 0);
    EXPECT_EQ(first->transform().localPosition().y, 0);
    // The start flag acts only once the copies have been stepped, so playback is checked after
    // this.
    Step(1);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

// The cache can outlive its effects, since anything may destroy the object. A lookup therefore has
// to notice a dead entry and load again.
TEST_F(EffectsTest, ADestroyedEffectIsLoadedAgain) {
    engine::ParticleSystem* loaded = sfx->LoadSFX("Sparkle");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(sfx->LoadSFX("Sparkle"), loaded);
    // Destroys at once and not at the end of the frame, so the next lookup already meets a dead
    // entry.
    engine::Object::DestroyImmediate(&loaded->gameObject());
    engine::ParticleSystem* again = sfx->LoadSFX("Sparkle");
    ASSERT_NE(again, nullptr);
    // Still one entry: the new effect replaced the dead one under the same name.
    EXPECT_EQ(sfx->loadedSFX.size(), 1u);
    EXPECT_EQ(sfx->loadedSFX["Sparkle"].get(), again);
}

TEST_F(EffectsTest, AMissingEffectIsLoggedAndShowsNothing) {
    EXPECT_EQ(sfx->PlaySFX("Nothing", &parent->transform(), true), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no particle system found on loaded SFX asset Nothing"));
    // A failed load leaves no entry behind, so an empty effect is not served from the cache later.
    EXPECT_TRUE(sfx->loadedSFX.empty());
}

// Goes through six titles with four effect types each, 24 combinations, and needs each one to show
// particles.
TEST_F(EffectsTest, PackagedEffectsLoadForEveryTitle) {
    for (const char* title : {"Zorbalee", "Ombrisa", "Corvane", "Wendmark", "Halvesta", "Brockvale"}) {
        App::config->appConfig->gamePathName = title;
        // The cache is keyed by effect name alone and the titles share those names. Without
        // clearing it, the second title would be given the first title's effects.
        sfx->loadedSFX.clear();
        for (auto type : {KVSFXController::SFXType::SmallExplosion, KVSFXController::SFXType::MediumExplosion,
                          KVSFXController::SFXType::LargeExplosion, KVSFXController::SFXType::SmallPop}) {
            SCOPED_TRACE(std::string(title) + " " + std::string(KVSFXController::SFXTypeName(type)));
            engine::ParticleSystem* shown = sfx->PlaySFX(type, &parent->transform(), true);
            ASSERT_NE(shown, nullptr);
            // Three steps give the system time to start and emit before the particles are counted.
            Step(3);
            EXPECT_TRUE(shown->isPlaying());
            EXPECT_GT(shown->particleCount(), 0);
        }
    }
}

// The sound component works through the button on its own object. On an object without a button it
// disables itself when it starts.
TEST_F(AudioTest, ButtonSoundPlaysTheDefaultClipOnClick) {
    Build();
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto& button = go->AddComponent<engine::Button>();
    auto& buttonSound = go->AddComponent<KVButtonSound>();
    engine::GameObject* plain = engine::GameObject::Create("NoButton");
    auto& orphan = plain->AddComponent<KVButtonSound>();
    Step(1);
    EXPECT_FALSE(orphan.enabled());
    EXPECT_TRUE(buttonSound.enabled());
    button.onClick().Invoke();
    button.onClick().Invoke();
    // Each click plays the clip anew, so two clicks without a step between them leave two records.
    EXPECT_EQ(Played("click").size(), 2u);
    EXPECT_TRUE(Played("back").empty());
}

// Loads the real packaged definitions, unlike the other tests, which use the silent clips of the
// fixture.
TEST_F(AudioTest, PackagedDefinitionsOfEveryTitle) {
    struct Case {
        Kavelin::GameNames game;
        std::vector<std::string> ids;
    };
    // Four titles share this list of ids, and the other two bring their own.
    const std::vector<std::string> quiz{"Show Answer Option", "Counting Down", "Time Up", "ZBLQuestionCorrect",
                                        "ZBLQuestionIncorrect", "RollingCategory", "ZBLCategorySelected",
                                        "ZBLChestOpen", "ZBLQuizCompleteCollect", "OpenGift"};
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, quiz},
        {Kavelin::GameNames::Wendmark, quiz},
        {Kavelin::GameNames::Halvesta, quiz},
        {Kavelin::GameNames::Brockvale, quiz},
        {Kavelin::GameNames::Ombrisa, {"KeyboardStandard", "KeyboardNegative", "CorrectAnswer", "OpenGift"}},
        {Kavelin::GameNames::Corvane, {"KeyboardStandard", "CVNCorrectAnswer", "CVNIncorrectAnswer", "SelectGift"}},
    };
    // The engine is restarted on the packaged content folder. That discards the earlier
    // registration, so the game is registered again and the config created afresh before anything
    // loads.
    StopEngine();
    StartEngine(HB_CONTENT_DIR);
    RegisterGame();
    App::config = std::make_shared<AppConfigs>();
    for (const Case& c : cases) {
        const std::string name(Kavelin::NameOf(c.game));
        SCOPED_TRACE(name);
        auto loaded = KVAudioDefinition::Load(KVAudioController::DefinitionPath(name));
        // Stops the test on a missing file, since the checks below go through the pointer.
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->generalClips.size(), 13u);
        ASSERT_EQ(loaded->buttonClips.size(), 3u);
        for (const auto& clip : loaded->generalClips) EXPECT_NE(clip, nullptr);
        for (const auto& clip : loaded->buttonClips) EXPECT_NE(clip, nullptr);
        EXPECT_TRUE(loaded->fadeBetweenTracks);
        EXPECT_FLOAT_EQ(loaded->defaultMusicVolume, 1);
        EXPECT_EQ(loaded->menuMusic.size(), 2u);
        EXPECT_EQ(loaded->gameplayMusic.size(), 3u);
        for (const std::string& id : c.ids) {
            bool found = false;
            // The id must match exactly, case included, and the group must hold a usable first
            // clip. A group with the right id but no clips counts as not found.
            for (const ClipObjects& group : loaded->gameSpecificClips)
                if (group.id == id && !group.clips.empty() && group.clips[0]) found = true;
            EXPECT_TRUE(found) << id;
        }
    }
}

}  // namespace
}  // namespace audio_test
