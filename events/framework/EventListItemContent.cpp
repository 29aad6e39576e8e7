/*
 * Fills the row contents' widgets with values the callers have already formatted; unbound widgets
 * are skipped.
 */
#include "events/framework/EventListItemContent.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"

void EventListItemContentProgressbar::SetupSlider(const std::string& sliderText, float sliderValue) {
    if (slider) slider->SetValue(sliderValue);
    if (text) text->SetText(sliderText);
}

void EventListItemContentLeaderboard::Awake() {
    // Both rank markers stay hidden until SetupLeaderboardPlayerInfo picks one of them.
    if (rank_suffix_plus_text) rank_suffix_plus_text->SetActive(false);
    if (rank_suffix_text) rank_suffix_text->gameObject().SetActive(false);
}

void EventListItemContentLeaderboard::SetupLeaderboardPlayerInfo(const std::string& rank, const std::string& suffix,
                                                                 const std::string& apples) {
    if (rank_text) rank_text->SetText(rank);
    if (rank_suffix_text) {
        // Suffix and plus marker exclude each other: "th" shows the suffix label and hides the
        // plus, an empty suffix does the reverse.
        rank_suffix_text->gameObject().SetActive(!suffix.empty());
        rank_suffix_text->SetText(suffix);
    }
    if (rank_suffix_plus_text) rank_suffix_plus_text->SetActive(suffix.empty());
    if (apples_text) apples_text->SetText(apples);
}
