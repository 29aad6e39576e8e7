#pragma once
// The debug hooks of the title; the developer tools fill these overrides.
#include <string>

#include "framework/behaviour/HackBehavior.h"

class CVNHackBehavior : public HackBehavior {
public:
    void Hack_CompleteLevelBehavior() override {}
    void Hack_CompleteChapterBehavior() override {}
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override { return nullptr; }
    void AppendGameLevelInfo(std::string&) override {}
};
