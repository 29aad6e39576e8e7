/*
 * Builds the star bank's event row and updates its bar and glow. The template made by
 * BuildTemplate is registered once for each title root, and SetupSlider then refreshes a row from
 * its caption and fill value.
 */
#include "offers/piggybank/EventListItemContentPiggyBank.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventTemplates.h"
#include "offers/piggybank/PiggyBankV2Handler.h"

void EventListItemContentPiggyBank::SetupSlider(const std::string& sliderText, float sliderValue) {
    // Runs first, so that the bar can be emptied afterwards without being filled again.
    EventListItemContentProgressbar::SetupSlider(sliderText, sliderValue);
    // Judged by the value passed in and not by the bar, so a full bank glows even when its bar is
    // set to 0 below. 1.0 lights it, 0.99 doesn't.
    if (bankFullGlow) bankFullGlow->SetActive(sliderValue >= 1.0f);
    // Beside a coin bank the star bank's bar stays empty.
    if (PiggyBankV2Handler::Instance() && slider) slider->SetValue(0);
}

void EventListItemContentPiggyBank::BuildTemplate(engine::GameObject& root) {
    auto& content = root.AddComponent<EventListItemContentPiggyBank>();
    EventTemplates::BuildProgressRow(root, content);
    // The glow sits behind the bar: a soft gold pill a little larger than it.
    engine::GameObject& glow = WidgetStyle::At(root, "BankFullGlow", {0.5f, 0.5f}, {0, -22}, {548, 64});
    WidgetStyle::PillImage(glow, WidgetStyle::Hex(0xFFC83C, 0.75f), 64).SetRaycastTarget(false);
    // First among the siblings means drawn first, so the rest of the row covers the glow.
    glow.transform().SetSiblingIndex(0);
    glow.SetActive(false);
    content.bankFullGlow = &glow;
}

void EventListItemContentPiggyBank::Register() {
    engine::TypeRegistry::Register<EventListItemContentPiggyBank>("EventListItemContentPiggyBank");
    for (const std::string& root : EventTemplates::TitleRoots())
        engine::Templates::Register(EventTemplates::RowContentsFolder(root) + "EventListItemContentPiggyBank",
                                    &EventListItemContentPiggyBank::BuildTemplate);
}
