// Scene kinds and loading, popup permission per scene, the home button, the
// leagues entry and the title windows.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/CUtils.h"
#include "core/util/ScreenFaderV2.h"
#include "engine/json/Json.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "services/AmplitudePluginHelper.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesUIManager.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/GameStoreUI.h"
#include "tests/framework/FrameworkFixture.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "core/util/DateTimeCheat.h"
#include "engine/text/DateTime.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace {

using engine::SceneManager;
using MXR::Social::Leagues::Guild;
using MXR::Social::Leagues::LeaguesManager;
using MXR::Social::Leagues::LeaguesUIManager;

// Checks how the titles' meta behaviours classify, load and leave scenes, and which windows they
// open on the way. SetUp chooses title 17, gives the app a player and registers scenes with empty
// builders, so a scene holds only what a test puts there. Tests make a behaviour current with Run,
// move with Load, and read the outcome from the active scene, the windows present or the
// controllers' counters. Some of this state is static or kept across loads, so the tests that loop
// over titles, clubs or leagues conditions restart the engine and repeat the setup for each case.
class TitleScenesTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        SetTitle(17);
        App::player = std::make_shared<Player>();
        for (const char* name : {"LaunchScene", "Game", "Leagues", "GameStoreScene", "Minigame", "minigame_framework"})
            SceneManager::RegisterScene(name, [](engine::Scene&) {});
        SceneDictator::Instance();  // follows the loads from here on
        WindowQueues();
    }
    // The window queues, kept across loads.
    static void WindowQueues() {
        // Several tests open their windows after a load, which the queues would not outlive
        // without this mark.
        engine::DontDestroyOnLoad(engine::Templates::Instantiate(JNXWindowQueueController::kTemplatePath));
    }
    void TearDown() override {
        App::player.reset();
        FrameworkTest::TearDown();
    }
    // Makes `meta` the running meta behaviour (with the title's economy).
    template <class T>
    std::shared_ptr<T> Run(int title) {
        SetTitle(title);
        // The economy of the title before is dropped after the title changes, so that the next one
        // asked for belongs to the new title; the quiz tests read it as a ZBLEcon.
        App::myGameEcon.reset();
        auto meta = std::make_shared<T>();
        App::getBehavior()->metaGameBehavior = meta;
        return meta;
    }
    void Load(const char* scene) {
        // The load takes effect in a later step and not inside the call, so callers can rely on
        // the active scene only after these steps.
        SceneManager::LoadScene(scene);
        Step(2);
    }
    static std::string ActiveScene() {
        engine::Scene* s = SceneManager::GetActiveScene();
        // With no active scene the result is the empty string, so a comparison with a scene name
        // fails instead of dereferencing null.
        return s ? s->name() : "";
    }
    // The shown window of the main queue once activation has passed.
    static MXRWindow* ShownWindow(const char* type) {
        // Windows are matched by the name of their game object, not by their class. Null means
        // that none of that name is shown, though one may exist inactive; Windows() counts those
        // as well.
        for (MXRWindow* w : engine::Object::FindObjectsOfType<MXRWindow>())
            if (w->gameObject().name() == type && w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    static int Windows(const char* type) {
        int n = 0;
        // Passing true includes inactive windows, so one that was requested but is not shown yet
        // is counted too.
        for (MXRWindow* w : engine::Object::FindObjectsOfType<MXRWindow>(true)) n += w->gameObject().name() == type;
        return n;
    }
    static void Fader() {
        engine::GameObject* made = engine::Templates::Instantiate(ScreenFaderV2::kTemplatePath);
        engine::DontDestroyOnLoad(made);
    }
    // Leagues unlocked (or never) by the economy; the player's own profile and
    // club arrive as a leagues reply brings them.
    static LeaguesManager& Leagues(bool available, bool club, bool joinedBefore) {
        auto& leagues = engine::GameObject::Create("Leagues")->AddComponent<LeaguesManager>();
        App::getGameEcon()->leaguesUnlockLevel = available ? 0 : -1;
        if (club) {
            // The club is made known under id 42 before the reply below names that id, so the
            // profile's guild_id refers to a guild the store already holds.
            auto guild = std::make_shared<Guild>();
            guild->ServerId = 42;
            leagues.DAO()->AddOrMergeKnownGuild(guild);
        }
        // A guild_id of -1 means no club, and a first_club_joined_at of 0 means that none was ever
        // joined. The two are set separately, so a player who had a club once but has none now can
        // be built as well.
        leagues.DAO()->DataFilter(engine::Json{
            {"myself",
             {{"id", 7}, {"guild_id", club ? 42 : -1}, {"first_club_joined_at", joinedBefore ? 1700000000 : 0}}}});
        return leagues;
    }
};

// Names are matched by the fragments they contain, and the order of the checks decides when
// several fit: "MiniLaunch" holds both "Mini" and "Launch" and comes out as Lobby. A name that
// fits nothing, the empty one included, falls back to Minigame, so an unknown scene never raises
// an error here.
TEST_F(TitleScenesTest, SceneKindFromName) {
    ZBLMetaGameBehavior quiz;
    const struct {
        const char* name;
        SceneType type;
    } cases[] = {
        {"GameStoreScene_Neon", SceneType::Store},
        {"LeagueStore", SceneType::Store},  // "Store" is tested first
        {"Bootstrap", SceneType::Bootstrap},
        {"LaunchScene", SceneType::Lobby},
        {"LaunchScene_Flat", SceneType::Lobby},
        {"MiniLaunch", SceneType::Lobby},
        {"Minigame_Neon", SceneType::Minigame},
        {"minigame_framework", SceneType::Minigame},  // neither "Mini" nor "Game": unmatched
        {"Game_Flat", SceneType::Game},
        {"Leagues", SceneType::Leagues},
        {"TheLibraryScene", SceneType::Library},
        {"CategoryPacksScene", SceneType::CategoryPacks},
        {"GLFPetsScene", SceneType::Pets},
        {"ThornwildScene", SceneType::ThornwildEvent},
        {"Special", SceneType::Minigame},
        {"", SceneType::Minigame},
        {"launchscene", SceneType::Minigame},  // case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(quiz.GetSceneTypeFromSceneName(c.name), c.type) << c.name;

    // The way back is not an exact inverse. SceneType::Special gives the name "Special", yet that
    // name reads as Minigame in the table above, so a kind must not be expected to survive the
    // round trip.
    const struct {
        SceneType type;
        const char* name;
    } names[] = {{SceneType::Lobby, "LaunchScene"},       {SceneType::Game, "Game"},
                 {SceneType::Minigame, "minigame_framework"}, {SceneType::Leagues, "Leagues"},
                 {SceneType::Store, "GameStoreScene"},     {SceneType::Library, "TheLibraryScene"},
                 {SceneType::CategoryPacks, "CategoryPacksScene"}, {SceneType::Pets, "GLFPetsScene"},
                 {SceneType::ThornwildEvent, "ThornwildScene"}, {SceneType::Special, "Special"},
                 {SceneType::Bootstrap, "Bootstrap"},      {SceneType::GameMode02, "GameMode02"},
                 {SceneType::RaidAttack, "RaidAttack"}};
    for (const auto& n : names) EXPECT_EQ(quiz.GetSceneNameFromSceneType(n.type), n.name);
}

TEST_F(TitleScenesTest, ActiveKindFollowsTheLoadedScene) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    // These two are never made the app's current behaviour, yet they must agree with the quiz one:
    // the kind comes from the loaded scene and not from the title that is running.
    OMBMetaGameBehavior phrase;
    CVNMetaGameBehavior answers;
    const struct {
        const char* scene;
        SceneType type;
    } cases[] = {{"LaunchScene", SceneType::Lobby}, {"Game", SceneType::Game}, {"Leagues", SceneType::Leagues}};
    for (const auto& c : cases) {
        Load(c.scene);
        EXPECT_EQ(quiz->getActiveSceneType(), c.type) << c.scene;
        EXPECT_EQ(phrase.getActiveSceneType(), c.type) << c.scene;
        EXPECT_EQ(answers.getActiveSceneType(), c.type) << c.scene;
    }
}

TEST_F(TitleScenesTest, LoadSceneFadesForEveryKindButMinigame) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    // This is the one test that sets up a fader. In the others a load started by a behaviour is
    // complete within a few steps.
    Fader();
    Step(2);
    const SceneType kinds[] = {SceneType::Lobby, SceneType::Game, SceneType::Leagues, SceneType::Store,
                               SceneType::Minigame};
    for (SceneType kind : kinds) {
        SCOPED_TRACE(std::string(SceneTypeName(kind)));
        // One second lets the fade of the kind before run out. The assertion after it makes sure
        // that a loading flag seen after LoadScene belongs to this load and not to the last one.
        RunFor(1.0);
        ASSERT_FALSE(CUtils::IsLoadingScene());
        quiz->LoadScene(kind, false);
        // The scene loaded here is "Minigame", while GetSceneNameFromSceneType gives
        // "minigame_framework" for the same kind. SetUp registers both names, so the check can
        // tell which of them LoadScene uses.
        if (kind == SceneType::Minigame) {
            EXPECT_FALSE(CUtils::IsLoadingScene());
            Step(2);
            EXPECT_EQ(ActiveScene(), "Minigame") << "the kind's own name, at once";
        } else {
            EXPECT_TRUE(CUtils::IsLoadingScene());
        }
    }
}

