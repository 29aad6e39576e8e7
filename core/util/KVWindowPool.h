#pragma once
// The windows a toggle button can open.
enum class KVWindowPool {
    NONE = 0,
    SETTINGS_MINI = 1,
    HELP = 2,
    STORE = 3,
    ADS_CONTROL = 4,
    LANGUAGE_SELECT = 5,
    HOW_TO_PLAY = 6,
    MENU = 7,
    INVITE = 8,
};
