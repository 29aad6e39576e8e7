#pragma once
// The FOMO pack's progress on the device: one JSON object stored as plain
// text under "evt_fomo_prg".
#include <string>

#include "events/framework/EventProgression.h"

class FOMOPackProgress : public EventProgression {
public:
    static constexpr const char* kPrefKey = "evt_fomo_prg";

    int eventId = 0;
    // Player level the level-complete trigger last showed the pack at.
    int ShowedLevel = -1;
    // The first showing's date-time text; empty while the pack timer has not started.
    std::string LastShownAt;
    bool purchased = false;

    // Takes the four values when the stored text is a JSON object; an entry
    // of another type keeps the field's current value.
    void LoadFromJSON() override;
    // Writes the object and asks for one coalesced store write.
    void SaveToJSON() override;
    void Delete() override;
};
