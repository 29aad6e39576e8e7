/*
 * Carries a text style between a ThemeTextSettings and the components on one object. Applying
 * pushes font and colour into the Text, then switches, recolours or adds the outline and shadow
 * effects; updating reads the same values back into the style. Both directions walk the object's
 * Shadow components and tell an Outline apart by a cast, because Outline is itself a kind of
 * Shadow.
 */
#include "ui/themes/ThemedText.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Text.h"
#include "ui/themes/ThemeTextSettings.h"

void ThemedText::ApplyThemeTextSettings(const ThemeTextSettings& style) {
    // An object without a Text still gets its effects set below.
    if (engine::Text* text = gameObject().GetComponent<engine::Text>()) {
        text->SetFont(style.font);
        text->SetColor(style.color);
    }
    bool outlineFound = false;
    bool shadowFound = false;
    const bool inEditor = !engine::Application::isPlaying();
    for (engine::Shadow* effect : gameObject().GetComponents<engine::Shadow>()) {
        // Without this cast an outline would be given the shadow's colour and offset.
        const bool isOutline = dynamic_cast<engine::Outline*>(effect) != nullptr;
        const bool used = isOutline ? style.outline : style.shadow;
        effect->SetEnabled(used);
        if (used) {
            effect->SetEffectColor(isOutline ? style.outlineColor : style.shadowColor);
            effect->SetEffectDistance(isOutline ? style.outlineOffset : style.shadowOffset);
            (isOutline ? outlineFound : shadowFound) = true;
        } else if (inEditor) {
            // Logged only while the application is not playing; the unused effect stays on the
            // object, disabled.
            engine::Log::Info(std::string(isOutline ? "You can remove Outline from " : "You can remove Shadow from ") +
                              transform().GetPath() + " because it won't be used for " + style.useCaseName);
        }
    }
    // Reached when no existing outline took the style. A second call finds the one added here, so
    // effects don't pile up.
    if (style.outline && !outlineFound) {
        auto& outline = gameObject().AddComponent<engine::Outline>();
        outline.SetEffectColor(style.outlineColor);
        outline.SetEffectDistance(style.outlineOffset);
    }
    if (style.shadow && !shadowFound) {
        auto& shadow = gameObject().AddComponent<engine::Shadow>();
        shadow.SetEffectColor(style.shadowColor);
        shadow.SetEffectDistance(style.shadowOffset);
    }
}

void ThemedText::UpdateThemeTextSettings(ThemeTextSettings& style) const {
    if (const engine::Text* text = gameObject().GetComponent<engine::Text>()) {
        style.font = text->font();
        style.color = text->color();
    }
    bool outlineFound = false;
    bool shadowFound = false;
    // With two effects of the same kind, the last one visited decides the style's values.
    for (engine::Shadow* effect : gameObject().GetComponents<engine::Shadow>()) {
        if (dynamic_cast<engine::Outline*>(effect)) {
            outlineFound = true;
            style.outline = effect->enabled();
            style.outlineColor = effect->effectColor();
            style.outlineOffset = effect->effectDistance();
        } else {
            shadowFound = true;
            style.shadow = effect->enabled();
            style.shadowColor = effect->effectColor();
            style.shadowOffset = effect->effectDistance();
        }
    }
    // Only the flag is cleared: the style keeps its earlier colour and offset when the effect is
    // absent.
    if (!outlineFound) style.outline = false;
    if (!shadowFound) style.shadow = false;
}
