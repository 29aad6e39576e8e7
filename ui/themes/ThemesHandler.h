#pragma once
// The theme handler: the chosen visual theme of titles that enable themes.
// App adds it to its own object at start. Until the theme issue picks themes
// from the configuration, the current theme is None (tests may set another).
#include <string>

#include "core/app/Singletons.h"
#include "ui/themes/Themes.h"

class ThemesHandler : public MonoSingleton<ThemesHandler> {
public:
    Themes CurrentThemeType() const { return currentThemeType; }
    // "" for None, else the theme's name.
    std::string CurrentThemeName() const {
        return currentThemeType == Themes::None ? std::string() : std::string(ThemeName(currentThemeType));
    }

    Themes currentThemeType = Themes::None;
};
