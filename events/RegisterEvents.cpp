/*
 * Fills the engine's lookup tables for the events feature at start-up: event handler classes,
 * component types and templates, all found later by string. Calls run straight down in one
 * function. Statics left by an earlier engine in the same process are cleared near the top,
 * handler classes are put under the names the events controller uses, and the two manager objects
 * get a template plus an entry in the manager loader's list. Popups, buttons, list items and the
 * separate trivia events follow. Nothing here creates a manager or a popup; it only records how to
 * build them.
 */
#include "events/RegisterEvents.h"

#include "core/app/KVManagerLoader.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "events/framework/DebugBannerLog.h"
#include "events/framework/KVEventsListPopup.h"
#include "events/framework/EventButtonPanel.h"
#include "events/framework/EventListItem.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/EventPrefabsConfig.h"
#include "events/framework/EventTemplates.h"
#include "events/framework/KVEventButtonV2.h"
#include "events/framework/LeaderboardEventViews.h"
#include "events/framework/WildWeekendHandler.h"
#include "events/framework/WildWeekendPopup.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LocalGameEventExample.h"
#include "events/framework/LeaderboardUIMemberGridItem.h"
#include "framework/popups/PlaceholderWindow.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/UnlockableRVPButton.h"
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "events/trivia/ZBLBigQuizEvent.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLStarChampionshipEventHandler.h"
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "engine/object/TypeRegistry.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/framework/GameEventsManager.h"

// Declared by hand instead of through a header, so a definition with another name or other
// parameters shows up as a link error, not at compile time.
void RegisterDailyQuizShowScreens();

void RegisterEvents() {
    // The diagnostic log and its switch start cleared for every fresh engine.
    ZBLPromoCategoriesHandler::ResetStatics();
    // Reset goes before Register, for this class and the controller below. In the other order a
    // reset could wipe what registration had just stored in the class's statics.
    GameEventsManager::ResetStatics();
    GameEventsManager::Register();
    KavelinEventsController::ResetStatics();
    KavelinEventsController::Register();
    // The key is the controller's own constant, so the name it asks for and the name registered
    // here cannot drift apart. The handlers below with literal keys have no such tie: a changed
    // string still compiles.
    KVEventHandler::RegisterType<LeaderboardEventHandler>(KavelinEventsController::kLeaderboardClass);
    LeaderboardEventHandler::ResetStatics();
    KVEventHandler::RegisterType<WildWeekendHandler>("WildWeekendHandler");
    // A static pointer outlives the engine that set it. Without this line a second engine in the
    // same process would start with the address of a handler that belonged to the first.
    WildWeekendHandler::Instance = nullptr;
    WildWeekendPopup::Register();
    LeaderboardEventViews::Register();
    KVEventHandler::RegisterType<LocalGameEventExampleEventHandler>("LocalGameEventExampleEventHandler");
    // Throughout this function the registry string repeats the C++ class name exactly. Renaming a
    // class therefore means changing both, since the compiler does not compare them.
    engine::TypeRegistry::Register<LocalGameEventExampleFeature>("LocalGameEventExampleFeature");
    engine::TypeRegistry::Register<KavelinEventsController>("KavelinEventsController");
    engine::TypeRegistry::Register<DebugBannerLog>("DebugBannerLog");
    RegisterDailyQuizShowScreens();
    engine::TypeRegistry::Register<LeaderboardUIMemberGridItem>("LeaderboardUIMemberGridItem");

    // The lambda is a recipe, not a creation: it receives the root object and adds the component
    // when the template is built. The path must equal the one handed to the manager loader next,
    // because the string is all that links the two.
    engine::Templates::Register("Managers/KavelinEventsController",
                                [](engine::GameObject& root) { root.AddComponent<KavelinEventsController>(); });
    KVManagerLoader::AddManagerTemplate("Managers/KavelinEventsController");
    engine::Templates::Register(GameEventsManager::kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<GameEventsManager>(); });
    // Template and loader entry share one constant here, so the path is changed in a single place.
    KVManagerLoader::AddManagerTemplate(GameEventsManager::kTemplatePath);
    // After the controller's: the handler joins the controller when it starts.
    ZBLPromoCategoriesHandler::Register();
    ZBLRewardedVideoPrimerManager::Register();
    ZBLRewardVideoPrimerPopup::Register();
    UnlockableRVPButton::Register();

    KVFeatureMenu::Register();
    KVEventsListPopup::Register();
    EventButtonPanel::Register();
    engine::TypeRegistry::Register<EventPrefabsConfig>("EventPrefabsConfig");
    engine::TypeRegistry::Register<KVEventButtonV2>("KVEventButtonV2");
    engine::TypeRegistry::Register<KVEventButtonProgress>("KVEventButtonProgress");
    engine::TypeRegistry::Register<KVEventButtonV2_WordBingo>("KVEventButtonV2_WordBingo");
    engine::TypeRegistry::Register<KVEventButtonV2_WordHunt>("KVEventButtonV2_WordHunt");
    engine::TypeRegistry::Register<KVEventButton_CustomEventText>("KVEventButton_CustomEventText");
    engine::TypeRegistry::Register<EventListItem>("EventListItem");
    engine::TypeRegistry::Register<EventListItemContent>("EventListItemContent");
    engine::TypeRegistry::Register<EventListItemContentProgressbar>("EventListItemContentProgressbar");
    engine::TypeRegistry::Register<EventListItemContentWWW>("EventListItemContentWWW");
    engine::TypeRegistry::Register<EventListItemContentExtraChapterRewards>("EventListItemContentExtraChapterRewards");
    engine::TypeRegistry::Register<EventListItemContentLeaderboard>("EventListItemContentLeaderboard");
    engine::TypeRegistry::Register<EventListItemContentBigQuiz>("EventListItemContentBigQuiz");
    engine::TypeRegistry::Register<EventListItemContentCrazyCategories>("EventListItemContentCrazyCategories");
    engine::TypeRegistry::Register<EventListItemContentStarChampionship>("EventListItemContentStarChampionship");
    engine::TypeRegistry::Register<ZBLStarChampionshipProgressBar>("ZBLStarChampionshipProgressBar");
    engine::TypeRegistry::Register<EventListItemContentTriviaPursuit>("EventListItemContentTriviaPursuit");
    engine::TypeRegistry::Register<EventListItemContentSpecialCategories>("EventListItemContentSpecialCategories");
    YouBetchaEvent::Register();
    TriviaMastersEvent::Register();
    BigQuizEvent::Register();
    CrazyCategoriesEvent::Register();
    StarChampionshipEvent::Register();
    TriviaPursuitEvent::Register();
    EventTemplates::Register();
}
