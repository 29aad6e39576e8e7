#pragma once
// The more-categories popup of the main quiz. It records the protected
// preference "moreCatShown" when it opens, so the game-specific popup rule
// offers it once.
#include "ui/windows/MXRWindow.h"

class ZBLMoreCategoriesPopup : public MXRWindow {
public:
    static constexpr const char* kShownKey = "moreCatShown";

protected:
    void OnEnable() override;
};