// Before any load the store screen closes and the leagues scene is left.
TEST_F(TitleScenesTest, LoadSceneClosesStoreAndLeavesLeagues) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    quiz->LoadScene(SceneType::Lobby, false);
    Step(2);
    // An additive load leaves the lobby in place beside the leagues scene, so there are two loaded
    // scenes and the leagues one has to be unloaded by itself.
    SceneManager::LoadScene("Leagues", engine::LoadSceneMode::Additive);
    Step();
    ASSERT_NE(SceneManager::GetSceneByName("Leagues"), nullptr);
    engine::GameObject::Create("Store")->AddComponent<GameStoreUI>();
    std::vector<std::pair<bool, bool>> closes;
    GameStoreManager::Instance()->currentStoreCloseCallback = [&](bool purchased, bool forced) {
        closes.push_back({purchased, forced});
    };
    engine::GameObject::Create("LeaguesUI")->AddComponent<LeaguesUIManager>();
    quiz->LoadScene(SceneType::Game, true);
    // The pair reads purchased, then forced. It is checked before any step, so the store has to
    // close inside the call; the unloading and the new scene follow in the steps after it.
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, true}})) << "forced, nothing bought";
    Step();
    EXPECT_EQ(SceneManager::GetSceneByName("Leagues"), nullptr) << "the leagues scene is unloaded first";
    Step(2);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(TitleScenesTest, PopupsAllowedPerTitleAndScene) {
    auto& controller = engine::GameObject::Create("Quiz")->AddComponent<ZBLMainController>();
    const struct {
        const char* name;
        std::function<void()> arrange;
        // Lobby, Game, Leagues, Store
        bool zbl[4], base[4], omb[4];
    } cases[] = {
        {"no quiz", [&] { controller.currentGame.reset(); }, {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"quiz before its chest",
         [&] {
             // The rows build on each other: this quiz stays in the controller for all later rows,
             // and the chest row only sets a flag on it. Moved above this row, the chest row would
             // dereference the null left by the first one.
             controller.currentGame = std::make_shared<ZBLQuizProgress>();
         },
         {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"chest collected", [&] { controller.currentGame->hasCollectedChest = true; }, {1, 1, 1, 1}, {1, 1, 0, 0},
         {1, 1, 0, 0}},
        {"phrase of the day", [&] { OMBGameplayController::currentGameplayMode = OMBGameplayMode::qotd; },
         {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 0}},
        {"promo categories",
         [&] { OMBGameplayController::currentGameplayMode = OMBGameplayMode::promoCategories; }, {1, 1, 1, 1},
         {1, 1, 0, 0}, {1, 0, 0, 0}},
    };
    const SceneType kinds[4] = {SceneType::Lobby, SceneType::Game, SceneType::Leagues, SceneType::Store};
    ZBLMetaGameBehavior quiz;
    HVSMetaGameBehavior religious;
    CVNMetaGameBehavior answers;
    OMBMetaGameBehavior phrase;
    for (const auto& c : cases) {
        c.arrange();
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::string(SceneTypeName(kinds[k])));
            // The quiz and HVS behaviours share one rule: a current game with its chest not
            // collected blocks popups everywhere but in the lobby. For the answers title only the
            // scene counts, and the phrase title also closes the Game scene in its daily and promo
            // modes. In the second row that gives 1, 0, 0, 0 for the first two and 1, 1, 0, 0 for
            // the others.
            EXPECT_EQ(quiz.ArePopupsAllowedForSceneType(kinds[k]), c.zbl[k]);
            EXPECT_EQ(religious.ArePopupsAllowedForSceneType(kinds[k]), c.zbl[k]);
            EXPECT_EQ(answers.ArePopupsAllowedForSceneType(kinds[k]), c.base[k]);
            EXPECT_EQ(phrase.ArePopupsAllowedForSceneType(kinds[k]), c.omb[k]);
        }
    }
}

