/*
 * Draws the player's profile picture on a button and opens the collection screen when it is
 * tapped. Start subscribes to avatar changes and draws the first picture; after that both the
 * notification and the base class's UpdateButton lead to DrawPicture. Visibility has two separate
 * gates: the unlock level, answered through FeatureHidden, and the title's support for portrait
 * collections, checked once in Start.
 */
#include "social/competition/PortraitCollectionEntryButton.h"

#include "ui/windows/WindowTypeName.h"
#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/PortraitCollectionLobbyButton.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "social/competition/PortraitCollectionScreens.h"

using WidgetStyle::Hex;

namespace {
// The one source of the unlock level, used by both FeatureHidden and UnlockLevel so the two cannot
// disagree. With no economy loaded it falls back to level 1.
int UnlockKnob() {
    const GameEcon* econ = App::getGameEcon();
    return econ ? econ->portriatCollectionUnlockLevel : 1;
}
}  // namespace

void PortraitCollectionEntryButton::Register() {
    engine::TypeRegistry::Register<PortraitCollectionEntryButton>("PortraitCollectionEntryButton");
    // Ties the notification name to the member function, while Observe subscribes the single
    // instance; the redraw on an avatar change relies on both.
    NotificationCenter::RegisterHandler<PortraitCollectionEntryButton>(PortraitScreens::kAvatarChanged,
                                                                      &PortraitCollectionEntryButton::OnAvatarChanged);
}

void PortraitCollectionEntryButton::Start() {
    KVUnlockableUIElement::Start();
    Observe(true);
    DrawPicture();
    PortraitEventButton::SetOldLayout(GetComponent<engine::RectTransform>(),
                                      portraitImage ? portraitImage->gameObject().GetComponent<engine::RectTransform>()
                                                    : nullptr,
                                      nullptr);
    // Comes last, so the subscription, picture and layout are in place before the object is
    // switched off.
    if (!MetaGameBehavior::Current().supportsPortraitCollection()) gameObject().SetActive(false);
}

// The subscription state lives in observing_ and is handed to the helper with each request, as
// OnDisable and OnDestroy can both ask to stop for the same instance.
void PortraitCollectionEntryButton::Observe(bool on) { PortraitScreens::ObserveAvatarChanges(this, on, observing_); }

void PortraitCollectionEntryButton::OnDisable() { Observe(false); }
void PortraitCollectionEntryButton::OnDestroy() { Observe(false); }

// Below the level the button is hidden outright. FeatureLocked answers false, so this class asks
// for no locked state in between.
bool PortraitCollectionEntryButton::FeatureHidden() {
    return !GameEcon::IsEnabledAndLevelMet(Level(), UnlockKnob());
}

int PortraitCollectionEntryButton::UnlockLevel() { return UnlockKnob(); }

void PortraitCollectionEntryButton::OnClickUnlocked() {
    PortraitScreens::Open(WindowTypeName<PortraitCollectionPopup>(), showFlyout);
}

void PortraitCollectionEntryButton::UpdateButton() {
    KVUnlockableUIElement::UpdateButton();
    DrawPicture();
}

void PortraitCollectionEntryButton::OnAvatarChanged(const Notification&) { DrawPicture(); }

void PortraitCollectionEntryButton::DrawPicture() {
    if (!portraitImage) return;
    const std::string sprite = PortraitScreens::ProfileSprite(PortraitScreens::ProfilePictures());
    // An empty name means there is no picture to show, and the image then keeps the sprite it
    // already has.
    if (!sprite.empty()) portraitImage->SetSprite(sprite);
}

// The picture on a purple disc with a gold rim.
void PortraitCollectionEntryButton::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PortraitEventButton::kWidth, PortraitEventButton::kHeight});
    // The whole button takes the tap.
    ShapeImage(root, "shape/white", Hex(0xFFFFFF, 0.01f)).SetRaycastTarget(true);
    // Rim, disc and picture share one centre at 150, 136 and 120 units, which leaves a gold ring 7
    // wide and a purple ring 8 wide around the picture.
    engine::GameObject& rim = At(root, "Rim", {0.5f, 0.5f}, {0, 8}, {150, 150});
    engine::Image& face = ShapeImage(rim, "shape/circle", Hex(0xF2B632));
    // The button sits on the root but tints the rim, because the root's own image is almost
    // transparent and a tint there would hardly show.
    engine::Button& button = TintButton(root, face);
    engine::GameObject& disc = At(root, "Disc", {0.5f, 0.5f}, {0, 8}, {136, 136});
    ShapeImage(disc, "shape/circle", Hex(0x6C4FD8)).SetRaycastTarget(false);
    auto& entry = root.AddComponent<PortraitCollectionEntryButton>();
    entry.buttonToLock = &button;
    entry.topToolTip = false;
    engine::GameObject& picture = At(root, "Picture", {0.5f, 0.5f}, {0, 8}, {120, 120});
    entry.portraitImage = &ShapeImage(picture, "shape/circle", engine::Color::white());
    // Like the disc, the picture takes no raycasts and leaves the tap to the root's image.
    entry.portraitImage->SetRaycastTarget(false);
    entry.portraitImage->SetPreserveAspect(true);
}
