#pragma once
// A button that explains itself: a tap shows a fixed, localised tooltip about
// it (or about its owner), one at a time.
#include <string>

#include "core/util/MyButton.h"

class DynamicToolTip;

class DynamicToolTipButton : public MyButton {
public:
    bool topToolTip = true;
    engine::Ref<engine::GameObject> toolTipOwner;
    std::string tooltipLocKey;
    std::string toolTipText;
    engine::Ref<DynamicToolTip> currentToolTip;

    void OnButtonClick() override;
};
