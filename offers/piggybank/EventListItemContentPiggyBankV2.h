#pragma once
// The coin piggy bank's row of the events list: the coins in the bank as its
// caption, and a "MAX" pill once the bank is full. It shows no bar.
#include <string>

#include "events/framework/EventListItemContent.h"

class EventListItemContentPiggyBankV2 : public EventListItemContentProgressbar {
public:
    engine::Ref<engine::GameObject> maxLabel;

    // The caption and the full label; the slider is left as it is.
    void SetupSlider(const std::string& sliderText, float sliderValue) override;

    static void BuildTemplate(engine::GameObject& root);
    // The row's template in every title's events-list folder.
    static void Register();
};
