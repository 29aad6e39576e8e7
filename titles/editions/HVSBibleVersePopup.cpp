/*
 * Fills the large verse window, loads its picture and holds the favourite mark until it closes.
 * UpdateUI may be called again for another verse: it replaces the data, the picture and the mark,
 * but wires the buttons once. The picture arrives through OnImageLoaded, at once if it was cached
 * or later after a download. Tapping the heart changes only the flag in the popup; Close writes it
 * through the manager, refreshes an open favourites list, runs the caller's action and then closes
 * the window.
 */
#include "titles/editions/HVSBibleVersePopup.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/TrackingComponent.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/SharePlugin.h"
#include "titles/editions/HVSBibleVerseCollectionPopup.h"
#include "titles/editions/HVSBibleVerseUI.h"
#include "ui/themes/QueuedResourceDownloader.h"
#include "ui/windows/JNXWindowQueueController.h"

using engine::Color;
using engine::GameObject;
using WidgetStyle::Hex;

namespace {

const Color kMarked{1, 0, 0, 1};

}  // namespace

void HVSBibleVersePopup::UpdateUI(const VerseData& data, HVSBibleVerseUI* thumbnailUI,
                                  std::function<void()> closeAction, bool notDailyVerse) {
    verseData = data;
    thumbnail = thumbnailUI;
    onClose = std::move(closeAction);
    id = HVSDailyBibleVerseManager::CreateDateKeyForSave(data.dateKey, false);
    if (bannerText) bannerText->SetText(notDailyVerse ? kBanner : kDailyBanner);

    if (verseImage) {
        // Cleared before the load starts, because a cached picture calls back inside LoadPicture
        // and would be wiped by a later reset.
        verseImage->SetTexture(nullptr);
        verseImage->SetEnabled(false);
        HVSBibleVerseUI::LoadPicture(data, [self = engine::Ref<HVSBibleVersePopup>(this)](
                                               const std::string& name,
                                               const std::shared_ptr<engine::render::Texture>& texture) {
            if (self) self->OnImageLoaded(name, texture);
        });
    }
    if (verseQuoteText) verseQuoteText->SetText(data.quote + "\n\n" + data.verseName);

    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    // Read from the save on every fill, so the mark of the verse shown before is not carried over;
    // without a manager it is off.
    isFavorite = manager && manager->GetFavoriteStateFromSave(id);
    UpdateFavoriteButtonUI();

    // Listeners add up, so a second pass would make one tap toggle the mark twice and leave it
    // unchanged. The actions read verseData when tapped, so they suit a later verse as well.
    if (!initialized) {
        engine::Ref<HVSBibleVersePopup> self(this);
        auto wire = [&](engine::Button* button, void (HVSBibleVersePopup::*action)()) {
            if (!button) return;
            button->onClick().AddListener([self, action] {
                if (self) (self.get()->*action)();
            });
        };
        wire(closeButton.get(), &HVSBibleVersePopup::Close);
        wire(shareButton.get(), &HVSBibleVersePopup::Share);
        wire(favoriteButton.get(), &HVSBibleVersePopup::ToggleFavoriteButton);
        initialized = true;
    }
}

void HVSBibleVersePopup::OnImageLoaded(const std::string& filename,
                                       const std::shared_ptr<engine::render::Texture>& texture) {
    // A popup filled again for another verse ignores the first one's picture.
    if (!texture || !verseImage || filename != verseData.imageName) return;
    verseImage->SetEnabled(true);
    verseImage->SetTexture(texture);
}

void HVSBibleVersePopup::UpdateFavoriteButtonUI() {
    if (favoriteImage) favoriteImage->SetColor(isFavorite ? kMarked : Color::white());
}

// Nothing is stored here, so two taps end where they began and only the final state is saved.
void HVSBibleVersePopup::ToggleFavoriteButton() {
    isFavorite = !isFavorite;
    UpdateFavoriteButtonUI();
}

// Updates both the save and the manager's favourites list, so that the two agree. It runs on each
// Close, even if the mark was not touched.
void HVSBibleVersePopup::SaveAsFavorite() {
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    if (!manager) return;
    manager->UpdateVerseSave(verseData.dateKey, false, isFavorite, false, true);
    manager->ManageFavoriteDataList(verseData, isFavorite);
}

void HVSBibleVersePopup::Close() {
    SaveAsFavorite();
    // Only a favourites view that has just lost this verse needs a reload: if the verse is still
    // marked, or the collection is on its ALL tab, the list is left alone.
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        if (queues->ShowingWindowForQueue<HVSBibleVerseCollectionPopup>(JNXWindowQueueController::kMainQueue))
            if (auto* collection = queues->GetWindowForQueue<HVSBibleVerseCollectionPopup>(
                    JNXWindowQueueController::kMainQueue))
                if (collection->IsShowingFavorites() && !isFavorite) collection->RefreshFavoritesView(verseData);
    if (onClose) {
        // Moved out and cleared first, so that an action which calls Close again cannot run itself
        // a second time.
        std::function<void()> action = std::move(onClose);
        onClose = nullptr;
        action();
    }
    CloseWindow();
}