TEST_F(TitleScenesTest, HomeInTheLobbyQuitsInEveryTitle) {
    // Title 0 has no case of its own in the switch and takes the default branch, which tests the
    // base behaviour.
    const int titles[] = {0, 17, 24, 25, 26, 19, 23};
    for (int title : titles) {
        SCOPED_TRACE(title);
        // Quitting is the very state under test, so each title needs a new engine; the assertion
        // before OnClickHome confirms that the quit of the title before is gone. The restart also
        // means that the player, the scene and the window queues have to be set up again.
        StopEngine();
        StartEngine(std::string());
        RegisterGame();
        App::player = std::make_shared<Player>();
        SceneManager::RegisterScene("LaunchScene", [](engine::Scene&) {});
        WindowQueues();
        std::shared_ptr<MetaGameBehavior> meta;
        switch (title) {
            case 17: meta = Run<ZBLMetaGameBehavior>(17); break;
            case 24: meta = Run<WDMMetaGameBehavior>(24); break;
            case 25: meta = Run<HVSMetaGameBehavior>(25); break;
            case 26: meta = Run<BKVMetaGameBehavior>(26); break;
            case 19: meta = Run<OMBMetaGameBehavior>(19); break;
            case 23: meta = Run<CVNMetaGameBehavior>(23); break;
            default: {
                // The base cannot tell its scene; a title that answers Lobby stands in.
                struct LobbyBase : MetaGameBehavior {
                    SceneType getActiveSceneType() const override { return SceneType::Lobby; }
                };
                meta = std::make_shared<LobbyBase>();
                App::getBehavior()->metaGameBehavior = meta;
            }
        }
        Load("LaunchScene");
        ASSERT_FALSE(App::IsQuitting());
        meta->OnClickHome();
        EXPECT_TRUE(App::IsQuitting());
        App::player.reset();
    }
}

