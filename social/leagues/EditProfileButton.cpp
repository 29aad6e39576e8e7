/*
 * Puts a profile button on screen while a profile is of use and opens the profile editor on a tap.
 * Awake decides, through ProfileUnlocked, whether the object stays visible, and only then hooks up
 * the click that leads to the flyout. Register makes the type and its template known; the template
 * already sets the button reference that Awake would otherwise look up.
 */
#include "social/leagues/EditProfileButton.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/TournamentsManager.h"
#include "social/leagues/EditProfileFlyout.h"
#include "social/leagues/LeaguesTracker.h"
#include "ui/windows/WindowTypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

void EditProfileButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!ProfileUnlocked()) {
        // Returning before the listener is added leaves a hidden button without a click handler
        // from here.
        gameObject().SetActive(false);
        return;
    }
    if (!button) return;
    engine::Ref<EditProfileButton> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

bool EditProfileButton::ProfileUnlocked() {
    ::Player* player = App::Player();
    GameEcon* econ = App::getGameEcon();
    // A missing player or economy only rules out the level check; the two checks below can still
    // unlock the profile.
    if (player && econ && GameEcon::IsEnabledAndLevelMet(player->level(), econ->leaguesUnlockLevel)) return true;
    if (MetaGameBehavior::Current().supportsTournaments() && TournamentsManager::IsEnabled) return true;
    return LeaderboardEventHandler::instance != nullptr;
}

void EditProfileButton::OnButtonClicked() {
    using MXR::Social::Leagues::LeaguesTracker;
    // Stored before the flyout is shown, so tracking done while it opens already sees this entry
    // point.
    LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileLeaguesButton;
    MetaGameBehavior::Current().ShowUGUIFlyOut(WindowTypeName<MXR::Social::Leagues::EditProfileFlyout>(), false);
}

void EditProfileButton::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 180});
    auto& face = WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(0x8E44AD));
    auto& edit = root.AddComponent<EditProfileButton>();
    edit.button = &WidgetStyle::TintButton(root, face);
    auto* head = engine::GameObject::Create<engine::RectTransform>("Head", &root);
    WidgetStyle::Place(*head, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {70, 70});
    // The head spans 5 to 75 above the centre and the body -32 to 12, so they overlap by 7.
    // Neither takes raycasts, which leaves taps to the button on the root.
    WidgetStyle::ShapeImage(*head, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    auto* body = engine::GameObject::Create<engine::RectTransform>("Body", &root);
    WidgetStyle::Place(*body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {110, 44});
    WidgetStyle::PillImage(*body, engine::Color::white(), 44).SetRaycastTarget(false);
    auto* caption = engine::GameObject::Create<engine::RectTransform>("Caption", &root);
    WidgetStyle::Place(*caption, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 30}, {156, 40});
    WidgetStyle::Label(*caption, "Text", "PROFILE", 26);
}

void EditProfileButton::Register() {
    engine::TypeRegistry::Register<EditProfileButton>("EditProfileButton");
    engine::Templates::Register(kTemplatePath, &EditProfileButton::BuildTemplate);
}
