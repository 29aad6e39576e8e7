#pragma once
// The religious edition's economy (title 25). Least form: the main quiz's
// economy; the edition's issue adds its own settings.
#include "trivia/quiz/ZBLEcon.h"

class HVSEcon : public ZBLEcon {
public:
    void ReadFromKnobs() override;

    // Bundles popup openings allowed within one offer.
    int maxLTBPopupCanBeShown = 8;
};
