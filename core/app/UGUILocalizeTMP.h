#pragma once
// Localised rich-text label of the same object. The engine's UI text renders
// the rich-text subset, so it is the label here too.
#include "core/app/UGUILocalizeComponent.h"

class UGUILocalizeTMP : public UGUILocalizeComponent {
public:
    std::optional<std::string> getCurrentText() const override;
    void updateLabel(const std::string& text) override;
};
