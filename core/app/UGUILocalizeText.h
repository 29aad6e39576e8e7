#pragma once
// Localised label on the engine's UI text of the same object.
#include "core/app/UGUILocalizeComponent.h"

class UGUILocalizeText : public UGUILocalizeComponent {
public:
    std::optional<std::string> getCurrentText() const override;
    void updateLabel(const std::string& text) override;
};
