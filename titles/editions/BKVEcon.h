#pragma once
// The sports edition's economy (title 26). Least form: the main quiz's
// economy; the edition's issue adds its own settings.
#include "trivia/quiz/ZBLEcon.h"

class BKVEcon : public ZBLEcon {
public:
    void ReadFromKnobs() override;
};
