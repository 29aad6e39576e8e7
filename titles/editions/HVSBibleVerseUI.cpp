/*
 * Fills one cell of the verse list and opens its verse when tapped; its picture loader also serves
 * the verse popup. Cells are reused, so UpdateUI resets what the last verse left behind and
 * OnImageLoaded compares the file name before it accepts a picture. The click handler is set once
 * and reads the cell's current verse. The favourite mark comes from the verse manager's save, and
 * opening goes through the manager as well.
 */
#include "titles/editions/HVSBibleVerseUI.h"

#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/themes/QueuedResourceDownloader.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/widgets/effects/UIGradientSpinner.h"
#include "ui/windows/KVMessagePopup.h"

using engine::Color;
using engine::GameObject;
using WidgetStyle::Hex;

namespace {

void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The middle band of a verse picture fills the cell's picture area unscaled.
constexpr float kPictureWidth = 840, kPictureHeight = 260, kSourceHeight = 520;

}  // namespace

// Hands over the picture at once if it is cached, so the callback may run before this returns;
// otherwise it asks for a download. The callback never runs for an empty image name, or when a
// download is needed and there is no downloader.
void HVSBibleVerseUI::LoadPicture(const VerseData& data, PictureCallback callback) {
    if (data.imageName.empty()) return;
    if (QueuedResourceDownloader::AssetCached(data.imageName)) {
        // A cached file that yields no texture falls through to the download.
        if (auto texture = QueuedResourceDownloader::LoadLocally(data.imageUrl, data.imageName)) {
            callback(data.imageName, texture);
            return;
        }
    }
    // Keeps the address up to and including its last slash: "a/b/c.png" gives "a/b/", and an
    // address with no slash gives an empty folder.
    const size_t slash = data.imageUrl.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : data.imageUrl.substr(0, slash + 1);
    if (QueuedResourceDownloader* downloader = QueuedResourceDownloader::Instance())
        downloader->DownloadAsset(data.imageName, folder, std::move(callback));
}

void HVSBibleVerseUI::UpdateUI(const VerseData& data, int index) {
    verseData = data;
    childIndex = index;
    id = HVSDailyBibleVerseManager::CreateDateKeyForSave(data.dateKey, false);
    if (verseImage && HVSDailyBibleVerseManager::loadThumbnail) {
        if (hackVerseNameText) hackVerseNameText->gameObject().SetActive(false);
        verseImage->gameObject().SetActive(true);
        // A reused cell drops the picture of the verse it showed before.
        verseImage->SetTexture(nullptr);
        verseImage->SetEnabled(false);
        // Shown before the load starts: a cached picture hides it again inside LoadPicture, and
        // the other order would leave it turning.
        Show(spin, true);
        engine::Ref<HVSBibleVerseUI> self(this);
        LoadPicture(data, [self](const std::string& name, const std::shared_ptr<engine::render::Texture>& texture) {
            if (self) self->OnImageLoaded(name, texture);
        });
    } else {
        if (hackVerseNameText) {
            hackVerseNameText->gameObject().SetActive(true);
            hackVerseNameText->SetText(data.dateKey + "\n" + data.verseName);
        }
        if (verseImage) verseImage->gameObject().SetActive(false);
        Show(spin, false);
    }
    // Reads verseData and id, so it has to follow their update.
    RefreshFavoriteUI();
    // One handler is enough for a reused cell, since OpenVerse reads verseData at the time of the
    // tap.
    if (!initialized && networkButton) {
        engine::Ref<HVSBibleVerseUI> self(this);
        networkButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OpenVerse(connected);
        };
        initialized = true;
    }
}

void HVSBibleVerseUI::OnImageLoaded(const std::string& filename,
                                    const std::shared_ptr<engine::render::Texture>& texture) {
    // A cell refilled for another verse meanwhile keeps its own picture.
    if (!texture || !verseImage || filename != verseData.imageName) return;
    verseImage->SetEnabled(true);
    verseImage->SetTexture(texture);
    ToggleState();
    Show(spin, false);
}

// A cell without a date key is left alone. Otherwise the mark is read from the save again, and it
// is off without a manager.
void HVSBibleVerseUI::RefreshFavoriteUI() {
    if (verseData.dateKey.empty()) return;
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    isFavorite = manager && manager->GetFavoriteStateFromSave(id);
    Show(favoriteImage, isFavorite);
    ToggleState();
}

