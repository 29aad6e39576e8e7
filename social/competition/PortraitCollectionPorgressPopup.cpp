/*
 * Shows the player a newly unlocked portrait or a completed collection on one card with two faces.
 * InitPortraitUnlocked picks the face and fills it, and remembers the portrait for the USE button.
 * Enabling the window reports the progress as seen and plays the effect. The exits wired in Start
 * go through Close, which hands over to a caller's action if one is set and closes the window
 * itself if not.
 */
#include "social/competition/PortraitCollectionPorgressPopup.h"

#include "core/app/Localization.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/PortraitCollectionScreens.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/Profile.h"
#include "ui/audio/KVSFXController.h"

using MXR::Social::Leagues::LeaguesTracker;
using WidgetStyle::Hex;

void PortraitCollectionPorgressPopup::Register() {
    engine::TypeRegistry::Register<PortraitCollectionPorgressPopup>("PortraitCollectionPorgressPopup");
    engine::Templates::Register(kTemplatePath, &PortraitCollectionPorgressPopup::BuildTemplate);
}

void PortraitCollectionPorgressPopup::Start() {
    // A second Start would add every listener again, and one tap would then run its action twice.
    if (wired_) return;
    wired_ = true;
    engine::Ref<PortraitCollectionPorgressPopup> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    // The portrait face's cross and the collection face's continue button share one way out.
    if (closeButton) closeButton->onClick().AddListener(close);
    if (continueButton) continueButton->onClick().AddListener(close);
    if (useButton)
        useButton->onClick().AddListener([self] {
            if (self) self->OnClickUse();
        });
    // This cross gets no listener and is hidden, which leaves the continue button as the exit of
    // the collection face.
    if (collectionCloseButton) collectionCloseButton->gameObject().SetActive(false);
}

void PortraitCollectionPorgressPopup::OnEnable() {
    // The base class does its own enabling first; the effects then play each time the window is
    // enabled, not just the first time.
    MXRWindow::OnEnable();
    PlayShownEffects();
}

void PortraitCollectionPorgressPopup::PlayShownEffects() {
    // Reporting does not depend on the sound: the event is told even when there is no sound
    // controller or picture.
    if (OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance()) event->OnProgressSeen();
    if (KVSFXController* sfx = KVSFXController::Instance(); sfx && portraitImage)
        sfx->PlaySFX(KVSFXController::SFXType::LargeExplosion, &portraitImage->transform(), true);
}

// Call it to choose what the card shows; both views are switched each time, so one popup can go
// from one face to the other. For a collection the name is just stored, and the title and banner
// come from the event's chosen collection.
void PortraitCollectionPorgressPopup::InitPortraitUnlocked(const std::string& name, bool collection) {
    unlockedPortrait = name;
    isCollection = collection;
    if (portraitView) portraitView->SetActive(!collection);
    if (collectionView) collectionView->SetActive(collection);
    if (collection) {
        OMBPortraitCollectionController* event = OMBPortraitCollectionController::Instance();
        const OMBPortraitProgress* progress = event ? event->currentProgress() : nullptr;
        // Without an event or its progress the collection name is empty, and without an event the
        // banner keeps its current sprite.
        const std::string shown = progress ? progress->chosenCollection : std::string();
        if (collectionNameText) collectionNameText->SetText(PortraitScreens::CollectionTitle(shown));
        if (bannerImage && event) bannerImage->SetSprite(event->GetCollectionBanner(shown));
        // The collection face has its own effect, placed at the banner, because the one in
        // PlayShownEffects is placed at the portrait picture.
        if (KVSFXController* sfx = KVSFXController::Instance(); sfx && bannerImage)
            sfx->PlaySFX(KVSFXController::SFXType::LargeExplosion, &bannerImage->transform(), true);
        return;
    }
    if (titleText) titleText->SetText(Localization::Localize("new_portrait_upper", "NEW PORTRAIT!"));
    if (subtitleText)
        subtitleText->SetText(
            KVPortraitDataController::IsPortraitCollected(OMBPortraitCollectionController::SPECIAL_REWARDS, name)
                ? Localization::Localize("portrait_added_special", "Added to your Special Rewards")
                : Localization::Localize("portrait_added_collection", "Added to your collection"));
    // The profile pictures are asked first, and the popup's own name-to-sprite map fills in when
    // they give nothing. If both fail, a warning is logged and the previous picture stays.
    std::string sprite;
    if (auto pictures = PortraitScreens::ProfilePictures()) sprite = pictures->GetPortraitSpriteByName(name);
    if (sprite.empty())
        if (auto it = portraitSprites.find(name); it != portraitSprites.end()) sprite = it->second;
    if (sprite.empty()) {
        engine::Log::Warning("PortraitCollectionPorgressPopup: no picture for portrait " + name);
        return;
    }
    if (portraitImage) portraitImage->SetSprite(sprite);
}

