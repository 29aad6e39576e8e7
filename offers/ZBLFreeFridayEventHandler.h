#pragma once
// The free-entry live event: while it allows it, quizzes cost nothing. Its
// class-wide Instance is set only while the event runs.
class ZBLFreeFridayEventHandler {
public:
    // The event record is valid (running).
    bool eventValid = false;
    // The player finished the event.
    bool eventCompleted = false;
    // The event's popup unlock level; the free entry starts above it.
    int popupUnlockLevel = 0;

    // Valid, not completed, and the player level is above the popup unlock level.
    bool AllowFreeCost() const;

    static inline ZBLFreeFridayEventHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }
};