TEST_F(TitleScenesTest, QuizHomeDuringAChallengeAsksFirst) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    Load("Game");
    auto& controller = engine::GameObject::Create("Quiz")->AddComponent<ZBLMainController>();
    engine::DontDestroyOnLoad(&controller.gameObject());
    controller.currentGame = std::make_shared<ZBLQuizProgress>();
    controller.playingChallenge = true;
    // Starts as false so that the true read after OnClickHome must come from that call. It is not
    // reset between the passes, so the first pass is the one that proves it.
    ZBLPiggyBankButton::CanShowPiggyBankButton = false;

    // The index is both the pass and the button to press: 0 is HOME, 1 is CANCEL. HOME goes first
    // and raises abortedChallenges to 1; the CANCEL pass must then leave it at 1, which is why
    // both passes expect the same count.
    for (int answer = 0; answer < 2; ++answer) {
        SCOPED_TRACE(answer == 0 ? "HOME" : "CANCEL");
        // Set again in each pass, so that CANCEL is pressed during a challenge too, whatever HOME
        // did to the flag.
        controller.playingChallenge = true;
        quiz->OnClickHome();
        EXPECT_TRUE(ZBLPiggyBankButton::CanShowPiggyBankButton);
        // Windows go through the queue and become active some time after the request, so
        // ShownWindow is asked only after half a second.
        RunFor(0.5);
        EXPECT_EQ(ActiveScene(), "Game") << "nothing leaves before the answer";
        auto* popup = dynamic_cast<KVMessagePopup*>(ShownWindow("KVMessagePopup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text(), "Are You Sure?");
        EXPECT_EQ(popup->message->text(), "Returning home will abandon the challenge.");
        EXPECT_EQ(popup->response_buttons_text[0]->text(), "HOME");
        EXPECT_EQ(popup->response_buttons_text[1]->text(), "CANCEL");
        // With the close button hidden, the popup offers no way past the question except its two
        // answers.
        EXPECT_FALSE(popup->close_button->gameObject().activeSelf());
        popup->response_buttons[answer]->Press();
        RunFor(0.5);
        EXPECT_EQ(ShownWindow("KVMessagePopup"), nullptr) << "the answer closes the popup";
        EXPECT_EQ(controller.abortedChallenges, 1) << "only HOME abandons the challenge";
        // Cancelling brings up the question-complete window, and HOME does not. The count includes
        // inactive windows, so it would also catch one that was merely queued.
        EXPECT_EQ(Windows("ZBLQuestionComplete"), answer == 0 ? 0 : 1);
    }
    // An abandoned challenge is not counted as an aborted quiz as well; the two counters stay
    // apart.
    EXPECT_EQ(controller.abortedQuizzes, 0);
}

TEST_F(TitleScenesTest, QuizHomeWithoutAChallengeAbortsTheQuizAndGoesHome) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    Load("Game");
    auto& controller = engine::GameObject::Create("Quiz")->AddComponent<ZBLMainController>();
    // playingChallenge keeps its default here, so no question is asked: the quiz is aborted inside
    // the call, before any step, and the lobby follows.
    controller.currentGame = std::make_shared<ZBLQuizProgress>();
    quiz->OnClickHome();
    EXPECT_EQ(controller.abortedQuizzes, 1);
    Step(2);
    EXPECT_EQ(ActiveScene(), "LaunchScene");
    // The same button quits the app when pressed in the lobby, so this makes sure that leaving a
    // game only changes the scene.
    EXPECT_FALSE(App::IsQuitting());
}

