/*
 * Shows a bank as a coin and an amount in text, with a "MAX" pill once it is full. BuildTemplate
 * lays out the row and registers under every title root; SetupSlider updates it.
 */
#include "offers/piggybank/EventListItemContentPiggyBankV2.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/framework/EventTemplates.h"
#include "offers/common/OfferCard.h"

// Doesn't call the base version, as this row has no bar to fill. The value only decides the pill:
// 0.99 hides it, 1.0 and above show it.
void EventListItemContentPiggyBankV2::SetupSlider(const std::string& sliderText, float sliderValue) {
    if (maxLabel) maxLabel->SetActive(sliderValue >= 1.0f);
    if (text) text->SetText(sliderText);
}

void EventListItemContentPiggyBankV2::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    auto& content = root.AddComponent<EventListItemContentPiggyBankV2>();
    EventTemplates::BuildTextRow(root, content, 1);
    // A coin before the amount, which reads large enough to be the row's point.
    if (content.text) {
        content.text->SetFontSize(52);
        // The upper limit for automatic sizing is raised along with the font size, so it doesn't
        // hold the amount below 52.
        content.text->SetResizeTextMaxSize(52);
        content.text->SetColor(Hex(0xB7780C));
    }
    engine::GameObject& coin = WidgetStyle::At(root, "Coin", {0.5f, 0.5f}, {-140, 0}, {72, 72});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& max = WidgetStyle::At(root, "MaxLabel", {1, 0.5f}, {-80, 0}, {128, 56});
    WidgetStyle::PillImage(max, Hex(OfferCard::kRed), 56).SetRaycastTarget(false);
    WidgetStyle::Label(max, "Text", "MAX", 34).SetRaycastTarget(false);
    // Hidden at first, so a new row doesn't claim a full bank before SetupSlider has run.
    max.SetActive(false);
    content.maxLabel = &max;
}

void EventListItemContentPiggyBankV2::Register() {
    engine::TypeRegistry::Register<EventListItemContentPiggyBankV2>("EventListItemContentPiggyBankV2");
    // The same builder serves each title; only the folder in the template's path differs.
    for (const std::string& root : EventTemplates::TitleRoots())
        engine::Templates::Register(EventTemplates::RowContentsFolder(root) + "EventListItemContentPiggyBankV2",
                                    &EventListItemContentPiggyBankV2::BuildTemplate);
}
