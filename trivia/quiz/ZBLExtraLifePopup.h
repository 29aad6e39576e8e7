#pragma once
// Opened by the quiz controller after a wrong answer; the popup itself comes
// with the extra-life feature.
#include <string>

#include "ui/windows/MXRWindow.h"

class ZBLExtraLifePopup : public MXRWindow {
public:
    void Init(bool rewarded, const std::string& adTag) {
        isRewarded = rewarded;
        tag = adTag;
    }
    bool isRewarded = false;
    std::string tag;
};
