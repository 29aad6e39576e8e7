/*
 * Reads and writes the engine::Text on the same object; without one, reading gives nullopt and
 * writing does nothing.
 */
#include "core/app/UGUILocalizeTMP.h"

#include "engine/ui/Text.h"

std::optional<std::string> UGUILocalizeTMP::getCurrentText() const {
    if (auto* label = GetComponent<engine::Text>()) return label->text();
    return std::nullopt;
}

void UGUILocalizeTMP::updateLabel(const std::string& text) {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(text);
}
