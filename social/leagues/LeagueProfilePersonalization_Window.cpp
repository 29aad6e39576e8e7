/*
 * Lets the player change the leagues profile's name or picture in one window with two modes, where
 * showing one mode hides the other. Each mode attaches its listeners the first time it is shown,
 * and the picture mode also builds its grid of buttons then. A confirmed choice is written
 * straight into the profile held by the leagues data controller, passed on by SaveChanges, and
 * then counted for tracking. The window closes after a choice whether or not anything changed.
 */
#include "social/leagues/LeagueProfilePersonalization_Window.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/Objectionable.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/Profile.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "social/leagues/SocialManager.h"

namespace MXR::Social::Leagues {

namespace {

// Gives a pointer into the controller's own profile, not a copy, so what callers write is what
// SaveChanges passes on. Null when there is no manager or no controller, which callers must test.
MXR::Social::Profile* Me() {
    if (!LeaguesManager::Instance()) return nullptr;
    LeaguesDataController* data = LeaguesManager::DAO();
    return data ? &data->MyProfile() : nullptr;
}

// True for an empty string too, since all_of holds over no characters. Only the space character
// counts, so a tab makes the text non-blank.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Every occurrence of `word`, in any case, out of `text`.
std::string WithoutWord(std::string text, const std::string& word) {
    // An empty word is found at position 0 every time and erasing it removes nothing, so without
    // this test the loop would not end.
    if (word.empty()) return text;
    // Searching again from the start catches matches that a removal creates: with the word "ab",
    // "xaABbY" becomes "xabY" and then "xY". The word must already be in lower case, because it is
    // compared with a lowered copy of the text.
    for (;;) {
        const std::string lower = engine::ToLowerInvariant(text);
        const auto at = lower.find(word);
        if (at == std::string::npos) return text;
        text.erase(at, word.size());
    }
}

void CountNameChange() {
    // The lifetime count needs a player, while the time of the change is recorded either way and
    // uses the server's clock rather than the device's.
    if (::Player* player = App::Player()) ++player->Properties().LifetimeProfileNameChanges;
    LeaguesTracker::SetLastNameChange(ServerHandler::ServerTime());
}

void CountPictureChange() {
    // Set ahead of the tracking call, so the entry point is in place when the change is reported.
    LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileLeaguesButton;
    LeaguesTracker::TrackAvatarChanged();
}

}  // namespace

void LeagueProfilePersonalization_Window::ShowNameWindow() {
    if (changeImageWindow) changeImageWindow->SetActive(false);
    if (changeNameWindow) changeNameWindow->SetActive(true);
    // The window may switch modes more than once. Without this flag each visit would add the
    // listeners again, and one click would run its handler several times.
    if (!nameWired_) {
        nameWired_ = true;
        engine::Ref<LeagueProfilePersonalization_Window> self(this);
        if (nameChangeInputField)
            nameChangeInputField->onValueChanged().AddListener([self](const std::string& text) {
                if (self) self->OnInputUpdated(text);
            });
        if (confirmNameButton)
            confirmNameButton->onClick().AddListener([self] {
                if (self) self->ConfirmNameChange();
            });
        if (nameCloseButton)
            nameCloseButton->onClick().AddListener([self] {
                if (self) self->Close();
            });
        if (randomNameButton)
            randomNameButton->onClick().AddListener([self] {
                if (self) self->RollRandomName();
            });
    }
    // Clearing without notifying skips the listener, so OnInputUpdated is called directly below.
    // That disables the confirm button and resets the random flag even if there is no input field.
    if (nameChangeInputField) nameChangeInputField->SetTextWithoutNotify("");
    OnInputUpdated("");
}

void LeagueProfilePersonalization_Window::OnInputUpdated(const std::string& text) {
    // Tests only for emptiness, so a name of spaces enables the button; ConfirmNameChange is where
    // blank names are turned away.
    if (confirmNameButton) confirmNameButton->SetInteractable(!text.empty());
    // Typing over a rolled name makes it the player's own text, which has to go through the word
    // check again.
    randomName = false;
}

void LeagueProfilePersonalization_Window::RollRandomName() {
    // The text change clears the flag; it is set after.
    if (nameChangeInputField) nameChangeInputField->SetText(SocialManager::GetRandomProfileName());
    randomName = true;
}

// Leaves the profile alone if the name is blank or unchanged after the word check. Entering three
// spaces, for instance, closes the window with nothing saved or counted.
void LeagueProfilePersonalization_Window::ConfirmNameChange() {
    MXR::Social::Profile* me = Me();
    std::string text = nameChangeInputField ? nameChangeInputField->text() : std::string();
    // Names rolled by the game skip the check. Typed names are checked in lower case, and the word
    // reported is cut out of the original text, so the remaining letters keep their case.
    if (!randomName && !Objectionable::Valid(engine::ToLowerInvariant(text)))
        text = WithoutWord(text, Objectionable::FoundObjectionable(engine::ToLowerInvariant(text)));
    // Runs after the word is cut out, because the removal can leave nothing but spaces or bring
    // back the current name.
    if (me && !Blank(text) && text != me->Name) {
        me->Name = text;
        SaveChanges();
        CountNameChange();
    }
    CloseWindow();
}

void LeagueProfilePersonalization_Window::ShowAvatarWindow() {
    if (changeNameWindow) changeNameWindow->SetActive(false);
    if (changeImageWindow) changeImageWindow->SetActive(true);
    // The grid is filled on the first visit only; a later visit shows the buttons already there
    // instead of adding a second set.
    if (avatarWired_) return;
    avatarWired_ = true;
    engine::Ref<LeagueProfilePersonalization_Window> self(this);
    if (avatarCloseButton)
        avatarCloseButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    ProfileAvatarManager* manager = ProfileAvatarManager::Instance();
    const auto pictures = manager ? manager->ProfileAvatarConfig() : nullptr;
    ::Player* player = App::Player();
    // Without a player the value is -1, which matches no picture, so the whole set is offered.
    // With five pictures and a current id of 2, the buttons are for 0, 1, 3 and 4.
    const int current = player ? player->Properties().profile_avatar_id : -1;
    const int count = pictures ? pictures->AvatarSpritesCount() : 0;
    for (int id = 0; id < count; ++id) {
        if (id == current) continue;
        // The button goes under the grid, or directly under the window if there is no grid. A
        // template that yields nothing skips that picture and the loop goes on.
        engine::GameObject* made = engine::Templates::Instantiate(
            avatarButtonTemplate, gridTransform ? gridTransform.get() : &transform());
        if (!made) continue;
        made->SetName("Avatar_" + std::to_string(id));
        auto* button = made->GetComponent<engine::Button>();
        if (!button) continue;
        // A button whose target graphic is missing or not an Image gets no sprite but is still
        // wired up below.
        if (auto* face = dynamic_cast<engine::Image*>(button->targetGraphic()))
            face->SetSprite(pictures->GetAvatarSpriteByID(id));
        // The id is captured by value, so each button keeps its own number after the loop variable
        // has moved on.
        button->onClick().AddListener([self, id] {
            if (self) self->OnAvatarClicked(id);
        });
    }
}

void LeagueProfilePersonalization_Window::OnAvatarClicked(int avatarId) {
    if (MXR::Social::Profile* me = Me()) {
        me->Portrait_ID.clear();
        if (avatarId != me->AvatarId) {
            me->AvatarId = avatarId;
            SaveChanges();
            CountPictureChange();
        }
    }
    CloseWindow();
}

// The overload for pictures named by a string. It leaves AvatarId untouched, and choosing the
// string already stored saves and counts nothing.
void LeagueProfilePersonalization_Window::OnAvatarClicked(const std::string& portraitId) {
    if (MXR::Social::Profile* me = Me(); me && portraitId != me->Portrait_ID) {
        me->Portrait_ID = portraitId;
        SaveChanges();
        CountPictureChange();
    }
    CloseWindow();
}

// The profile has already been edited in place through Me(), so there is nothing to pass in. As
// there, the manager is tested before DAO() is used.
void LeagueProfilePersonalization_Window::SaveChanges() {
    if (LeaguesManager::Instance())
        if (LeaguesDataController* data = LeaguesManager::DAO()) data->UpdateMyProfileInfo(true);
}

void LeagueProfilePersonalization_Window::Close() { CloseWindow(); }

void LeagueProfilePersonalization_Window::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& window = root.AddComponent<LeagueProfilePersonalization_Window>();
    Stretch(root);
    // Both modes need the same round button in the top right corner; only the object's name
    // differs.
    auto closeButton = [](engine::GameObject& panel, const char* name) -> engine::Button& {
        engine::GameObject& close = At(panel, name, {1, 1}, {-40, -40}, {110, 110});
        engine::Button& button = TintButton(close, ShapeImage(close, "shape/circle", Hex(0xE74C3C)));
        Label(close, "Label", "X", 52);
        return button;
    };

