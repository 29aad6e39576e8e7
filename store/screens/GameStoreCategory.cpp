/*
 * Builds and adjusts one section of the store list, a title bar above a column of packages.
 * BuildLayout creates the objects and stores pointers to them in the category; Setup, SetSpacing
 * and XfmPackageContents work through those pointers and tolerate unset ones.
 */
#include "store/screens/GameStoreCategory.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/MetaGameBehavior.h"

// The text is written even when the title is hidden.
void GameStoreCategory::Setup(const std::string& categoryTitle, bool showTitle) {
    if (text_category_title)
        text_category_title->SetText(engine::Format(MetaGameBehavior::Current().GetTitleFormat(), categoryTitle));
    if (obj_category_title) obj_category_title->SetActive(showTitle);
}

// Changes the gap between packages, 18 after BuildLayout, and not the 8 between title and
// contents.
void GameStoreCategory::SetSpacing(float spacing) {
    if (layout_pack_contents) layout_pack_contents->SetSpacing(spacing);
}

// Null while no contents layout is set, so test it before parenting anything to it.
engine::Transform* GameStoreCategory::XfmPackageContents() const {
    return layout_pack_contents ? &layout_pack_contents->transform() : nullptr;
}

void GameStoreCategory::BuildTemplate(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    BuildLayout(root, root.AddComponent<GameStoreCategory>());
}

// Accepts a root with or without a RectTransform; BuildTemplate has already added one.
void GameStoreCategory::BuildLayout(engine::GameObject& root, GameStoreCategory& category) {
    using WidgetStyle::Child;
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.GetComponent<engine::RectTransform>()->SetSizeDelta({1040, 0});
    auto& column = root.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetSpacing(8);
    column.SetPadding({0, 0, 10, 24});
    // The height follows the children, so the 0 set above is only a starting value; the width
    // stays 1040.
    root.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    engine::GameObject& title = Child(root, "Title");
    title.GetComponent<engine::RectTransform>()->SetSizeDelta({1000, kTitleHeight});
    // Fixed heights (min = preferred): a list laid out before it was fitted never squeezes them.
    auto& titleSize = title.AddComponent<engine::LayoutElement>();
    titleSize.SetMinHeight(kTitleHeight);
    titleSize.SetPreferredHeight(kTitleHeight);
    engine::GameObject& bar = Child(title, "Bar");
    WidgetStyle::Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 84});
    WidgetStyle::PillImage(bar, WidgetStyle::Hex(0x0E1B3D, 0.85f), 84).SetRaycastTarget(false);
    engine::Text& text = WidgetStyle::Label(bar, "Text", "", 52, WidgetStyle::Hex(0xFFE08A));

    engine::GameObject& contents = Child(root, "Contents");
    contents.GetComponent<engine::RectTransform>()->SetSizeDelta({1000, 0});
    auto& items = contents.AddComponent<engine::VerticalLayoutGroup>();
    items.SetChildAlignment(engine::TextAnchor::UpperCenter);
    items.SetChildControlWidth(false);
    // Packages keep their own sizes and are only positioned here. Contents itself starts at height
    // 0 and gets its height from the root column, which does control its children's heights.
    items.SetChildControlHeight(false);
    items.SetChildForceExpandWidth(false);
    items.SetChildForceExpandHeight(false);
    items.SetSpacing(18);

    category.obj_category_title = &title;
    category.text_category_title = &text;
    category.layout_pack_contents = &items;
}
