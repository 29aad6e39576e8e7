#pragma once
// The religious edition's debug hooks: its title page, the quiz text with
// the whole question, and a reset that also switches notifications off.
#include <string>

#include "framework/behaviour/ZBLHackBehavior.h"

class HVSHackBehavior : public HackBehavior {
public:
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override;
    void AppendGameLevelInfo(std::string& builder) override;
    void AppendCategoriesInfo(std::string& builder) override;
    void ResetPlayer() override;
};
