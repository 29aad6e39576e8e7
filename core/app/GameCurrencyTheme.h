#pragma once
#include <string>

class GameCurrencyTheme {
public:
    std::string mainCurrencyPrettyName;

    // The stored name; an empty one becomes "Credits".
    const std::string& MainCurrencyPrettyName() {
        if (mainCurrencyPrettyName.empty()) mainCurrencyPrettyName = "Credits";
        return mainCurrencyPrettyName;
    }
};
