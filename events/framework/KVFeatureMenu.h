#pragma once
// The side menu window. Here the level-complete window it was stacked on,
// which it may step back to; the menu itself comes with its own feature.
#include "ui/windows/MXRWindow.h"

class LevelCompletePopup;

class KVFeatureMenu : public MXRWindow {
public:
    engine::Ref<LevelCompletePopup> levelCompletePopup;
};
