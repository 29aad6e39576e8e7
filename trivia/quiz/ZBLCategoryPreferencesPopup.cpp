/*
 * Lets the player pick a fixed number of favourite sub-categories from a wall of chips. On first
 * enable, the popup makes one chip for each sub-category the parser lists, then lays them out in
 * rows. A tapped chip flips its own flag and reports to the popup, which keeps the list of
 * choices, recolours the chip through SetSelected and enables the play button when the count is
 * right.
 */
#include "trivia/quiz/ZBLCategoryPreferencesPopup.h"

#include <algorithm>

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
#include "trivia/quiz/ZBLDataParser.h"

namespace {
using WidgetStyle::At;
using WidgetStyle::Hex;

constexpr const char* kChipOff = "shape/pill";
constexpr const char* kChipOn = "shape/pill";
constexpr float kChipHeight = 96;
constexpr float kChipGap = 18;
}  // namespace

// ---- chip ----

void ZBLCategoryPreferencesItem::Init(const std::string& name, std::function<void()> onSelected,
                                      std::function<void()> onDeselected) {
    category = name;
    if (displayText) displayText->SetText(name);
    // The width follows the number of characters, not bytes, so accented letters don't widen a
    // chip: "Café" counts as 4 although it takes 5 bytes in UTF-8.
    if (myElement) myElement->SetMinWidth(widthPerCharacter * static_cast<float>(engine::Utf8Length(name)));
    selectedAction = std::move(onSelected);
    deselectedAction = std::move(onDeselected);
    if (myButton) {
        myButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLCategoryPreferencesItem> self(this);
        myButton->onClick().AddListener([self] {
            if (self) self->OnClicked();
        });
    }
}

void ZBLCategoryPreferencesItem::OnClicked() {
    // The old state is read before the flip, as it decides which callback runs.
    const bool wasOff = !selected;
    selected = !selected;
    if (wasOff) {
        if (selectedAction) selectedAction();
    } else if (deselectedAction) {
        deselectedAction();
    }
}

// Paints the chip only; the `selected` flag belongs to OnClicked. Without a background image the
// text colour is left alone as well.
void ZBLCategoryPreferencesItem::SetSelected(bool on) {
    if (!backgroundImage) return;
    backgroundImage->SetSprite(on ? activeSprite : inactiveSprite);
    // Both pictures share the pill; the colour tells them apart.
    backgroundImage->SetColor(on ? Hex(0x3FB56B) : Hex(0xD9D3EE));
    if (displayText) displayText->SetColor(on ? engine::Color::white() : Hex(0x2A1F5C));
}

// ---- popup ----

void ZBLCategoryPreferencesPopup::OnEnable() {
    MXRWindow::OnEnable();
    Init();
}

void ZBLCategoryPreferencesPopup::Init() {
    // Enabling the window again keeps the chips and the choices made so far; a second pass would
    // add every chip once more.
    if (hasInit) return;
    preferenceItems.clear();
    selectedCategories.clear();
    if (playButton) playButton->SetInteractable(false);
    SetupUI();
    hasInit = true;
}

void ZBLCategoryPreferencesPopup::SetupUI() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser || !selectionObjectParent) return;
    engine::Ref<ZBLCategoryPreferencesPopup> self(this);
    for (const auto& [primary, subs] : parser->getAllSubCategories()) {
        for (const std::string& name : subs) {
            engine::GameObject* chipGo = engine::Templates::Instantiate(itemTemplate, selectionObjectParent.get());
            auto* chip = chipGo ? chipGo->GetComponent<ZBLCategoryPreferencesItem>() : nullptr;
            // A chip that can't be made, or lacks the item component, is skipped and the rest
            // still appear.
            if (!chip) continue;
            // The callbacks hold Refs to both popup and chip and check them, so a late tap can't
            // reach a destroyed object.
            engine::Ref<ZBLCategoryPreferencesItem> item(chip);
            chip->Init(
                name,
                [self, item] {
                    if (self && item) self->OnButtonSelected(*item);
                },
                [self, item] {
                    if (self && item) self->OnButtonDeselected(*item);
                });
            chip->SetSelected(false);
            preferenceItems.push_back(item);
        }
    }
    // Runs after the loop, because each chip's place depends on the widths of those before it,
    // which Init has set by now.
    LayoutChips();
}

void ZBLCategoryPreferencesPopup::OnButtonSelected(ZBLCategoryPreferencesItem& item) {
    // Once the list is full, a further choice is refused: the chip isn't recoloured and the list
    // keeps its order.
    if (static_cast<int>(selectedCategories.size()) >= kChoices) return;
    // Choices are compared by name, so the same name on two chips can fill only one place.
    if (std::find(selectedCategories.begin(), selectedCategories.end(), item.category) != selectedCategories.end())
        return;
    selectedCategories.push_back(item.category);
    if (playButton) playButton->SetInteractable(static_cast<int>(selectedCategories.size()) == kChoices);
    item.SetSelected(true);
}

