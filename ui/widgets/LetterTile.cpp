/*
 * Reads and writes the tile's letter and fades its highlight, doing nothing for a part that is not
 * assigned.
 */
#include "ui/widgets/LetterTile.h"

#include "core/app/App.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/themes/UITheme.h"

void LetterTile::Start() {
    if (!highlight) return;
    if (ThemesHandler* themes = App::ThemesHandler())
        if (UITheme* theme = themes->CurrentTheme()) highlight->SetColor(theme->themeSettings.tileHighlightColor);
    // Hides through the renderer's alpha, the value SetHighlight fades, so the theme colour set
    // above stays as it is.
    highlight->SetRendererAlpha(0);
}

std::string LetterTile::letter() const { return letterText ? letterText->text() : std::string(); }

void LetterTile::SetLetter(const std::string& text) {
    if (letterText) letterText->SetText(text);
}

void LetterTile::SetHighlight(bool state) {
    isHiglighted = state;
    if (highlight) highlight->CrossFadeAlpha(state ? 1.0f : 0.0f, kHighlightFadeSeconds, true);
}
