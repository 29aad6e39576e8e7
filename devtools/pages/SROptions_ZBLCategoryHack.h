#pragma once
// The quiz titles' category page: the running quiz's progress at its
// difficulty, a step that nearly uses that difficulty up, the three forced
// offer slots and the fake install campaign. Its Back row returns to the
// title page.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"
#include "trivia/quiz/ZBLSubCategoryDictionary.h"

class SROptions_ZBLCategoryHack : public MaxaroonSROptionsParent<SROptions_ZBLCategoryHack> {
public:
    static constexpr const char* kSlotNames[3] = {"General", "Sports", "Entertainment"};

    SROptions_ZBLCategoryHack();

    // "no current quiz", "no current progress", or
    // "{category}:{difficulty} {seen}/{questions} Completed".
    static std::string CurrentCategoryDifficulty();
    // The seen count of the running quiz's category at the current
    // question's difficulty becomes that difficulty's size less 2.
    static void NearlyExhaustCategoryDifficulty();
    // Stores `n` for slot 0 (General), 1 (Sports) or 2 (Entertainment), then
    // forces that slot: -1 clears it, n >= 1 names the n-th listed
    // sub-category, anything else leaves the forced offer alone.
    void SelectSlot(int slot, int n);

    // The sub-categories available when the page was made.
    ZBLSubCategoryDictionary::CategoryMap availableSubCategories;
    int generalCategorySelected = -1;
    int sportsCategorySelected = -1;
    int entertainmentCategorySelected = -1;

private:
    int& Selected(int slot);
};
