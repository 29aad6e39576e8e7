#pragma once
// A tick mark on a reward progress slider: placed along its parent by value,
// labelled with the reward amount, and marked when reached. Sliders that label
// their ticks differently replace FormatMyText.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Text;
}

class ZBLDynamicSliderTick : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::Ref<engine::Text> myText;              // optional
    engine::Ref<engine::GameObject> completeImage;  // optional
    bool completeImageReplacesText = false;

    // Activates the tick at myValue / maxValue of the parent's width (plus
    // lastTickOffset for the last tick), labels it and shows the complete mark.
    void Init(float myValue, float maxValue, int myDisplayAmount, float lastTickOffset, bool isComplete);

    // ---- virtual operations, after the object slots ----
    virtual std::string FormatMyText(int myDisplayAmount);

    static constexpr const char* kTemplatePath = "Prefabs/Quiz/ZBLDynamicSliderTick";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