TEST_F(TitleScenesTest, PhraseHomeSavesTheLevelBeforeTheLobbyLoads) {
    auto phrase = Run<OMBMetaGameBehavior>(19);
    Load("Game");
    auto& controller = engine::GameObject::Create("Phrase")->AddComponent<OMBGameplayController>();
    std::vector<int> savedLevels;
    controller.OnLevelSaved.Add([&](const std::shared_ptr<OMBGameplayState>& game) {
        if (game) savedLevels.push_back(game->trackingLevel);
    });
    engine::GameObject* player = engine::GameObject::Create("Music");
    // The fade runs on after the lobby has loaded, so the music object must outlive the game
    // scene; otherwise `source` would refer to a destroyed component at the volume check.
    engine::DontDestroyOnLoad(player);
    auto& source = player->AddComponent<engine::AudioSource>();
    auto& music = player->AddComponent<KVMusicController>();
    music.source = &source;
    source.SetVolume(1);
    // The controller has to start before its game is replaced below, since its own start would
    // overwrite the level put in play.
    Step(1);
    // The level the controller started (this scene has no phrases) is replaced by one in play.
    controller.currentGame = std::make_shared<OMBGameplayState>();
    controller.currentGame->trackingLevel = 37;
    phrase->OnClickHome();
    // The list holds 37 exactly once and is read before any step, so the save happens inside the
    // call and no other level was saved since the handler was added.
    EXPECT_EQ(savedLevels, std::vector<int>{37});
    OMBGameplayState saved;
    // The event alone would not prove that anything was written, so the stored text is read back
    // and parsed into a second state.
    ASSERT_TRUE(OMBGameplayState::Deserialize(CPlayerPrefs::GetString("OMBGPSen"), saved)) << "the level is in the store";
    EXPECT_EQ(saved.trackingLevel, 37);
    EXPECT_EQ(ActiveScene(), "Game") << "the lobby loads afterwards";
    Step(2);
    EXPECT_EQ(ActiveScene(), "LaunchScene");
    // Waits out the whole fade with 0.2 seconds to spare, and then asks for nearly silent instead
    // of exactly zero.
    RunFor(KVMusicController::kFadeDuration + 0.2);
    EXPECT_LT(source.volume(), 0.05f) << "the music faded out";
}

