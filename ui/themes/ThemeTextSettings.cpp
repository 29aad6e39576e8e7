/*
 * Copies the look of a text into a style, compares styles and names them.
 */
#include "ui/themes/ThemeTextSettings.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Text.h"

// Overwrites the look but appends to usedBy, so repeated calls collect paths while the last text
// decides the style. useCaseName is left alone.
void ThemeTextSettings::Populate(const engine::Text& text) {
    const std::string path = text.gameObject().transform().GetPath();
    usedBy.push_back(path);
    font = text.font();
    color = text.color();
    size = text.fontSize();
    // Only the flags are reset. Without a matching effect, the colours and offsets keep their
    // earlier values.
    outline = false;
    shadow = false;
    // Tracked apart from the flags, because a disabled effect counts as seen while leaving its
    // flag false.
    bool outlineSeen = false;
    bool shadowSeen = false;
    for (engine::Shadow* effect : text.gameObject().GetComponents<engine::Shadow>()) {
        // Outlines are Shadows as well, so this test must come first. With several of a kind the
        // last wins: an enabled outline followed by a disabled one gives false.
        if (dynamic_cast<engine::Outline*>(effect)) {
            if (outlineSeen)
                engine::Log::Warning("Found more than one outline when constructing a new ThemeTextSetting for " + path);
            outlineSeen = true;
            outline = effect->enabled();
            outlineColor = effect->effectColor();
            outlineOffset = effect->effectDistance();
        } else {
            if (shadowSeen)
                engine::Log::Warning("Found more than one shadow when constructing a new ThemeTextSetting for " + path);
            shadowSeen = true;
            shadow = effect->enabled();
            shadowColor = effect->effectColor();
            shadowOffset = effect->effectDistance();
        }
    }
}

bool ThemeTextSettings::Matches(const ThemeTextSettings& other) const {
    const float dr = color.r - other.color.r, dg = color.g - other.color.g;
    const float db = color.b - other.color.b, da = color.a - other.color.a;
    // A channel difference of 0.000001 squares to 1e-12 and matches; 0.001 gives 1e-6 and doesn't.
    // Size, effect colours and offsets are not compared, so sizes 14 and 20 can match.
    const double distance = double(dr) * dr + double(dg) * dg + double(db) * db + double(da) * da;
    return font == other.font && distance < 1e-10 && outline == other.outline && shadow == other.shadow;
}

std::string ThemeTextSettings::GetDescriptiveName(std::string_view colorHex) const {
    // The caller supplies colorHex; it isn't derived from color. Font "Arial" with "FFFFFF" and
    // both effects gives "Arial_FFFFFF_O_S".
    return fmt::format("{0}_{1}{2}{3}", font, colorHex, outline ? "_O" : "", shadow ? "_S" : "");
}
