#pragma once
// What the daily bonus popup offers, and so how it lays itself out.
enum class DailyBonusUIState {
    // Ready: the pick text, boxes open to a tap, no timer.
    DEFAULT = 0,
    // Collected: one box shown open, the pick-another video offered, the timer.
    PICK_ANOTHER = 1,
    // A pick-another video was watched: boxes open to a tap again, no timer.
    EXTRA_REWARD = 2,
    // Collected and no video possible: one box open, no video button, the timer.
    FORCE_CONTINUE = 3,
    // First-use bonus ready: the first-use text, boxes open to a tap, no timer.
    FTUX_SHOW = 4,
    // First-use bonus collected: one box open, the first-use reward text, continue, the timer.
    FTUX_REWARD = 5,
};

inline const char* DailyBonusUIStateName(DailyBonusUIState state) {
    switch (state) {
        case DailyBonusUIState::DEFAULT: return "DEFAULT";
        case DailyBonusUIState::PICK_ANOTHER: return "PICK_ANOTHER";
        case DailyBonusUIState::EXTRA_REWARD: return "EXTRA_REWARD";
        case DailyBonusUIState::FORCE_CONTINUE: return "FORCE_CONTINUE";
        case DailyBonusUIState::FTUX_SHOW: return "FTUX_SHOW";
        case DailyBonusUIState::FTUX_REWARD: return "FTUX_REWARD";
    }
    return "DEFAULT";
}