TEST_F(TitleScenesTest, GuessTheAnswersHomeEndsTheRoundAsAbandoned) {
    auto answers = Run<CVNMetaGameBehavior>(23);
    Load("Game");
    auto& controller = engine::GameObject::Create("Answers")->AddComponent<CVNGameplayController>();
    // playRound writes to this controller again after the lobby and the leagues scene have loaded,
    // so it must not go with the game scene.
    engine::DontDestroyOnLoad(&controller.gameObject());
    // A round in play, as the controller's level start makes it.
    auto playRound = [&controller] {
        // Each call installs a new game with a new round, so a round that was already ended cannot
        // affect the next part of the test.
        controller.currentGame = std::make_shared<CVNGameplayState>();
        auto round = std::make_shared<CVNPhaseState>();
        round->levelData.id = "q1";
        round->levelData.answers.resize(2);
        controller.currentGame->currentPhase = round;
    };
    playRound();
    App::player->SetLevel(6);
    App::player->SetLevelProgress(4);
    ZBLPiggyBankButton::CanShowPiggyBankButton = false;
    answers->OnClickHome();
    // The second press comes before any step, while the game scene is still active. The first has
    // already ended the round, so progress goes from 4 to 5 and not to 6.
    answers->OnClickHome();
    EXPECT_EQ(App::player->level_progress(), 5) << "the round left consumes its question, once";
    EXPECT_EQ(App::player->level(), 6) << "a level left is no level completed";
    EXPECT_TRUE(ZBLPiggyBankButton::CanShowPiggyBankButton);
    Step(2);
    EXPECT_EQ(ActiveScene(), "LaunchScene");

    // Outside the game scene it is the base rule: back to the lobby from elsewhere.
    Load("Leagues");
    playRound();
    answers->OnClickHome();
    Step(2);
    EXPECT_EQ(ActiveScene(), "LaunchScene");
    // A round was in play again, but home was pressed in the leagues scene, so it consumed no
    // question and progress is still 5.
    EXPECT_EQ(App::player->level_progress(), 5);
}

TEST_F(TitleScenesTest, LeaguesEntryRecordsTheAccessPointAndQueuesTheBenefitsWithoutAClub) {
    const struct {
        const char* scene;
        bool club;
        AmplitudePluginHelper::FeatureAccessPoints point;
    } cases[] = {
        {"LaunchScene", false, AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button},
        {"Game", false, AmplitudePluginHelper::FeatureAccessPoints::leagues_gameplay_leagues_button},
        {"LaunchScene", true, AmplitudePluginHelper::FeatureAccessPoints::leagues_lobby_theleague_button},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.club ? " with a club" : ""));
        StopEngine();
        StartEngine(std::string());
        RegisterGame();
        // The restart discards the scenes SetUp registered, so the two that this table loads are
        // registered again.
        for (const char* name : {"LaunchScene", "Game"}) SceneManager::RegisterScene(name, [](engine::Scene&) {});
        SceneDictator::Instance();
        WindowQueues();
        auto quiz = Run<ZBLMetaGameBehavior>(17);
        Load(c.scene);
        Leagues(true, c.club, false);
        engine::GameObject* loading = quiz->OnLeaguesEntryButtonClicked();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->name(), "KVLeaguesLoadingPopup");
        // The access point depends on the scene alone: both lobby rows expect the same one, with a
        // club and without.
        EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint, c.point);
        // Without a club the click leaves one action in this static list, for the leagues screen
        // to run once it exists. A member needs no benefits window, so nothing is queued for one.
        ASSERT_EQ(LeaguesUIManager::DoOnStart.size(), c.club ? 0u : 1u);
        // Starting the screen empties the list, and by then the queued action has created the
        // benefits window. Nothing else in the test would run it.
        engine::GameObject::Create("LeaguesScreen")->AddComponent<LeaguesUIManager>();
        Step(2);
        EXPECT_TRUE(LeaguesUIManager::DoOnStart.empty());
        EXPECT_EQ(Windows("KVLeaguesBenefitsWindow"), c.club ? 0 : 1);
    }
    // The base opens the benefits window itself.
    MetaGameBehavior base;
    engine::GameObject* benefits = base.OnLeaguesEntryButtonClicked();
    ASSERT_NE(benefits, nullptr);
    EXPECT_EQ(benefits->name(), "KVLeaguesBenefitsWindow");
}

