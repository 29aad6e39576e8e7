#include "social/leagues/LeaguesWidgets.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

namespace MXR::Social::Leagues {

engine::ScrollRect& ScrollColumn(engine::GameObject& view, float spacing, engine::RectTransform*& content) {
    using namespace WidgetStyle;
    // Nearly clear, so that a drag between rows still scrolls.
    ShapeImage(view, "shape/white", Hex(0x1B1440, 0.01f));
    view.AddComponent<engine::RectMask2D>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject& rows = Child(view, "Content");
    content = &Place(rows, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    rows.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(content);
    scroll.SetViewport(view.GetComponent<engine::RectTransform>());
    return scroll;
}

}  // namespace MXR::Social::Leagues
