#pragma once
// The phrase game's debug hooks: level and chapter shortcuts in the game
// scene, its title page and the running phrase's text.
#include <string>

#include "framework/behaviour/HackBehavior.h"

class OMBHackBehavior : public HackBehavior {
public:
    void Hack_CompleteLevelBehavior() override;
    void Hack_CompleteChapterBehavior() override;
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override;
    void AppendGameLevelInfo(std::string& builder) override;
};