// The answers title as it would run with its leagues switch on.
class LeaguesAnswers : public CVNMetaGameBehavior {
public:
    // With the title's own answer the window stays away even when every other condition holds, as
    // the last row of the next test shows, so the other rows need this override.
    bool supportsLeagues() const override { return true; }
};

TEST_F(TitleScenesTest, BenefitsWindowOncePerRunOnTheWayToTheLobby) {
    // The first row meets every condition and each later one breaks exactly one of them, so a
    // failing row names the condition that was not respected.
    const struct {
        const char* name;
        bool leaguesSwitch, available, club, joinedBefore;
        SceneType type;
        bool shown;
    } cases[] = {
        {"due", true, true, false, false, SceneType::Lobby, true},
        {"not the lobby", true, true, false, false, SceneType::Game, false},
        {"leagues unavailable", true, false, false, false, SceneType::Lobby, false},
        {"has a club", true, true, true, false, SceneType::Lobby, false},
        {"joined a club before", true, true, false, true, SceneType::Lobby, false},
        {"the title's leagues switch off", false, true, false, false, SceneType::Lobby, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shown flag is static. The first row sets it and the second expects it to be false,
        // so each row needs a newly started run.
        StopEngine();
        StartEngine(std::string());
        RegisterGame();
        WindowQueues();
        std::shared_ptr<CVNMetaGameBehavior> answers;
        if (c.leaguesSwitch)
            answers = Run<LeaguesAnswers>(23);
        else
            answers = Run<CVNMetaGameBehavior>(23);
        Leagues(c.available, c.club, c.joinedBefore);
        EXPECT_EQ(answers->ShowAdditionalSceneChangePopups(c.type), c.shown);
        EXPECT_EQ(CVNMetaGameBehavior::hasShownBenefitsWindowThisSession, c.shown);
        // In the first row the flag set by the call above turns this one down; in the others the
        // broken condition still does.
        EXPECT_FALSE(answers->ShowAdditionalSceneChangePopups(c.type)) << "once per run";
        EXPECT_EQ(Windows("KVLeaguesBenefitsWindow"), c.shown ? 1 : 0);
    }
    // The phrase game checks its daily phrase first (at 10:00 that plans the
    // day's reminder) and keeps its own flag.
    auto phrase = Run<OMBMetaGameBehavior>(19);
    // Whether the reminder is planned depends on the time of day, so the clock is fixed. The hour
    // is added in local time and then converted to UTC for the clock.
    engine::WallClock::SetFixed(DateTimeCheat::Today().AddHours(10).ToUniversalTime());
    auto& daily = engine::GameObject::Create("Daily")->AddComponent<OMBPhraseOfTheDayController>();
    ASSERT_NE(daily.Status, nullptr);
    // MinValue means that no reminder has been planned yet. The popup call below must move it to
    // today even though it returns false, which shows that the daily check runs before the leagues
    // conditions are decided.
    EXPECT_EQ(daily.Status->LastLPNSetupTime, engine::DateTime::MinValue);
    EXPECT_FALSE(OMBMetaGameBehavior::hasShownBenefitsWindowThisSession);
    EXPECT_FALSE(phrase->ShowAdditionalSceneChangePopups(SceneType::Lobby));  // this run's leagues are unavailable
    EXPECT_EQ(daily.Status->LastLPNSetupTime, DateTimeCheat::Today());
    // The fixed time is static state, so it is lifted again before other code reads the clock.
    engine::WallClock::Reset();
    EXPECT_FALSE(ZBLMetaGameBehavior().ShowAdditionalSceneChangePopups(SceneType::Lobby));
}

TEST_F(TitleScenesTest, MoreCategoriesOnceAtItsLevelInTheQuizScene) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    // Sets the level here instead of relying on the economy's own value, so that the levels 3 and
    // 4 used below lie just under it and exactly on it.
    App::GetGameSpecificEcon<ZBLEcon>()->moreCategoriesShowLevel = 4;
    Load("LaunchScene");
    // The level already qualifies, so the scene is the only thing that can hold the popup back
    // here.
    App::Player()->SetLevel(4);
    EXPECT_FALSE(quiz->ShowGameSpecificPopup()) << "only in the quiz scene";
    Load("Game");
    App::Player()->SetLevel(3);
    EXPECT_FALSE(quiz->ShowGameSpecificPopup());
    App::Player()->SetLevel(4);
    // Scene and level are both right at this point, so these two refuse because they do not have
    // the rule at all. They are asked before the quiz behaviour, whose popup records itself as
    // shown.
    EXPECT_FALSE(HVSMetaGameBehavior().ShowGameSpecificPopup());
    EXPECT_FALSE(MetaGameBehavior().ShowGameSpecificPopup());
    EXPECT_TRUE(quiz->ShowGameSpecificPopup());
    EXPECT_FALSE(CPlayerPrefs::GetBool("moreCatShown")) << "the rule itself does not record it";
    RunFor(0.5);
    ASSERT_NE(ShownWindow("ZBLMoreCategoriesPopup"), nullptr);
    EXPECT_TRUE(CPlayerPrefs::GetBool("moreCatShown")) << "the popup records it when it opens";
    // The popup is closed first, so that the last refusal comes from the stored flag and not from
    // a window that is still open.
    MXRWindow::CloseWindow(&ShownWindow("ZBLMoreCategoriesPopup")->gameObject());
    RunFor(0.5);
    EXPECT_FALSE(quiz->ShowGameSpecificPopup());
}