    // The name mode.
    engine::GameObject& nameMode = Child(root, "ChangeName");
    engine::GameObject& namePanel = PopupCard(nameMode, {900, 700}, {0, 0}, "YOUR NAME", Hex(0x6C5CE7), 600);
    window.nameCloseButton = &closeButton(namePanel, "NameClose");
    engine::GameObject& field = At(namePanel, "NameInput", {0.5f, 0.5f}, {0, 40}, {760, 100});
    auto& input = TextInput(field, 42, Hex(0xE4DEF7));
    window.nameChangeInputField = &input;
    engine::GameObject& random = At(namePanel, "RandomName", {0.5f, 0}, {-190, 120}, {320, 110});
    window.randomNameButton = &TintButton(random, PillImage(random, Hex(0x2E86DE), 110));
    Label(random, "Label", "RANDOM", 40);
    engine::GameObject& confirm = At(namePanel, "ConfirmName", {0.5f, 0}, {190, 120}, {320, 110});
    window.confirmNameButton = &TintButton(confirm, PillImage(confirm, Hex(0x3FB56B), 110));
    Label(confirm, "Label", "OK", 44);
    window.changeNameWindow = &nameMode;

    // The picture mode.
    engine::GameObject& imageMode = Child(root, "ChangeImage");
    engine::GameObject& imagePanel = PopupCard(imageMode, {980, 1300}, {0, 0}, "YOUR PICTURE", Hex(0x6C5CE7), 640);
    window.avatarCloseButton = &closeButton(imagePanel, "AvatarClose");
    engine::GameObject& grid = Child(imagePanel, "Grid");
    // The anchors span the whole panel, so the negative sizes are insets: a 980 by 1300 panel
    // leaves a grid of 900 by 1020.
    Place(grid, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-80, -280});
    auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({150, 150});
    cells.SetSpacing({24, 24});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Five cells of 150 with four gaps of 24 take 846, which fits the grid's width of 900.
    cells.SetConstraintCount(5);
    cells.SetChildAlignment(engine::TextAnchor::UpperCenter);
    window.gridTransform = grid.GetComponent<engine::RectTransform>();
    window.changeImageWindow = &imageMode;
    // Both modes start hidden, so nothing is visible until ShowNameWindow or ShowAvatarWindow
    // turns one on.
    nameMode.SetActive(false);
    imageMode.SetActive(false);
}

void LeagueProfilePersonalization_Window::Register() {
    engine::TypeRegistry::Register<LeagueProfilePersonalization_Window>("LeagueProfilePersonalization_Window");
    engine::Templates::Register(kTemplatePath, &LeagueProfilePersonalization_Window::BuildTemplate);
    // The picture button has a template of its own because ShowAvatarWindow makes one per picture.
    // Its 150 by 150 size matches the grid's cells, and its Image starts without a sprite, which
    // is set for each picture.
    engine::Templates::Register(kAvatarButtonTemplate, [](engine::GameObject& root) {
        using namespace WidgetStyle;
        Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
        TintButton(root, root.AddComponent<engine::Image>());
    });
}

}  // namespace MXR::Social::Leagues
