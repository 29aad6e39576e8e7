#pragma once
// The guess-the-answers title's debug hooks: the level shortcut in the game
// scene, its title page and the running level's text.
#include <string>

#include "framework/behaviour/HackBehavior.h"

class CVNHackBehavior : public HackBehavior {
public:
    void Hack_CompleteLevelBehavior() override;
    void Hack_CompleteChapterBehavior() override;
    MaxaroonSROptionsParent<void>* GetGameSpecificSROptions() override;
    void AppendGameLevelInfo(std::string& builder) override;
};
