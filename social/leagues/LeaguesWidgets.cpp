/*
 * Builds the shared progress bar from two pill images and a slider that shows a value but takes no
 * input.
 */
#include "social/leagues/LeaguesWidgets.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"

namespace MXR::Social::Leagues {

engine::Slider& ProgressBar(engine::GameObject& go, float height) {
    using namespace WidgetStyle;
    PillImage(go, Hex(0x1B1440), height).SetRaycastTarget(false);
    engine::GameObject& area = Child(go, "FillArea");
    // The size delta of -12 leaves a margin of 6 on each side, so a bar 60 high gets a fill 48
    // high.
    Place(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    engine::GameObject& fill = Child(area, "Fill");
    auto& fillRect = Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    PillImage(fill, Hex(0x2ECC71), height - 12).SetRaycastTarget(false);
    auto& slider = go.AddComponent<engine::Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetInteractable(false);
    // Starts empty without calling value listeners.
    slider.SetValueWithoutNotify(0);
    return slider;
}

}  // namespace MXR::Social::Leagues
