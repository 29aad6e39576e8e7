#pragma once
// The progressive sale's row of the events list: the tier bar with its
// caption, read from the current handler when the row shows.
#include "events/framework/EventListItemContent.h"

namespace engine {
class Image;
}

class EventListItemContentProgressiveIAP : public EventListItemContentProgressbar {
public:
    // Either bar may be missing; both show the same fraction.
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> fillText;
    engine::Ref<engine::Slider> sliderProgressBar;

    void Refresh();
    static void Register();

protected:
    void OnEnable() override { Refresh(); }
};
