#pragma once
// A title's theme list; the first entry is the default theme.
#include <memory>
#include <vector>

#include "ui/themes/UITheme.h"

class UIThemes {
public:
    std::vector<std::shared_ptr<UITheme>> themes;

    // The first theme of that type, or null.
    std::shared_ptr<UITheme> Find(Themes type) const {
        for (const auto& theme : themes)
            if (theme && theme->themeType == type) return theme;
        return nullptr;
    }
};