TEST_F(TitleScenesTest, JoinButtonAndLevelAward) {
    MetaGameBehavior base;
    ZBLMetaGameBehavior quiz;
    OMBMetaGameBehavior phrase;
    Guild other;
    // This 7 is a club id and has nothing to do with the 7 that Leagues() gives the player's own
    // profile.
    other.ServerId = 7;
    Guild same;
    same.ServerId = 42;
    // There is no leagues manager yet, and without one the quiz behaviour shows the button just as
    // the base does.
    EXPECT_TRUE(base.CanShowLeaguesJoinLeagueButton(&other));
    EXPECT_TRUE(quiz.CanShowLeaguesJoinLeagueButton(&other));
    // From here the player belongs to club 42. The base hides the button for that club only, while
    // the quiz and phrase behaviours hide it for club 7 too, so a member cannot join another club
    // from there.
    Leagues(true, true, true);
    EXPECT_TRUE(base.CanShowLeaguesJoinLeagueButton(&other));
    EXPECT_FALSE(base.CanShowLeaguesJoinLeagueButton(&same));
    EXPECT_FALSE(quiz.CanShowLeaguesJoinLeagueButton(&other));
    EXPECT_FALSE(phrase.CanShowLeaguesJoinLeagueButton(&other));

    auto zbl = Run<ZBLMetaGameBehavior>(17);
    // Starting in the lobby makes the two outcomes distinct: the quiz behaviour leaves
    // "LaunchScene" active, and the base then moves on to "Game".
    Load("LaunchScene");
    zbl->OnLevelAwarded();
    Step(2);
    EXPECT_EQ(ActiveScene(), "LaunchScene") << "the quiz titles stay";
    base.OnLevelAwarded();
    Step(2);
    EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(TitleScenesTest, PauseMenuAndDailyBonusWindows) {
    auto quiz = Run<ZBLMetaGameBehavior>(17);
    engine::GameObject* menu = quiz->OpenPauseMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "KVFeatureMenu");
    quiz->ShowDailyBonusPopup(false);
    EXPECT_EQ(Windows("KVDailyBonusPopup"), 1);
    RunFor(0.5);
    // The menu was requested first and is the window shown. The daily bonus popup is only counted,
    // inactive or not, because it may still be waiting behind the menu.
    EXPECT_NE(ShownWindow("KVFeatureMenu"), nullptr);
}

}  // namespace
