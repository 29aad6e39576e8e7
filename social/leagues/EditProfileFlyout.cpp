/*
 * Builds the profile editor window and writes the player's picks straight into the live profile.
 * Start fills the grid with portraits first and avatars after them; a tapped choice calls a
 * handler of the flyout, which edits the profile and lets the choices redraw their marks from it.
 * The typed name is read only on closing. The handlers note in saveChanges that something needs
 * sending, and Close acts on it.
 */
#include "social/leagues/EditProfileFlyout.h"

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
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesTracker.h"
#include "social/leagues/Profile.h"
#include "social/leagues/ProfileAvatarManager.h"

namespace MXR::Social::Leagues {

namespace {

// Points at the profile held by the data controller, not at a copy, so edits are made in place. It
// is null while the manager or its data is absent, so callers fetch it anew and check it instead
// of keeping the pointer.
MXR::Social::Profile* Me() {
    if (!LeaguesManager::Instance()) return nullptr;
    LeaguesDataController* data = LeaguesManager::DAO();
    return data ? &data->MyProfile() : nullptr;
}

std::shared_ptr<MXR::Social::AvatarConfig> Pictures() {
    ProfileAvatarManager* manager = ProfileAvatarManager::Instance();
    return manager ? manager->ProfileAvatarConfig() : nullptr;
}

// Only the space character counts as blank. An empty text is blank too, because all_of holds for
// an empty range, so an untouched name field never replaces the name.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

// ---- a choice ----

void EditProfileAvatarSelectionItem::Wire(const std::string& id) {
    // Both Setup overloads come through here. Each call adds another click listener, so a second
    // Setup on one item would report every tap twice.
    gameObject().SetName("Avatar_" + id);
    if (!button) return;
    engine::Ref<EditProfileAvatarSelectionItem> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnAvatarClicked();
    });
}

void EditProfileAvatarSelectionItem::Setup(int avatarId) {
    Wire(std::to_string(avatarId));
    // An item gets only one of the two ids: an avatar keeps an empty portrait name, a portrait
    // keeps avatar id -1. Refresh relies on this.
    thisAvatarId = avatarId;
    if (auto pictures = Pictures(); pictures && avatarImage) avatarImage->SetSprite(pictures->GetAvatarSpriteByID(avatarId));
}

void EditProfileAvatarSelectionItem::Setup(const std::string& portraitId) {
    Wire(portraitId);
    myAvatarIdString = portraitId;
    if (auto pictures = Pictures(); pictures && avatarImage)
        avatarImage->SetSprite(pictures->GetPortraitSpriteByName(portraitId));
}

void EditProfileAvatarSelectionItem::Refresh() {
    const MXR::Social::Profile* me = Me();
    if (!me || !selectedAvatarIdentifier) return;
    // A portrait in the profile wins over the avatar id. With no portrait and AvatarId 3, the item
    // with id 3 is marked; with portrait "fox" and AvatarId 3, only the item named "fox" is, since
    // avatar items hold an empty name.
    const bool selected = me->Portrait_ID.empty() ? thisAvatarId == me->AvatarId : myAvatarIdString == me->Portrait_ID;
    selectedAvatarIdentifier->SetActive(selected);
}

void EditProfileAvatarSelectionItem::OnAvatarClicked() {
    // Calling an empty std::function throws, so an item without a handler ignores the tap.
    if (OnAvatarSelection) OnAvatarSelection(*this);
}

// ---- the editor ----

EditProfileAvatarSelectionItem* EditProfileFlyout::AddChoice() {
    // Without a grid the choice goes under the window's own transform. The result is null if the
    // template cannot be made or lacks the item component, so callers test it before Setup.
    engine::GameObject* made =
        engine::Templates::Instantiate(avatarButtonTemplate, gridTransform ? gridTransform.get() : &transform());
    auto* item = made ? made->GetComponent<EditProfileAvatarSelectionItem>() : nullptr;
    if (item) avatarSelectionItems.emplace_back(item);
    return item;
}

