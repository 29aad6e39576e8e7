/*
 * Shows the verse manager's lists through a recycling list that asks this popup for its data.
 * Start opens on all verses and wires the buttons; a tab sets the mode flag and reloads, and the
 * list then calls back for the item count and its cells. The popup keeps no copy of the verses,
 * only the flag that says which of the manager's two lists to read. The verse popup calls in too,
 * to drop an unmarked verse while the favourites are showing.
 */
#include "titles/editions/HVSBibleVerseCollectionPopup.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "titles/editions/HVSBibleVerseUI.h"

using engine::Color;
using engine::GameObject;
using WidgetStyle::Hex;

void HVSBibleVerseCollectionPopup::Awake() {
    MXRWindow::Awake();
    // A list that is already assigned is kept; otherwise it is looked up beside the scroll rect.
    if (!recyclingList && scrollRect) {
        recyclingList = scrollRect->gameObject().GetComponent<engine::RecyclingListView>();
        if (recyclingList) recyclingList->SetDataSource(this);
    }
}

void HVSBibleVerseCollectionPopup::Start() {
    MXRWindow::Start();
    UpdateUI();
}

// Called once, from Start, because each call adds another listener to the buttons.
void HVSBibleVerseCollectionPopup::UpdateUI() {
    DisplayVerseContent(false);
    engine::Ref<HVSBibleVerseCollectionPopup> self(this);
    auto wire = [&](engine::Button* button, void (HVSBibleVerseCollectionPopup::*action)()) {
        if (!button) return;
        button->onClick().AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(allButton.get(), &HVSBibleVerseCollectionPopup::ShowAllVerses);
    wire(favoritesButton.get(), &HVSBibleVerseCollectionPopup::ShowFavoriteVerses);
    wire(closeButton.get(), &HVSBibleVerseCollectionPopup::Close);
}

void HVSBibleVerseCollectionPopup::ToggleButtonsUi(bool isFavorite) {
    const Color grey{kUnselectedTint, kUnselectedTint, kUnselectedTint, 1};
    auto tint = [&](engine::Button* button, engine::Text* text, bool selected) {
        const Color colour = selected ? Color::white() : grey;
        if (button)
            if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->SetColor(colour);
        if (text) text->SetColor(colour);
    };
    tint(allButton.get(), allButtonText.get(), !isFavorite);
    tint(favoritesButton.get(), favoritesButtonText.get(), isFavorite);
}

// Without a content parent or a cell template nothing changes, not even the tabs. The flag must be
// set before Reload, because the count and the cells are chosen by it.
void HVSBibleVerseCollectionPopup::DisplayVerseContent(bool favoriteOnly) {
    if (!contentParent || cellTemplate.empty()) return;
    ToggleButtonsUi(favoriteOnly);
    showingFavorites = favoriteOnly;
    if (favoriteOnly)
        if (HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance()) manager->CreateFavoriteLists();
    Reload();
}

// The verse must leave the manager's list before the reload, or its cell would be filled again.
// The chosen tab stays as it is.
void HVSBibleVerseCollectionPopup::RefreshFavoritesView(const VerseData& favoriteToRemove) {
    if (HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance())
        manager->RemoveAFavoriteVerse(favoriteToRemove);
    Reload();
}

void HVSBibleVerseCollectionPopup::Reload() {
    if (!recyclingList) return;
    recyclingList->ClearCells();
    recyclingList->SetDataSource(this);
    recyclingList->ReloadData();
}

// Uses the same flag as SetCell, so the indexes match the list they are read from; with no manager
// the list is empty.
int HVSBibleVerseCollectionPopup::GetItemCount() {
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    if (!manager) return 0;
    return static_cast<int>(showingFavorites ? manager->FavoriteVerseDataList().size()
                                             : manager->AllVerseDataList().size());
}

void HVSBibleVerseCollectionPopup::SetCell(GameObject& cell, int index) {
    HVSDailyBibleVerseManager* manager = HVSDailyBibleVerseManager::Instance();
    auto* ui = cell.GetComponent<HVSBibleVerseUI>();
    if (!manager || !ui || index < 0) return;
    const std::vector<VerseData>& list = showingFavorites ? manager->FavoriteVerseDataList() : manager->AllVerseDataList();
    // With 3 verses the indexes 0 to 2 fill a cell; a higher one leaves the cell as it was.
    if (static_cast<size_t>(index) < list.size()) ui->UpdateUI(list[static_cast<size_t>(index)], index);
}

// ---- the template ----

namespace {

// Makes one tab and hands its text back through label, so the popup can tint the image and the
// text together. Positions of -200 and 200 with a width of 380 leave 20 between the two tabs.
engine::Button& Tab(GameObject& panel, const std::string& name, const std::string& caption, float x,
                    engine::Text*& label) {
    GameObject& go = WidgetStyle::At(panel, name, {0.5f, 1}, {x, -270}, {380, 116});
    engine::Image& face = WidgetStyle::PillImage(go, Color::white(), 116);
    // The tab's colour lies in its gradient, so the grey tint darkens it.
    auto& gradient = go.AddComponent<engine::Gradient>();
    gradient.SetColors({Hex(0x5B34A6), Hex(0x8A5FD6)});
    gradient.SetAngle(90);
    engine::Button& button = WidgetStyle::TintButton(go, face);
    label = &WidgetStyle::Label(go, "Text", caption, 50);
    label->SetRaycastTarget(false);
    return button;
}

}  // namespace

void HVSBibleVerseCollectionPopup::BuildTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<HVSBibleVerseCollectionPopup>();
    GameObject& panel = WidgetStyle::PopupCard(root, {980, 1700}, {0, 0}, "BIBLE VERSES", Hex(0x7A4FC4), 640, 58);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
    engine::Text* all = nullptr;
    engine::Text* favorites = nullptr;
    popup.allButton = &Tab(panel, "AllButton", "ALL", -200, all);
    popup.favoritesButton = &Tab(panel, "FavoritesButton", "FAVORITES", 200, favorites);
    popup.allButtonText = all;
    popup.favoritesButtonText = favorites;

    // The list below the tabs, clipped to its area.
    GameObject& view = WidgetStyle::Child(panel, "ScrollView");
    // Stretched to the panel's height, so 460 is taken off it: 1700 - 460 = 1240 high. The shift
    // of -170 splits the rest into 230 + 170 = 400 above, for the banner and tabs, and 230 - 170 =
    // 60 below.
    WidgetStyle::Place(view, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -170}, {900, -460});
    // Almost invisible, yet it takes raycasts, so a drag that starts between two cells still
    // scrolls.
    WidgetStyle::ShapeImage(view, "shape/white", Hex(0xFFFFFF, 0.01f)).SetRaycastTarget(true);
    view.AddComponent<engine::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    GameObject& content = WidgetStyle::Child(view, "Content");
    auto& contentRect = WidgetStyle::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll.SetContent(&contentRect);
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    auto& list = view.AddComponent<engine::RecyclingListView>();
    list.SetCellTemplate(HVSBibleVerseUI::kTemplatePath);
    list.SetCellHeight(HVSBibleVerseUI::kHeight);
    list.SetSpacing(10);
    popup.scrollRect = &scroll;
    popup.contentParent = &contentRect;
    // DisplayVerseContent tests this path and the content parent, so both must be set for the
    // popup to show its list.
    popup.cellTemplate = HVSBibleVerseUI::kTemplatePath;
    popup.recyclingList = &list;
    list.SetDataSource(&popup);
}

void HVSBibleVerseCollectionPopup::Register() {
    engine::TypeRegistry::Register<HVSBibleVerseCollectionPopup>("HVSBibleVerseCollectionPopup");
    engine::Templates::Register(kTemplatePath, &HVSBibleVerseCollectionPopup::BuildTemplate);
}