// Drops each space, so a game named "Quiz Time Now" gives "#QuizTimeNow"; without a configuration
// the result is "#" alone.
std::string HVSBibleVersePopup::ShareTag() {
    AppConfigs* configs = App::Configuration();
    std::string name = configs && configs->appConfig ? configs->appConfig->gameName : std::string();
    std::erase(name, ' ');
    return "#" + name;
}

void HVSBibleVersePopup::Share() {
    const std::string text = engine::Format(MetaGameBehavior::Current().GetShareTextScreenShot(), ShareTag());
    // Set before the share call, so that it is already in place if sharing pauses the app.
    TrackingComponent::currentIntent = AppPauseIntent::Share;
    harbrook::plugins::SharePlugin::Share(text, HVSDailyBibleVerseManager::ShareLink(verseData.dateKey), text, "", "");
}

// ---- the template ----

void HVSBibleVersePopup::BuildTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<HVSBibleVersePopup>();
    GameObject& panel = WidgetStyle::PopupCard(root, {960, 1520}, {0, 0}, kDailyBanner, Hex(0x7A4FC4), 700, 58);
    // Relies on the card having a Banner child with a Title child; a change of those names has to
    // be made here too.
    popup.bannerText = panel.transform().Find("Banner")->Find("Title")->gameObject().GetComponent<engine::Text>();
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    // The picture, over a soft frame that shows while it loads.
    GameObject& frame = WidgetStyle::At(panel, "PictureFrame", {0.5f, 1}, {0, -480}, {860, 540});
    WidgetStyle::ShapeImage(frame, "shape/rounded_panel/36", Hex(0xE4DAF5)).SetRaycastTarget(false);
    GameObject& picture = WidgetStyle::At(frame, "VerseImage", {0.5f, 0.5f}, {0, 0}, {840, 520});
    auto& image = picture.AddComponent<engine::RawImage>();
    image.SetRaycastTarget(false);
    // Off until a texture arrives, so that the frame behind shows meanwhile.
    image.SetEnabled(false);
    popup.verseImage = &image;

    GameObject& quote = WidgetStyle::At(panel, "VerseQuote", {0.5f, 1}, {0, -1035}, {840, 470});
    engine::Text& text = WidgetStyle::Label(quote, "Text", "", 46, Hex(0x2B2240));
    // Lets a long quote shrink to fit its box.
    text.SetResizeTextForBestFit(true);
    text.SetRaycastTarget(false);
    popup.verseQuoteText = &text;

    // The favourite mark and the share button side by side.
    GameObject& favorite = WidgetStyle::At(panel, "FavoriteButton", {0.5f, 0}, {-200, 150}, {150, 150});
    engine::Image& favFace = WidgetStyle::ShapeImage(favorite, "shape/circle", Hex(0x7A4FC4));
    popup.favoriteButton = &WidgetStyle::TintButton(favorite, favFace);
    // The heart is an image of its own, so the red mark colours it and not the purple circle; it
    // takes no raycasts, so taps reach the circle's button.
    GameObject& heart = WidgetStyle::At(favorite, "FavoriteImage", {0.5f, 0.5f}, {0, -2}, {86, 80});
    engine::Image& heartImage = WidgetStyle::ShapeImage(heart, "shape/heart", Color::white());
    heartImage.SetRaycastTarget(false);
    popup.favoriteImage = &heartImage;

    GameObject& share = WidgetStyle::At(panel, "ShareButton", {0.5f, 0}, {110, 150}, {400, 130});
    engine::Image& shareFace = WidgetStyle::PillImage(share, Hex(0x3FB56B), 130);
    popup.shareButton = &WidgetStyle::TintButton(share, shareFace);
    GameObject& icon = WidgetStyle::At(share, "Icon", {0, 0.5f}, {80, 0}, {72, 72});
    WidgetStyle::ShapeImage(icon, "game/Halvesta/UI/DailyVerse/share", Color::white()).SetRaycastTarget(false);
    GameObject& caption = WidgetStyle::At(share, "Caption", {0.5f, 0.5f}, {40, 0}, {260, 110});
    WidgetStyle::Label(caption, "Text", "SHARE", 56).SetRaycastTarget(false);
}

void HVSBibleVersePopup::Register() {
    engine::TypeRegistry::Register<HVSBibleVersePopup>("HVSBibleVersePopup");
    engine::Templates::Register(kTemplatePath, &HVSBibleVersePopup::BuildTemplate);
}