void EditProfileFlyout::Start() {
    // A second run would add the close listener and all choices again.
    if (built_) return;
    built_ = true;
    engine::Ref<EditProfileFlyout> self(this);
    if (button_close)
        button_close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    MXR::Social::Profile* me = Me();
    // Kept from the time of opening, because ConfirmNameChange returns to it when the typed name
    // is refused.
    originalName = me ? me->Name : std::string();
    if (nameChangeInputField) {
        // The field starts empty and shows the current name as its hint. Setting the text without
        // notification keeps change listeners quiet.
        nameChangeInputField->SetTextWithoutNotify("");
        if (auto* hint = dynamic_cast<engine::Text*>(nameChangeInputField->placeholder())) hint->SetText(originalName);
    }
    if (MetaGameBehavior::Current().supportsPortraitCollection())
        if (KVPortraitDataController* portraits = KVPortraitDataController::Instance())
            for (const std::string& name : portraits->GetAllUnlockedPortraits())
                if (EditProfileAvatarSelectionItem* item = AddChoice()) {
                    item->Setup(name);
                    // Portraits and avatars share one item type; the callback chosen here decides
                    // which profile field a tap writes.
                    item->OnAvatarSelection = [self](EditProfileAvatarSelectionItem& tapped) {
                        if (self) self->OnPortraitClicked(tapped);
                    };
                }
    const auto pictures = Pictures();
    const int count = pictures ? pictures->AvatarSpritesCount() : 0;
    // Avatar ids run from 0 to count - 1, so a count of 3 gives 0, 1 and 2. Without a picture
    // config the count is 0 and no avatars are added.
    for (int id = 0; id < count; ++id)
        if (EditProfileAvatarSelectionItem* item = AddChoice()) {
            item->Setup(id);
            item->OnAvatarSelection = [self](EditProfileAvatarSelectionItem& tapped) {
                if (self) self->OnAvatarClicked(tapped);
            };
        }
    // The template leaves the marks hidden, so this first pass is what shows the current choice.
    RefreshAvatars();
}

void EditProfileFlyout::RefreshAvatars() {
    for (auto& item : avatarSelectionItems)
        if (item) item->Refresh();
}

void EditProfileFlyout::OnAvatarClicked(EditProfileAvatarSelectionItem& item) {
    MXR::Social::Profile* me = Me();
    if (!me) return;
    // Tapping the avatar clears a portrait; that alone is no change to send.
    me->Portrait_ID.clear();
    // With AvatarId 3, a tap on avatar 5 stores 5 and sets saveChanges, while a tap on avatar 3
    // leaves the flag as it was.
    if (item.AvatarId() != me->AvatarId) {
        me->AvatarId = item.AvatarId();
        saveChanges = true;
        LeaguesTracker::TrackAvatarChanged();
    }
    // Needed even when the id stays the same, because clearing the portrait moves the mark to the
    // avatar.
    RefreshAvatars();
}

void EditProfileFlyout::OnPortraitClicked(EditProfileAvatarSelectionItem& item) {
    MXR::Social::Profile* me = Me();
    // Tapping the portrait already in use causes neither a save nor a tracking event. AvatarId is
    // not touched below, so it counts again once the portrait is cleared.
    if (!me || item.AvatarIDString() == me->Portrait_ID) return;
    me->Portrait_ID = item.AvatarIDString();
    saveChanges = true;
    LeaguesTracker::TrackAvatarChanged();
    RefreshAvatars();
}

void EditProfileFlyout::ConfirmNameChange() {
    MXR::Social::Profile* me = Me();
    if (!me || !nameChangeInputField) return;
    std::string text = nameChangeInputField->text();
    // The check sees lower-cased text, but the name is stored with its own case. A refused text
    // gives way to originalName, which ends at the next test if the profile still has that name.
    if (!Objectionable::Valid(engine::ToLowerInvariant(text))) {
        text = originalName;
        nameChangeInputField->SetTextWithoutNotify(originalName);
        if (auto* hint = dynamic_cast<engine::Text*>(nameChangeInputField->placeholder())) hint->SetText(originalName);
    }
    if (Blank(text) || text == me->Name) return;
    me->Name = text;
    saveChanges = true;
    // Reached only for a name that differs from the stored one, so blank or identical text moves
    // neither the counter nor the time of the last change.
    if (::Player* player = App::Player()) ++player->Properties().LifetimeProfileNameChanges;
    LeaguesTracker::SetLastNameChange(ServerHandler::ServerTime());
}

