#pragma once
// The support button: opens the list of frequently asked questions. Players
// flagged as trolls never see it.
#include "core/util/MyButton.h"

class ButtonOpenHelpShift : public MyButton {
public:
    void OnButtonClick() override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    static bool PlayerIsTroll();
    void HideForTroll();
};
