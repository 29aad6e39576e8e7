/*
 * Supplies the base class with label access through engine::Text, looked up on each call rather
 * than kept.
 */
#include "core/app/UGUILocalizeText.h"

#include "engine/ui/Text.h"

std::optional<std::string> UGUILocalizeText::getCurrentText() const {
    if (auto* label = GetComponent<engine::Text>()) return label->text();
    return std::nullopt;
}

void UGUILocalizeText::updateLabel(const std::string& text) {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(text);
}