void PortraitCollectionPorgressPopup::Close() {
    if (OnCLose) {
        // The action is moved out and the member cleared before the call, so it runs once. If the
        // action calls Close again, the member is empty and that call goes on to CloseWindow. The
        // local copy also keeps the action alive if the popup is destroyed while it runs.
        auto action = std::move(OnCLose);
        OnCLose = nullptr;
        action();
        // With an action set, this method does not close the window; that is left to the action.
        return;
    }
    CloseWindow();
}

void PortraitCollectionPorgressPopup::OnClickUse() {
    if (MXR::Social::Profile* me = PortraitScreens::MyProfile()) {
        // The new portrait is written to the profile before the change is finished, since the
        // finishing call is given just the entry point and not the portrait.
        me->Portrait_ID = unlockedPortrait;
        PortraitScreens::FinishPictureChange(LeaguesTracker::PortraitChangeEntryPoints::EditProfilePortraitCompleteButton);
    }
    // The popup goes away even when there was no profile to change.
    Close();
}

// One card with two faces: the portrait (title, picture, line, USE and a
// close cross) and the completed collection (title, name, banner, continue).
void PortraitCollectionPorgressPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& card = PopupCard(root, {820, 980}, {0, 0},
                                         Localization::Localize("new_portrait_upper", "NEW PORTRAIT!"), Hex(0x2FA8D6),
                                         620, 56);
    auto& popup = root.AddComponent<PortraitCollectionPorgressPopup>();
    // The title text is part of the card that PopupCard builds, so it is looked up by name here;
    // InitPortraitUnlocked writes to it later.
    engine::GameObject* banner = card.transform().Find("Banner") ? &card.transform().Find("Banner")->gameObject() : nullptr;
    if (banner) popup.titleText = banner->transform().Find("Title")->gameObject().GetComponent<engine::Text>();

    // The portrait face.
    engine::GameObject& face = Child(card, "PortraitView");
    Stretch(face);
    popup.portraitView = &face;
    // Made before the picture and so drawn behind it. At 420 against 360 it shows as a rim 30 wide
    // all round.
    engine::GameObject& glow = At(face, "Glow", {0.5f, 1}, {0, -420}, {420, 420});
    ShapeImage(glow, "shape/circle", Hex(0xFFE08A)).SetRaycastTarget(false);
    engine::GameObject& picture = At(face, "Portrait", {0.5f, 1}, {0, -420}, {360, 360});
    engine::Image& image = ShapeImage(picture, "shape/circle", engine::Color::white());
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    popup.portraitImage = &image;
    engine::GameObject& subtitle = At(face, "Subtitle", {0.5f, 1}, {0, -680}, {720, 60});
    popup.subtitleText = &Label(subtitle, "Text", "", 40, Hex(0x2A1F5C));
    popup.subtitleText->SetRaycastTarget(false);
    popup.useButton = &PopupButton(face, "UseButton", "Text", Localization::Localize("use_upper", "USE"), 130,
                                   {380, 140}, 60);
    popup.closeButton = &PopupCloseButton(face);

    // The completed-collection face.
    engine::GameObject& done = Child(card, "CollectionView");
    Stretch(done);
    popup.collectionView = &done;
    // This face covers the whole card with a panel of its own and takes taps, so nothing under it
    // can be pressed while it is showing.
    ShapeImage(done, "shape/rounded_panel/56", Hex(0xF6F1FF)).SetRaycastTarget(true);
    engine::GameObject& doneBanner = At(done, "Banner", {0.5f, 1}, {0, -100}, {700, 130});
    PillImage(doneBanner, Hex(0xE0A21B), 130).SetRaycastTarget(false);
    Label(doneBanner, "Title", Localization::Localize("collection_complete_upper", "COLLECTION COMPLETE!"), 50);
    engine::GameObject& name = At(done, "Name", {0.5f, 1}, {0, -250}, {720, 80});
    popup.collectionNameText = &Label(name, "Text", "", 64, Hex(0x2A1F5C));
    engine::GameObject& art = At(done, "CollectionBanner", {0.5f, 1}, {0, -470}, {720, 180});
    popup.bannerImage = &ShapeImage(art, "shape/rounded_panel/24", engine::Color::white());
    popup.bannerImage->SetRaycastTarget(false);
    engine::GameObject& line = At(done, "Line", {0.5f, 1}, {0, -640}, {720, 60});
    Label(line, "Text", Localization::Localize("portrait_collection_complete_body", "Every portrait is yours!"), 40,
          Hex(0x5B4E8C));
    popup.continueButton = &PopupButton(done, "ContinueButton", "Text",
                                        Localization::Localize("continue_upper", "CONTINUE"), 130, {420, 140}, 60);
    popup.collectionCloseButton = &PopupCloseButton(done);
    // The template starts on the portrait face; InitPortraitUnlocked switches to this one when a
    // collection is complete.
    done.SetActive(false);
}
