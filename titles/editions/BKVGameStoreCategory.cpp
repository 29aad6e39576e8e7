/*
 * Builds the store's category with two translucent panels behind its content and registers it,
 * with the no-ads row, for the title's folder. The shared layout is built first and the panels are
 * added to it. For the no-ads group the same panels are switched off again.
 */
#include "titles/editions/BKVGameStoreCategory.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/StoreScreenTemplates.h"
#include "titles/editions/BKVStoreItem_NoAds.h"

using WidgetStyle::Hex;

void BKVGameStoreCategory::SetupNoAdsGroup() {
    // Either panel may be unset, for example on a category that was not built by BuildTemplate.
    if (itemGroupBG) itemGroupBG->SetActive(false);
    if (categoryBG) categoryBG->SetActive(false);
}

void BKVGameStoreCategory::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& category = root.AddComponent<BKVGameStoreCategory>();
    GameStoreCategory::BuildLayout(root, category);

    // Behind the title bar and the items, outside the category's layout.
    auto background = [&](const char* name, const char* shape, engine::Color colour, engine::Vector2 offsetMin,
                          engine::Vector2 offsetMax) -> engine::GameObject& {
        engine::GameObject& go = WidgetStyle::Child(root, name);
        // Without this the category's layout group would give the panel a slot among the title and
        // the items.
        go.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        auto& rect = WidgetStyle::Stretch(go);
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
        WidgetStyle::ShapeImage(go, shape, colour).SetRaycastTarget(false);
        // Each new panel goes to the very back, so the one made last lies deepest. The items'
        // panel must therefore be made before the whole-category one, or it would be covered by
        // it.
        go.transform().SetSiblingIndex(0);
        return go;
    };
    // The items' panel starts under the title bar (top padding and bar).
    constexpr float kUnderTitle = 10 + GameStoreCategory::kTitleHeight - 6;
    engine::GameObject& items = background("ItemGroupBG", "shape/rounded_panel/30", Hex(0xFFFFFF, 0.16f),
                                           {8, 8}, {-8, -kUnderTitle});
    engine::GameObject& whole = background("CategoryBG", "shape/rounded_panel/40", Hex(0x081634, 0.45f), {0, 0},
                                           {0, 0});
    category.itemGroupBG = &items;
    category.categoryBG = &whole;
}

namespace BKVStoreTemplates {

void Register() {
    engine::TypeRegistry::Register<BKVGameStoreCategory>("BKVGameStoreCategory");
    engine::TypeRegistry::Register<BKVStoreItem_NoAds>("BKVStoreItem_NoAds");
    constexpr const char* kTitleFolder = "game/Brockvale/";
    StoreScreenTemplates::UseTitleBuilder(kTitleFolder, GameStoreUI::kCategoryTemplate,
                                          &BKVGameStoreCategory::BuildTemplate);
    // The shared row builder does the layout and calls the inner function only to add the
    // component, so the row keeps the common look with the edition's behaviour.
    StoreScreenTemplates::UseTitleBuilder(kTitleFolder, GameStoreUI::kNoAdsTemplate, [](engine::GameObject& go) {
        StoreScreenTemplates::BuildNoAdsRow(go, [](engine::GameObject& row) -> KVStoreItem_NoAds& {
            return row.AddComponent<BKVStoreItem_NoAds>();
        });
    });
}

}  // namespace BKVStoreTemplates
