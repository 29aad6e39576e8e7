#pragma once
// A button that opens one fixed window or screen by itself: its type picks the
// action from the button's table.
#include <functional>
#include <map>

#include "core/util/MyButton.h"

enum class KVConnectionlessType : int {
    NONE = 0,
    STORE = 1,
    SETTINGS = 2,
    EXTRA = 3,
    FREE_HINT = 4,
    HOW_TO_PLAY = 5,
    ADS_CONTROL = 6,
    HOW_TO_PLAY_2 = 7,
    MENU = 8,
    MINIGAMES = 9,
    STARS = 10,
    LEAGUES = 11,
    EVENTS = 12,
    WORD_IQ_MAIN = 13,
    WORD_IQ_INFO = 14,
    SETTINGS_MINI = 15,
    PETS_FOOD_STORE = 16,
    STORE_GEMS = 17,
    FREE_HINT_GEMS = 18,
    STORE_COINS = 19,
    FOREST = 20,
    ADS_CONTROL_FLYOUT = 21,
    PUZZLE_TIME_STORE = 22,
    HOW_TO_PLAY_FLYOUT = 23,
};

class KVConnectionlessPopupButton : public MyButton {
public:
    using Action = std::function<void()>;

    KVConnectionlessPopupButton();

    std::map<KVConnectionlessType, Action> ConnectionlessPopupActions;
    KVConnectionlessType ConnectionlessType = KVConnectionlessType::NONE;

    // The action of the type, then the click sound.
    void OnButtonClick() override;

    // The shared actions, one per type that has one.
    static const std::map<KVConnectionlessType, Action>& DefaultActions();

    // A round gear button that opens the small settings window.
    static constexpr const char* kSettingsButtonTemplate = "Widgets/SettingsButton";
    static void RegisterTemplates();

protected:
    void Start() override;
};