void EditProfileFlyout::SaveChanges() {
    if (LeaguesManager::Instance())
        if (LeaguesDataController* data = LeaguesManager::DAO()) data->UpdateMyProfileInfo(true);
}

void EditProfileFlyout::Close() {
    // Confirming the name can itself set saveChanges, so it has to come before the test. Clearing
    // the flag afterwards keeps a second Close from sending the same changes again.
    ConfirmNameChange();
    if (saveChanges) SaveChanges();
    saveChanges = false;
    CloseWindow();
}

// ---- templates ----

void EditProfileFlyout::BuildChoiceTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& item = root.AddComponent<EditProfileAvatarSelectionItem>();
    engine::GameObject& mark = Child(root, "Selected");
    // Stretched over the parent and 16 larger, the ring reaches 8 beyond each edge: 166 across on
    // a choice of 150.
    Place(mark, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {16, 16});
    ShapeImage(mark, "shape/ring", Hex(0x2ECC71)).SetRaycastTarget(false);
    mark.SetActive(false);
    item.selectedAvatarIdentifier = &mark;
    engine::GameObject& picture = Child(root, "Picture");
    Stretch(picture);
    item.avatarImage = &picture.AddComponent<engine::Image>();
    item.button = &TintButton(picture, *item.avatarImage);
}

void EditProfileFlyout::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    auto& flyout = root.AddComponent<EditProfileFlyout>();
    engine::GameObject& panel = PopupCard(root, {980, 1500}, {0, 0}, "EDIT PROFILE", Hex(0x6C5CE7), 700);
    engine::GameObject& close = At(panel, "EditProfileClose", {1, 1}, {-40, -40}, {110, 110});
    flyout.button_close = &TintButton(close, ShapeImage(close, "shape/circle", Hex(0xE74C3C)));
    Label(close, "Label", "X", 52);

    engine::GameObject& nameLabel = At(panel, "NameLabel", {0.5f, 1}, {0, -220}, {800, 60});
    Label(nameLabel, "Text", "NAME", 36, Hex(0x2B2168));
    engine::GameObject& field = At(panel, "NameInput", {0.5f, 1}, {0, -300}, {800, 100});
    // The placeholder shows the current name once the flyout opens.
    auto& input = TextInput(field, 42, Hex(0xE4DEF7), std::string());
    flyout.nameChangeInputField = &input;

    engine::GameObject& pictureLabel = At(panel, "PictureLabel", {0.5f, 1}, {0, -420}, {800, 60});
    Label(pictureLabel, "Text", "PICTURE", 36, Hex(0x2B2168));
    engine::GameObject& grid = Child(panel, "Grid");
    // The grid fills the card less 80 in width and 540 in height, so 900 by 960 on a card of 980
    // by 1500. Five cells of 150 with four gaps of 24 take 846, which fits the width.
    Place(grid, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -230}, {-80, -540});
    auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({150, 150});
    cells.SetSpacing({24, 24});
    cells.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    cells.SetConstraintCount(5);
    cells.SetChildAlignment(engine::TextAnchor::UpperCenter);
    flyout.gridTransform = grid.GetComponent<engine::RectTransform>();
}

void EditProfileFlyout::Register() {
    engine::TypeRegistry::Register<EditProfileFlyout>("EditProfileFlyout");
    engine::TypeRegistry::Register<EditProfileAvatarSelectionItem>("EditProfileAvatarSelectionItem");
    engine::Templates::Register(kTemplatePath, &EditProfileFlyout::BuildTemplate);
    // AddChoice instantiates this template by its path, so it must be registered before a flyout
    // starts.
    engine::Templates::Register(kChoiceTemplatePath, &EditProfileFlyout::BuildChoiceTemplate);
}

}  // namespace MXR::Social::Leagues