void ZBLCategoryPreferencesPopup::OnButtonDeselected(ZBLCategoryPreferencesItem& item) {
    auto it = std::find(selectedCategories.begin(), selectedCategories.end(), item.category);
    // A chip that was never accepted must leave the play button alone: with a full list, turning
    // off a refused chip would otherwise disable it.
    if (it == selectedCategories.end()) return;
    selectedCategories.erase(it);
    item.SetSelected(false);
    // Removing an accepted choice always leaves fewer than kChoices, so no count is needed.
    if (playButton) playButton->SetInteractable(false);
}

// Fills rows from left to right and wraps when the next chip would cross the right edge. With an
// area 900 wide and chips 300 wide, they start at 0 and 318; the third would end at 936, so it
// opens a new row at y = -114, which is 96 + 18 further down.
void ZBLCategoryPreferencesPopup::LayoutChips() {
    auto* area = dynamic_cast<engine::RectTransform*>(selectionObjectParent.get());
    if (!area) return;
    // sizeDelta equals the real width only while the area is anchored to a single point, as
    // BuildTemplate does; with stretched anchors it would be an offset.
    const float width = area->sizeDelta().x;
    float x = 0, y = 0;
    for (const auto& item : preferenceItems) {
        if (!item) continue;
        // The 40 is room beyond the text's minimum width. A chip is capped at the area's width, so
        // a very long name still fits in a row of its own.
        const float chipWidth = std::min(width, (item->myElement ? item->myElement->minWidth() : 200) + 40);
        // Testing x > 0 keeps a full-width chip at the start of its row instead of leaving an
        // empty row above it.
        if (x > 0 && x + chipWidth > width) {
            x = 0;
            y -= kChipHeight + kChipGap;
        }
        WidgetStyle::Place(item->gameObject(), {0, 1}, {0, 1}, {0, 1}, {x, y}, {chipWidth, kChipHeight});
        x += chipWidth + kChipGap;
    }
}

void ZBLCategoryPreferencesPopup::BuildChip(engine::GameObject& root) {
    // A UI rect from the start, so the popup can lay the chips out in rows.
    WidgetStyle::Place(root, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {240, kChipHeight});
    auto& chip = root.AddComponent<ZBLCategoryPreferencesItem>();
    auto& face = WidgetStyle::PillImage(root, Hex(0xD9D3EE), kChipHeight);
    chip.backgroundImage = &face;
    chip.inactiveSprite = kChipOff;
    chip.activeSprite = kChipOn;
    chip.myButton = &WidgetStyle::TintButton(root, face);
    chip.myElement = &root.AddComponent<engine::LayoutElement>();
    chip.displayText = &WidgetStyle::Label(root, "DisplayText", "", 40, Hex(0x2A1F5C));
}

void ZBLCategoryPreferencesPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLCategoryPreferencesPopup>();
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {980, 1500}, {0, 0}, "PICK 3 FAVOURITES", Hex(0x5B46C8), 760);
    engine::GameObject& hint = At(panel, "Hint", {0.5f, 1}, {0, -200}, {880, 70});
    WidgetStyle::Label(hint, "HintText", "Choose the three categories you like best.", 40, Hex(0x6B5FA8));
    // The area is 900 by 1100, which holds nine rows of chips: 9 x 96 plus 8 gaps of 18 makes
    // 1008, and a tenth would need 1122.
    engine::GameObject& chips = At(panel, "SelectionObjectParent", {0.5f, 1}, {0, -820}, {900, 1100});
    popup.selectionObjectParent = &chips.transform();
    popup.playButton = &WidgetStyle::PopupButton(panel, "PlayButton", "PlayText", "PLAY", 120, {560, 150}, 60);
    engine::Ref<ZBLCategoryPreferencesPopup> self(&popup);
    popup.playButton->onClick().AddPersistentListener([self] {
        if (self) self->CloseWindow();
    });
}

// The chip has a template apart from the popup's, because it is instantiated once per
// sub-category.
void ZBLCategoryPreferencesPopup::Register() {
    engine::TypeRegistry::Register<ZBLCategoryPreferencesPopup>("ZBLCategoryPreferencesPopup");
    engine::TypeRegistry::Register<ZBLCategoryPreferencesItem>("ZBLCategoryPreferencesItem");
    engine::Templates::Register(kTemplatePath, &ZBLCategoryPreferencesPopup::BuildTemplate);
    engine::Templates::Register(kChipTemplatePath, &ZBLCategoryPreferencesPopup::BuildChip);
}
