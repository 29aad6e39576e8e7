/*
 * Sets up the social features at start-up: RegisterSocial resets static state, then enters the
 * tournament, league, club, leaderboard and portrait collection classes in the engine's
 * registries. Classes reach the engine through TypeRegistry under a text name, through Templates
 * under a path with a builder function, or through their own static Register. Manager templates
 * are also handed to KVManagerLoader with the titles they belong to, as RegisterPortraitManagers
 * does for the two portrait collection managers. No manager is created directly here; the code
 * only hands over names, paths and builders.
 */
#include "social/RegisterSocial.h"

#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/KVLeaderboardWindow.h"

#include "social/leagues/LeaguesEconomy.h"
#include "engine/object/TypeRegistry.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMemberGridItem.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/competition/TournamentsPopup.h"
#include "social/competition/TournamentsProfileAvatarDisplayModifier.h"
#include "social/competition/TournamentsTierDisplay.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/ClubEdit_Window.h"
#include "social/leagues/ClubInfo_Window.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "social/leagues/KVLeaguesLoadingPopup.h"
#include "social/leagues/LeaguesInfoWindows.h"
#include "social/leagues/LeaguesMessageWindows.h"
#include "social/leagues/LeaguesWelcomeWindows.h"
#include "social/leagues/SeasonWindows.h"
#include "social/leagues/ClubLevelContribution_Window.h"
#include "social/leagues/KVClubMultiplierPopup.h"
#include "social/leagues/LeaguesUIClubWidgets.h"
#include "social/leagues/LeaguesUI_MyClubDetails.h"
#include "social/leagues/LeaguesUI_MyClubLevelDetails.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/GuildMemberControlsFlyout.h"
#include "social/leagues/LeagueProfilePersonalization_Window.h"
#include "social/leagues/LeaguesUIChatView.h"
#include "social/leagues/LeaguesUIClubRacerItem.h"
#include "social/leagues/LeaguesUIMemberGridItem.h"
#include "social/leagues/LeaguesUIMembersView.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "engine/resources/Templates.h"
#include "social/competition/KVPortraitDataController.h"
#include "core/app/KVManagerLoader.h"
#include "engine/object/GameObject.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "social/competition/PortraitCollectionRegister.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesScene.h"
#include "social/leagues/LeaguesTabsUI.h"
#include "social/leagues/LeaguesUICreateGuildView.h"
#include "social/leagues/LeaguesUIGuildAvatarSelect.h"
#include "social/leagues/LeaguesUIGuildDisplay.h"
#include "social/leagues/LeaguesUIGuildGridItem.h"
#include "social/leagues/LeaguesUIGuildListView.h"
#include "social/leagues/LeaguesUIGuildTierDisplay.h"

namespace {

// Each path is used twice, as the key of the template and as the entry given to KVManagerLoader.
// Sharing one constant keeps the two in step; a path changed in one place alone would leave the
// loader with a name that has no template registered here.
constexpr const char* kPortraitDataManager = "Managers/KVPortraitDataController";
constexpr const char* kPortraitEventManager = "Managers/OMBPortraitCollectionController";

// The portrait collections run beside the other managers in the titles whose
// awards feed them; the data controller comes first, so the event finds it.
void RegisterPortraitManagers() {
    // The economy is loaded inside the builder, not while registering, so the cost and the data
    // belong to the moment the manager is built. getEcon is filled in before the builder returns,
    // so whoever receives the built object finds it set.
    engine::Templates::Register(kPortraitDataManager, [](engine::GameObject& root) {
        root.AddComponent<KVPortraitDataController>().getEcon = PortraitCollectionEcon::Load();
    });
    engine::Templates::Register(kPortraitEventManager,
                                [](engine::GameObject& root) { root.AddComponent<OMBPortraitCollectionController>(); });
    // One list serves both managers, so a title gets either the pair or neither. Add a title here
    // rather than at one of the calls below, or the event manager could run without its data
    // controller.
    const std::vector<Kavelin::GameNames> titles{Kavelin::GameNames::Zorbalee, Kavelin::GameNames::Ombrisa,
                                                 Kavelin::GameNames::Wendmark};
    // Keep these two calls in this order: it is what puts the data controller ahead of the event
    // manager in the loader.
    KVManagerLoader::AddManagerTemplate(kPortraitDataManager, titles);
    KVManagerLoader::AddManagerTemplate(kPortraitEventManager, titles);
}

}  // namespace

