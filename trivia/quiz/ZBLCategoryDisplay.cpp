/*
 * Writes a category's name, icon and figures into whichever widgets are set; the two calls are
 * independent of each other.
 */
#include "trivia/quiz/ZBLCategoryDisplay.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ZBLCategoryDisplay::DisplayCategory(const std::string& name,
                                         std::shared_ptr<const engine::render::Sprite> catSprite, bool grayOut) {
    if (categoryNameText) categoryNameText->SetText(name);
    if (!categoryImage) return;
    categoryImage->SetSprite(std::move(catSprite));
    if (grayOut) categoryImage->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
}

void ZBLCategoryDisplay::DisplayCategoryDetails(int crowns, int completedPercentage) {
    if (crownText) crownText->SetText(std::to_string(crowns));
    // The percentage is printed as given, without clamping or rounding: 42 becomes "42%".
    if (completedText) completedText->SetText(fmt::format("{}%", completedPercentage));
}
