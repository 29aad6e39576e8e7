#pragma once
// The debug hooks of the title; the developer tools fill these overrides.
#include <string>

#include "framework/behaviour/HackBehavior.h"

class HVSHackBehavior : public HackBehavior {
public:
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override { return nullptr; }
    void AppendGameLevelInfo(std::string&) override {}
    void AppendCategoriesInfo(std::string&) override {}
    void ResetPlayer() override {}
};
