/*
 * Fills three prebuilt rows with category names and icons whenever the popup is enabled, and
 * closes the popup again if the rows can't hold the list. BuildTemplate makes the rows and pushes
 * each row's label and image into two parallel vectors, so one index means the same row in
 * categoriesToShow, categoryText and categoryImage. OnEnable hooks the two buttons, runs the fill
 * and saves the shown flag before it acts on the fill's result.
 */
#include "trivia/quiz/ZBLMoreCategoriesPopup.h"

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/progression/ZBLUtils.h"

void ZBLMoreCategoriesPopup::OnEnable() {
    MXRWindow::OnEnable();
    engine::Ref<ZBLMoreCategoriesPopup> self(this);
    // Old listeners go first because OnEnable can run again on the same object, and a second copy
    // would call CloseWindow twice for one tap.
    for (const auto& button : {continueButton, closeButton}) {
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    }
    // The result is kept until the flag is saved; returning here on a failed fill would leave the
    // preference unset.
    const bool filled = FillCategories();
    CPlayerPrefs::SetBool(POPUP_SHOWN_KEY, true);
    CPlayerPrefs::Save();
    if (!filled) CloseWindow();
}

bool ZBLMoreCategoriesPopup::FillCategories() {
    ZBLUtils* icons = ZBLUtils::Instance();
    // With three names and three rows, i runs from 0 to 2 and passes. A fourth name gives i = 3,
    // and 3 >= 3 fails after the first three rows are already filled. With fewer names, the spare
    // rows keep what they had.
    for (size_t i = 0; i < categoriesToShow.size(); ++i) {
        if (i >= categoryText.size() || i >= categoryImage.size()) {
            engine::Log::Error("More Categories Popup is borked, failing out");
            return false;
        }
        const std::string& name = categoriesToShow[i];
        if (categoryText[i]) categoryText[i]->SetText(name);
        // Without a ZBLUtils instance or an icon for the name, the image keeps its present sprite,
        // which is the template's star on a fresh popup.
        if (categoryImage[i] && icons)
            if (auto icon = icons->GetCategoryIcon(name)) categoryImage[i]->SetSprite(icon);
    }
    return true;
}

void ZBLMoreCategoriesPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject* panel =
        &WidgetStyle::PopupCard(root, {900, 1100}, {0, 0}, "MORE CATEGORIES!", Hex(0x5B46C8), 760);
    auto& popup = root.AddComponent<ZBLMoreCategoriesPopup>();

    auto* lineGo = engine::GameObject::Create<engine::RectTransform>("Subtitle", panel);
    WidgetStyle::Place(*lineGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -225}, {780, 70});
    WidgetStyle::Label(*lineGo, "SubtitleText", "Level up to unlock new categories:", 44, Hex(0x6B5FA8));

    // Three rows: an icon disc and the category's name on a soft pill.
    const uint32_t discColours[] = {0xFF8A3D, 0x3FB56B, 0x3D8BFF};
    // The bound is tied to discColours: a fourth row needs a fourth colour, or the index runs past
    // the array.
    for (int i = 0; i < 3; ++i) {
        auto* row = engine::GameObject::Create<engine::RectTransform>("Category" + std::to_string(i + 1), panel);
        // The row centres lie 380, 570 and 760 below the panel's top. At 160 high, that leaves a
        // gap of 30 between rows.
        WidgetStyle::Place(*row, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -380.0f - 190.0f * i}, {760, 160});
        WidgetStyle::PillImage(*row, Hex(0xE6DEFF), 160).SetRaycastTarget(false);
        auto* disc = engine::GameObject::Create<engine::RectTransform>("IconDisc", row);
        WidgetStyle::Place(*disc, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 0}, {140, 140});
        WidgetStyle::ShapeImage(*disc, "shape/circle", Hex(discColours[i])).SetRaycastTarget(false);
        auto* iconGo = engine::GameObject::Create<engine::RectTransform>("CategoryImage", disc);
        WidgetStyle::Place(*iconGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& icon = iconGo->AddComponent<engine::Image>();
        icon.SetSprite("shape/star");
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        popup.categoryImage.push_back(&icon);
        auto* nameGo = engine::GameObject::Create<engine::RectTransform>("Name", row);
        // Stretched anchors make the size relative to the row: 760 - 220 = 540 wide and 160 - 30 =
        // 130 high. Shifted 80 right, the label starts at x = 190, clear of the disc that ends at
        // 150.
        WidgetStyle::Place(*nameGo, {0, 0}, {1, 1}, {0.5f, 0.5f}, {80, 0}, {-220, -30});
        engine::Text& name = WidgetStyle::Label(*nameGo, "CategoryText", "", 60, Hex(0x2A1F5C));
        name.SetAlignment(engine::TextAnchor::MiddleLeft);
        popup.categoryText.push_back(&name);
    }

    popup.continueButton =
        &WidgetStyle::PopupButton(*panel, "ContinueButton", "ContinueText", "CONTINUE", 130, {480, 140}, 60);

    popup.closeButton = &WidgetStyle::PopupCloseButton(*panel);
}

void ZBLMoreCategoriesPopup::Register() {
    engine::TypeRegistry::Register<ZBLMoreCategoriesPopup>("ZBLMoreCategoriesPopup");
    engine::Templates::Register(kTemplatePath, &ZBLMoreCategoriesPopup::BuildTemplate);
}
