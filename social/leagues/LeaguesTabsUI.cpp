/*
 * Keeps one tab's text, sprite, tappability and drawing order in step with its toggle. Awake
 * subscribes to the toggle's changes, Start applies its current state once, and later changes take
 * the same OnValueChanged path.
 */
#include "social/leagues/LeaguesTabsUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/themes/ThemedText.h"

namespace MXR::Social::Leagues {

engine::Toggle* LeaguesTabsUI::toggle() const { return GetComponent<engine::Toggle>(); }

void LeaguesTabsUI::Awake() {
    engine::Toggle* tab = toggle();
    // A nonzero token_ means the listener is already added, so a repeated Awake does not add
    // another.
    if (!tab || token_) return;
    engine::Ref<LeaguesTabsUI> self(this);
    token_ = tab->onValueChanged().AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void LeaguesTabsUI::Start() {
    // Sets the text for a tab without a toggle; with one, the next line overrides it.
    ApplyText(selectedByDefault);
    if (engine::Toggle* tab = toggle()) OnValueChanged(tab->isOn());
}

void LeaguesTabsUI::ApplyText(bool selected) {
    if (themedText)
        themedText->ApplyThemeTextSettings(selected ? selectedTabTextSetting : unselectedTabTextSetting);
    else if (textOutline)
        textOutline->SetEnabled(selected);
}

void LeaguesTabsUI::OnValueChanged(bool selected) {
    ApplyText(selected);
    if (tabImage) {
        const std::string& sprite = selected ? selectedTabSprite : unselectedTabSprite;
        // An empty sprite name keeps the image already shown.
        if (!sprite.empty()) tabImage->SetSprite(sprite);
    }
    if (engine::Toggle* tab = toggle()) tab->SetInteractable(!selected);
    if (selected) {
        // Drawn above the bar and the underline: both go up first, the tab last.
        if (tabsBar) tabsBar->SetAsLastSibling();
        if (tabUnderline) tabUnderline->SetAsLastSibling();
        transform().SetAsLastSibling();
    } else {
        transform().SetSiblingIndex(desiredSiblingIndex);
    }
}

}  // namespace MXR::Social::Leagues
