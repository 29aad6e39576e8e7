#pragma once
// The star piggy bank's row of the events list: the progress bar with its
// "gained/target" caption, and a glow around it once the bank is full. While a
// coin bank runs beside it, its bar stays empty.
#include <string>

#include "events/framework/EventListItemContent.h"

class EventListItemContentPiggyBank : public EventListItemContentProgressbar {
public:
    engine::Ref<engine::GameObject> bankFullGlow;

    void SetupSlider(const std::string& sliderText, float sliderValue) override;

    static void BuildTemplate(engine::GameObject& root);
    // The row's template in every title's events-list folder.
    static void Register();
};
