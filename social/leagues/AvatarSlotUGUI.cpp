/*
 * Draws one profile's picture into a slot and, for a slot marked alwaysMe, keeps it in step with
 * the player's own profile. Such a slot observes the profile notification while it is enabled;
 * both enabling and the notification lead through SetupMe to Setup, which other owners can call
 * directly with a profile. Setup picks the sprite through the avatar manager's configuration and
 * then lets the manager add its decorations. Register has to run before the template or the
 * notification handler can be used.
 */
#include "social/leagues/AvatarSlotUGUI.h"

#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"
#include "social/leagues/ProfileAvatarManager.h"

namespace {
const char* MyProfileUpdate() {
    return MXR::Social::Leagues::LeaguesNotifyName(MXR::Social::Leagues::LeaguesNotifyType::OnMyProfileUpdate);
}
}  // namespace

void AvatarSlotUGUI::OnEnable() {
    if (!alwaysMe) return;
    // observing_ records that the observer was really added, so it is not added twice and
    // OnDisable removes it only when needed.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        center->AddObserver(this, MyProfileUpdate());
        observing_ = true;
    }
    // Changes made while the slot was disabled were not observed, so the picture is brought up to
    // date here.
    SetupMe();
}

void AvatarSlotUGUI::OnDisable() {
    // Tests observing_ and not alwaysMe, so a slot whose alwaysMe was switched off in the meantime
    // still unregisters.
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, MyProfileUpdate());
    observing_ = false;
}

void AvatarSlotUGUI::OnMyProfileUpdate(const Notification&) {
    if (alwaysMe) SetupMe();
}

void AvatarSlotUGUI::SetupMe() {
    if (!MXR::Social::Leagues::LeaguesManager::Instance()) return;
    auto* data = MXR::Social::Leagues::LeaguesManager::DAO();
    // Until the profile is there the slot keeps its present picture; a later notification fills it
    // in.
    if (data && data->HasMyProfile()) Setup(data->MyProfile());
}

void AvatarSlotUGUI::Setup(const MXR::Social::Profile& profile) {
    // Social pictures are not downloaded here: a plain disc stands in for one.
    const bool social = profile.UseFacebook && !profile.FacebookId.empty();
    if (facebookImage) {
        facebookImage->gameObject().SetActive(social);
        if (social) {
            facebookImage->SetSprite("shape/circle");
            facebookImage->SetColor(WidgetStyle::Hex(0x4A6FA5));
        }
    }
    // The photo disc above needs no manager, but the avatar does: without one the former sprite
    // stays.
    ProfileAvatarManager* manager = ProfileAvatarManager::Instance();
    if (!manager) return;
    if (auto config = manager->ProfileAvatarConfig(); config && avatarImage)
        avatarImage->SetSprite(config->GetAvatarSpriteByID(profile.AvatarId, profile.Portrait_ID));
    // Called after the sprite is set, and also when there is no configuration or avatar image.
    manager->AppendAvatarDisplay(*this, profile);
}

void AvatarSlotUGUI::BuildTemplate(engine::GameObject& root, float size) {
    using namespace WidgetStyle;
    // Keeps the place it was given; only its size is the slot's.
    if (auto* rect = root.GetComponent<engine::RectTransform>()) rect->SetSizeDelta({size, size});
    auto& slot = root.AddComponent<AvatarSlotUGUI>();
    engine::GameObject& picture = Child(root, "Avatar");
    Stretch(picture);
    slot.avatarImage = &picture.AddComponent<engine::Image>();
    // The pictures take no pointer input, so they do not catch taps meant for the object the slot
    // sits on.
    slot.avatarImage->SetRaycastTarget(false);
    engine::GameObject& photo = Child(root, "Photo");
    Stretch(photo);
    slot.facebookImage = &photo.AddComponent<engine::Image>();
    slot.facebookImage->SetRaycastTarget(false);
    // Hidden until Setup meets a profile with the social flag and an id.
    photo.SetActive(false);
}

void AvatarSlotUGUI::Register() {
    engine::TypeRegistry::Register<AvatarSlotUGUI>("AvatarSlotUGUI");
    // AddObserver passes just the notification's name; this line ties that name to the method.
    NotificationCenter::RegisterHandler<AvatarSlotUGUI>(MyProfileUpdate(), &AvatarSlotUGUI::OnMyProfileUpdate);
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        // The stand-alone template centres its root at 120 by 120. BuildTemplate sets the size
        // alone, so it can also be used on an object that already has its place.
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
        BuildTemplate(root, 120);
    });
}
