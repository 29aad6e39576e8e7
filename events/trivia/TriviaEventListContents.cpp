/*
 * Fills three kinds of event rows: a description taken from the handler, a star bar with tier
 * marks, and a category text with its icon. Widgets that the template lacks are skipped, as is a
 * handler of another type.
 */
#include "events/trivia/TriviaEventListContents.h"

#include <algorithm>

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "trivia/progression/ZBLUtils.h"

void EventListItemContentCrazyCategories::Setup(KVEventHandler* eventHandler) {
    EventListItemContent::Setup(eventHandler);
    auto* crazy = dynamic_cast<ZBLCrazyCategoriesEventHandler*>(eventHandler);
    if (!crazy || !text) return;
    text->SetText(crazy->Description());
}

void ZBLStarChampionshipProgressBar::UpdateProgressBar(float progress, int tier) {
    if (fill) fill->SetFillAmount(progress);
    // Tiers count from 0, so -1 shows four gifts; tier 1 marks 0 and 1 as done and leaves gifts on
    // 2 and 3.
    for (int i = 0; i < kTiers; ++i) {
        if (giftIcons && i < giftIcons->transform().childCount())
            giftIcons->transform().GetChild(i)->gameObject().SetActive(tier < i);
        if (doneIcons && i < doneIcons->transform().childCount())
            doneIcons->transform().GetChild(i)->gameObject().SetActive(tier >= i);
    }
}

void EventListItemContentStarChampionship::UpdateProgressBar(const Param& param) {
    if (progressBar) progressBar->UpdateProgressBar(param.progress, param.tier);
}

void EventListItemContentSpecialCategories::Init(const std::string& category) {
    SetupSlider("Complete levels in\nthe " + category + " category\nto earn big rewards!", 0);
    if (!specialCatImage) return;
    ZBLUtils* utils = ZBLUtils::Instance();
    // Without an icon the image keeps its present sprite.
    if (auto icon = utils ? utils->GetCategoryIcon(category) : nullptr) specialCatImage->SetSprite(icon);
}