// Statics are reset ahead of the matching Register call where both appear for a manager, as with
// TournamentsManager and LeaguesUIManager, so a second run would not carry old values into the new
// registration. Keep that order when adding a class.
void RegisterSocial() {
    MXR::Social::Leagues::LeaguesEconomy::ResetStatics();
    MXR::Social::Leagues::LeaguesManager::Register();
    MXR::Social::Leagues::LeaguesServerController::ResetStatics();
    MXR::Social::Leagues::LeaguesTracker::ResetStatics();
    // Puts LeagueInfoAlreadyUpdated back to false. The manager's type and template are registered
    // much further down, by its own Register.
    KVLeaderboardManager::ResetStatics();
    MXR::Social::Leagues::LeaguesUIManager::ResetStatics();
    TournamentsManager::ResetStatics();
    TournamentsManager::Register();
    TournamentsEconomy::ResetStatics();
    TournamentsPopup::Register();
    TournamentsV2ResultsPopup::Register();
    TournamentsMemberGridItem::Register();
    TournamentsMembersListView::ResetStatics();
    // The registry name is the bare class name as text. It is separate from the C++ identifier, so
    // renaming a class does not change it, and the two have to be kept equal by hand.
    engine::TypeRegistry::Register<TournamentsMembersListView>("TournamentsMembersListView");
    engine::TypeRegistry::Register<TournamentsTierDisplay>("TournamentsTierDisplay");
    engine::TypeRegistry::Register<TournamentsProfileAvatarDisplayModifier>("TournamentsProfileAvatarDisplayModifier");
    PortraitCollectionPorgressPopup::Register();
    RegisterPortraitScreens();
    engine::TypeRegistry::Register<TournamentsButton>("TournamentsButton");
    // The name leaves out the namespace, even though the type needs its full qualification here.
    // The same class also has a Register of its own, called in the block below; the two calls are
    // separate steps.
    engine::TypeRegistry::Register<MXR::Social::Leagues::LeaguesEntryButton>("LeaguesEntryButton");
    {
        using namespace MXR::Social::Leagues;
        // The using directive ends with this block, so league names can be short here without
        // becoming visible to the lines after it. Several classes appear twice, once through their
        // own Register and once in TypeRegistry; others, such as LeaguesTabsUI, have only the
        // TypeRegistry entry.
        LeaguesUIManager::Register();
        LeaguesEntryButton::Register();
        LeaguesUIGuildListView::Register();
        LeaguesUIGuildDisplay::Register();
        LeaguesUIGuildTierDisplay::Register();
        LeaguesUICreateGuildView::Register();
        engine::TypeRegistry::Register<LeaguesUIManager>("LeaguesUIManager");
        engine::TypeRegistry::Register<LeaguesTabsUI>("LeaguesTabsUI");
        engine::TypeRegistry::Register<LeaguesUIGuildListView>("LeaguesUIGuildListView");
        engine::TypeRegistry::Register<LeaguesUIGuildGridItem>("LeaguesUIGuildGridItem");
        engine::TypeRegistry::Register<LeaguesUIGuildDisplay>("LeaguesUIGuildDisplay");
        engine::TypeRegistry::Register<LeaguesUIGuildTierDisplay>("LeaguesUIGuildTierDisplay");
        engine::TypeRegistry::Register<LeaguesUIGuildAvatarSelect>("LeaguesUIGuildAvatarSelect");
        engine::TypeRegistry::Register<LeaguesUICreateGuildView>("LeaguesUICreateGuildView");
        LeaguesUIMembersView::Register();
        LeaguesUIChatView::Register();
        ClubInfo_Window::Register();
        ClubEdit_Window::Register();
        ClubLevelContribution_Window::Register();
        KVClubMultiplierPopup::Register();
        LeaguesUI_MyClubDetails::Register();
        LeaguesUI_MyClubLevelDetails::Register();
        RegisterClubWidgets();
        engine::TypeRegistry::Register<LeaguesUI_MyClubDetails>("LeaguesUI_MyClubDetails");
        engine::TypeRegistry::Register<LeaguesUI_MyClubLevelDetails>("LeaguesUI_MyClubLevelDetails");
        engine::TypeRegistry::Register<LeaguesUI_MyClubTabsNotifs>("LeaguesUI_MyClubTabsNotifs");
        EditProfileFlyout::Register();
        GuildMemberControlsFlyout::Register();
        LeagueProfilePersonalization_Window::Register();
        engine::TypeRegistry::Register<LeaguesUIMembersView>("LeaguesUIMembersView");
        engine::TypeRegistry::Register<LeaguesUIMemberGridItem>("LeaguesUIMemberGridItem");
        engine::TypeRegistry::Register<LeaguesUIChatView>("LeaguesUIChatView");
        engine::TypeRegistry::Register<LeaguesUIClubRacerItem>("LeaguesUIClubRacerItem");
        // This template is registered by hand from the class's public path and build function,
        // next to its type entry, because no Register of the class is called here.
        engine::Templates::Register(LeaguesUIClubRacerItem::kTemplatePath, &LeaguesUIClubRacerItem::BuildTemplate);
        RegisterLeaguesMessageWindows();
        RegisterLeaguesInfoWindows();
        RegisterLeaguesWelcomeWindows();
        RegisterSeasonWindows();
        RegisterLeaguesScene();
    }
    KVLeaguesBenefitsWindow::Register();
    KVLeaguesLoadingPopup::Register();
    AvatarSlotUGUI::Register();
    ProfileAvatarManager::Register();
    engine::TypeRegistry::Register<KVPortraitDataController>("KVPortraitDataController");
    // Comes before RegisterPortraitManagers, so the controller's statics are already reset when
    // its template is handed over.
    KVPortraitDataController::ResetStatics();
    KVLeaderboardPopup::Register();
    // This one call covers the type name, the template and the loader entry, so the manager has no
    // TypeRegistry line of its own in this function.
    KVLeaderboardManager::Register();
    KVLeaderboardWindow::Register();
    engine::TypeRegistry::Register<OMBPortraitCollectionController>("OMBPortraitCollectionController");
    // Both component types are in TypeRegistry by now, the second one just above.
    RegisterPortraitManagers();
    engine::TypeRegistry::Register<ZBLPortraitCollectionProgressbar>("ZBLPortraitCollectionProgressbar");
    engine::TypeRegistry::Register<TournamentLevelCompleteButton>("TournamentLevelCompleteButton");
    EditProfileButton::Register();
}
