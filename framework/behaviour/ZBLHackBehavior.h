#pragma once
// The main quiz's debug hooks (also the premium and sports titles'): its
// title page, the running quiz's text and the available categories.
#include <string>

#include "framework/behaviour/HackBehavior.h"

class ZBLHackBehavior : public HackBehavior {
public:
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override;
    void AppendGameLevelInfo(std::string& builder) override;
    void AppendCategoriesInfo(std::string& builder) override;

    // Shared with the religious edition's hooks.
    // The quiz lines up to "CURRENT QUESTION DATA"; false (with the no-data
    // line) when no quiz runs.
    static bool AppendQuizHeader(std::string& builder);
    // The category list of the running title's question data.
    static void AppendAvailableCategories(std::string& builder);
};
