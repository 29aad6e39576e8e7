/*
 * Fills a category button from the values handed to it and keeps its countdown current.
 * SetCategoryButton stores the end time and draws the first countdown at once; after that
 * UpdateLogic repeats UpdateTimeRemaining. The stored name stays as given, while the label is a
 * cleaned-up form of it.
 */
#include "trivia/quiz/ZBLCategoryButton.h"

#include <fmt/format.h>

#include "core/util/DateTimeCheat.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLCategorySelection.h"

namespace {

// Removes each match and searches on from the same spot, so "FTUXAFTUX" becomes "A". The match is
// case-sensitive.
std::string WithoutFtux(std::string name) {
    static const std::string kFtux = "FTUX";
    for (size_t at = name.find(kFtux); at != std::string::npos; at = name.find(kFtux, at)) name.erase(at, kFtux.size());
    return name;
}

}  // namespace

void ZBLCategoryButton::SetCategoryButton(const Picture& image, const std::string& name, int rank,
                                          const Picture& eventImage, bool hasEndTime, const engine::DateTime& end,
                                          bool showPromoHighlight) {
    myCat = name;
    if (image && categoryImage) {
        categoryImage->SetSprite(image);
        categoryImage->SetPreserveAspect(true);
    }
    if (categoryName)
        categoryName->SetText(name.empty() ? "NULL" : WithoutFtux(ZBLCategorySelection::ToUpperCategory(name)));

    if (categoryRank) categoryRank->SetText(std::to_string(rank));
    // A rank of 0 or less hides the badge, though its text is still written.
    if (categoryRankNotification) categoryRankNotification->SetActive(rank > 0);

    // Both values must be stored before UpdateTimeRemaining below, which reads them.
    showPromoEndTime = hasEndTime;
    endTime = end;
    if (timeRemaining) {
        timeRemaining->gameObject().SetActive(hasEndTime);
        UpdateTimeRemaining();
    }

    if (promoCategoryHighlight) promoCategoryHighlight->SetActive(showPromoHighlight);

    if (eventIcon) {
        if (eventImage) eventIcon->SetSprite(eventImage);
        eventIcon->gameObject().SetActive(static_cast<bool>(eventImage));
    }
}

void ZBLCategoryButton::SetCategoryName(const std::string& name) {
    if (categoryName) categoryName->SetText(WithoutFtux(name));
}

void ZBLCategoryButton::UpdateTimeRemaining() {
    // While `animating` is set, neither the text nor the button's interactable state is touched.
    if (animating || !showPromoEndTime || !timeRemaining) return;
    const engine::TimeSpan difference = endTime - DateTimeCheat::UtcNow();
    timeRemaining->SetText(GetDateString(difference));
    if (engine::Button* button = MyButton()) button->SetInteractable(difference > engine::TimeSpan::Zero);
}

engine::Button* ZBLCategoryButton::MyButton() {
    // The flag, not the pointer, records the lookup, so a failed search isn't repeated on each
    // refresh either.
    if (!buttonLookedUp_) {
        myButton = GetComponent<engine::Button>();
        buttonLookedUp_ = true;
    }
    return myButton.get();
}

std::string ZBLCategoryButton::GetDateString(const engine::TimeSpan& difference) {
    // Each unit is chosen by the total: 26 hours 5 minutes gives "1d 2h 5m", and 90 minutes gives
    // "1h 30m 0s".
    if (difference <= engine::TimeSpan::Zero) return "0m 0s";
    if (difference.TotalDays() >= 1)
        return fmt::format("{}d {}h {}m", difference.Days(), difference.Hours(), difference.Minutes());
    if (difference.TotalHours() >= 1)
        return fmt::format("{}h {}m {}s", difference.Hours(), difference.Minutes(), difference.Seconds());
    return fmt::format("{}m {}s", difference.Minutes(), difference.Seconds());
}