// Both arguments are ignored. The template leaves the lock icon active, so it is this call that
// hides it.
void HVSBibleVerseUI::ToggleState(bool, bool) {
    // Every verse is open.
    if (networkButton) networkButton->SetInteractable(true);
    Show(lockIcon, false);
}

// Offline only a message opens, even if the verse's picture is cached.
void HVSBibleVerseUI::OpenVerse(bool connected) {
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    if (!manager) {
        engine::Log::Error(HVSDailyBibleVerseManager::kNoManagerError);
        return;
    }
    if (connected) {
        manager->ShowVersePopup(verseData, this, true, nullptr);
        return;
    }
    if (auto* message = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(true))
        message->SetupInternetRequired({});
}

// ---- the template ----

void HVSBibleVerseUI::BuildTemplate(GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({880, kHeight});
    auto& cell = root.AddComponent<HVSBibleVerseUI>();

    // The card is 20 lower than its cell; with the list's spacing of 10, two cards stand 30 apart.
    GameObject& card = WidgetStyle::At(root, "Card", {0.5f, 0.5f}, {0, 0}, {880, kHeight - 20});
    engine::Image& face = WidgetStyle::ShapeImage(card, "shape/rounded_panel/30", Hex(0xE4DAF5));
    face.SetRaycastTarget(true);
    auto& button = card.AddComponent<UGUINetworkedButton>();
    button.SetTargetGraphic(&face);
    cell.networkButton = &button;

    GameObject& spinner = WidgetStyle::At(card, "Spinner", {0.5f, 0.5f}, {0, 0}, {110, 110});
    WidgetStyle::ShapeImage(spinner, "shape/ring", Color::white()).SetRaycastTarget(false);
    auto& gradient = spinner.AddComponent<engine::Gradient>();
    gradient.SetColors({Hex(0x7A4FC4), Hex(0x7A4FC4, 0.1f)});
    spinner.AddComponent<UIGradientSpinner>().angleIncrement = 30;
    cell.spin = &spinner;

    GameObject& picture = WidgetStyle::At(card, "VerseImage", {0.5f, 0.5f}, {0, 0}, {kPictureWidth, kPictureHeight});
    auto& image = picture.AddComponent<engine::RawImage>();
    const float band = kPictureHeight / kSourceHeight;
    // The band is 260 / 520 = 0.5 of the height, so it starts at (1 - 0.5) / 2 = 0.25 and ends at
    // 0.75; the full 520 would be squashed to half its height.
    image.SetUvRect({0, (1 - band) / 2, 1, band});
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    cell.verseImage = &image;

    GameObject& name = WidgetStyle::At(card, "VerseName", {0.5f, 0.5f}, {0, 0}, {800, 220});
    engine::Text& label = WidgetStyle::Label(name, "Text", "", 44, Hex(0x2B2240));
    label.SetRaycastTarget(false);
    cell.hackVerseNameText = &label;
    name.SetActive(false);

    // The favourite mark in the top-right corner, on a white disc so it reads on any picture.
    GameObject& mark = WidgetStyle::At(card, "FavoriteImage", {1, 1}, {-62, -56}, {84, 84});
    WidgetStyle::ShapeImage(mark, "shape/circle", Hex(0xFFFFFF, 0.92f)).SetRaycastTarget(false);
    GameObject& heart = WidgetStyle::At(mark, "Heart", {0.5f, 0.5f}, {0, -1}, {52, 48});
    WidgetStyle::ShapeImage(heart, "shape/heart", Color{1, 0, 0, 1}).SetRaycastTarget(false);
    mark.SetActive(false);
    // The heart is a child of the disc, so switching this one object shows or hides both.
    cell.favoriteImage = &mark;

    GameObject& lock = WidgetStyle::At(card, "LockIcon", {0.5f, 0.5f}, {0, 0}, {120, 120});
    WidgetStyle::ShapeImage(lock, "shape/circle", Hex(0x2B2240, 0.7f)).SetRaycastTarget(false);
    GameObject& padlock = WidgetStyle::At(lock, "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
    WidgetStyle::ShapeImage(padlock, "shape/lock", Color::white()).SetRaycastTarget(false);
    cell.lockIcon = &lock;
}

// The collection popup names this path as its list's cell template, so it has to be registered
// before that list makes cells.
void HVSBibleVerseUI::Register() {
    engine::TypeRegistry::Register<HVSBibleVerseUI>("HVSBibleVerseUI");
    engine::Templates::Register(kTemplatePath, &HVSBibleVerseUI::BuildTemplate);
}
