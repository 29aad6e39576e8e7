/*
 * Fills the progressive sale's event row with the player's place in the current tier, as a caption
 * and a bar fraction. Register builds the row's template for each title root, and Refresh reads
 * the handler whenever the row is enabled.
 */
#include "offers/progressive/EventListItemContentProgressiveIAP.h"

#include <string>

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "events/framework/EventTemplates.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"

void EventListItemContentProgressiveIAP::Register() {
    engine::TypeRegistry::Register<EventListItemContentProgressiveIAP>("EventListItemContentProgressiveIAP");
    for (const std::string& root : EventTemplates::TitleRoots())
        engine::Templates::Register(EventTemplates::RowContentsFolder(root) + "EventListItemContentProgressiveIAP",
                                    [](engine::GameObject& go) {
                                        auto& row = go.AddComponent<EventListItemContentProgressiveIAP>();
                                        EventTemplates::BuildProgressRow(go, row);
                                        // The shared builder fills the base class's text and
                                        // slider; these aliases point Refresh at the same objects.
                                        row.fillText = row.text;
                                        row.sliderProgressBar = row.slider;
                                    });
}

void EventListItemContentProgressiveIAP::Refresh() {
    ZBLProgressiveIAPHandler* handler = ZBLProgressiveIAPHandler::Instance;
    // Without a handler the row keeps whatever it showed before.
    if (!handler) return;
    float fraction = 1.0f;
    std::string caption;
    // Past the last tier the bar keeps its starting fraction of 1, so it shows full.
    if (handler->playerProgress >= ZBLProgressiveIAPHandler::TotalRequiredLevels()) {
        caption = Localization::Localize("max_value_upper", "MAX VALUE");
    } else {
        const int a = handler->GetCurrentTierProgress(handler->playerProgress);
        const int b = handler->GetCurrentTierRequirement(handler->playerProgress);
        caption = engine::Format("{0}/{1}", a, b);
        // 3 of 5 gives "3/5" and 0.6. A requirement of zero or less gives an empty bar and avoids
        // dividing by zero.
        fraction = a == 0 || b <= 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b);
    }
    if (fillText) fillText->SetText(caption);
    if (fillBar) fillBar->SetFillAmount(fraction);
    if (sliderProgressBar) sliderProgressBar->SetValue(fraction);
}
