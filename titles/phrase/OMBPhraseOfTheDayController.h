#pragma once
// The phrase of the day. Here its check on scene changes; the notification
// planning comes with the phrase game's issue.
#include "core/app/Singletons.h"

class OMBPhraseOfTheDayController : public MonoSingleton<OMBPhraseOfTheDayController> {
public:
    bool IsPlaying = false;
    int checks = 0;
    void CheckQOTD() { ++checks; }
};
