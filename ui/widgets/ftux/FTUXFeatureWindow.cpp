/*
 * Shows a tutorial panel with a text and a button while an overlay spotlights the panel and the
 * features it talks about. Setup fills in the texts, collects the targets and makes the window's
 * button and the targets' buttons close it. OnEnable adds the panel to the spotlight. The two can
 * come in either order, and the overlay opens once both have run. Close undoes the listeners, the
 * overlay and the window together.
 */
#include "ui/widgets/ftux/FTUXFeatureWindow.h"

#include <algorithm>

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

// Hides both hints first, so the shuffle hint shows only if the level check further down turns it
// on; the picker hint stays hidden. Null targets are skipped, and missing text or button
// references are tolerated.
void FTUXFeatureWindow::Setup(const std::string& descriptionText, const std::string& buttonCaption,
                              const std::vector<engine::GameObject*>& featureTargets) {
    if (shuffleFtux) shuffleFtux->SetActive(false);
    if (pickerHintFtux) pickerHintFtux->SetActive(false);
    if (description) description->SetText(descriptionText);
    if (buttonText) buttonText->SetText(buttonCaption);
    engine::Ref<FTUXFeatureWindow> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    for (engine::GameObject* target : featureTargets) {
        if (!target) continue;
        if (auto* featureButton = target->GetComponentInChildren<engine::Button>(true)) {
            ftuxButtons.push_back(featureButton);
            // The token is kept with its button so that Close can remove exactly this listener and
            // leave the button's other ones alone.
            listeners_.push_back({featureButton, featureButton->onClick().AddListener(close)});
        }
        // A target without a button is still spotlighted; it just gives the player no way to close
        // the window.
        highlightFeatures.push_back(&target->transform());
    }
    if (button) listeners_.push_back({button, button->onClick().AddListener(close)});
    // The shuffle hint belongs to one exact player level, not to that level and above.
    if (MetaGameBehavior::Current().PlayerLevel() == MetaGameBehavior::Current().HintTutorialLevel() && shuffleFtux)
        shuffleFtux->SetActive(true);
    isSetup = true;
    // If the window was enabled before this point, OnEnable could not open the overlay yet and
    // left the flag for this call to act on.
    if (isEnabledCalled) OpenOverlay();
}

// The panel joins the list before the overlay opens, so it is lit along with the targets. When
// Setup has not run yet, only the flag is set, because the targets are still unknown. Enabling
// again after Setup opens the overlay directly.
void FTUXFeatureWindow::OnEnable() {
    MXRWindow::OnEnable();
    AddPanelToSpotlight();
    if (isSetup) OpenOverlay();
    else isEnabledCalled = true;
}

void FTUXFeatureWindow::AddPanelToSpotlight() {
    if (!window) return;
    engine::Transform* panel = window.get();
    // The window can be enabled more than once, so the panel is added only if it is not in the
    // list yet.
    for (const auto& existing : highlightFeatures)
        if (existing.get() == panel) return;
    highlightFeatures.push_back(panel);
}

// Turns the overlay's input handling on before showing it. Without an overlay instance the window
// still works, only without the spotlight.
void FTUXFeatureWindow::OpenOverlay() {
    GameMaskOverlay* overlay = GameMaskOverlay::Instance();
    if (!overlay) return;
    overlay->SetInteractable(true);
    overlay->SetBlockRaycasts(true);
    std::vector<engine::Transform*> spotlight;
    // Targets may have been destroyed since Setup, so the references are checked again and only
    // live ones are handed over.
    for (const auto& t : highlightFeatures)
        if (t) spotlight.push_back(t.get());
    overlay->ShowOverlay(spotlight);
}

// Reached from the window's own button or from a spotlighted feature's button. The feature buttons
// are not part of this window, so their listeners have to be taken off here or they would pile up
// with each window shown.
void FTUXFeatureWindow::Close() {
    for (const Listener& l : listeners_)
        if (l.button) l.button->onClick().RemoveListener(l.token);
    // With the list emptied, a second call finds no listeners to remove.
    listeners_.clear();
    if (GameMaskOverlay* overlay = GameMaskOverlay::Instance()) overlay->CloseOverlay();
    CloseWindow();
}

// Registers the type and a builder that assembles the window in code and fills the references
// Setup and OnEnable use. The names given to the child objects matter only for the two hints at
// the end; the rest is wired by pointer.
void FTUXFeatureWindow::RegisterTemplate() {
    engine::TypeRegistry::Register<FTUXFeatureWindow>("FTUXFeatureWindow");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        auto& rootRect = root.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the root over its whole parent.
        rootRect.SetAnchors({0, 0}, {1, 1});
        rootRect.SetSizeDelta({0, 0});
        auto& ftux = root.AddComponent<FTUXFeatureWindow>();

        engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("Panel", &root);
        auto* panelRect = panel->GetComponent<engine::RectTransform>();
        panelRect->SetSizeDelta({820, 420});
        panelRect->SetAnchoredPosition({0, -420});
        auto& panelImage = panel->AddComponent<engine::Image>();
        panelImage.SetSprite("shape/rounded_panel/36");
        // Sliced drawing keeps the rounded corners undistorted when the sprite is stretched to the
        // panel's size.
        panelImage.SetType(engine::Image::Type::Sliced);
        panelImage.SetColor(engine::Color(0.98f, 0.96f, 0.9f, 1));
        // This is the transform that AddPanelToSpotlight puts in the list.
        ftux.window = panelRect;

        engine::GameObject* text = engine::GameObject::Create<engine::RectTransform>("Description", panel);
        auto* textRect = text->GetComponent<engine::RectTransform>();
        textRect->SetSizeDelta({740, 220});
        textRect->SetAnchoredPosition({0, 70});
        auto& label = text->AddComponent<engine::Text>();
        label.SetFontSize(42);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetColor(engine::Color(0.2f, 0.16f, 0.3f, 1));
        ftux.description = &label;

        engine::GameObject* buttonObject = engine::GameObject::Create<engine::RectTransform>("Button", panel);
        auto* buttonRect = buttonObject->GetComponent<engine::RectTransform>();
        buttonRect->SetSizeDelta({320, 96});
        buttonRect->SetAnchoredPosition({0, -130});
        auto& buttonImage = buttonObject->AddComponent<engine::Image>();
        buttonImage.SetSprite("shape/rounded_panel/24");
        buttonImage.SetType(engine::Image::Type::Sliced);
        buttonImage.SetColor(engine::Color(0.27f, 0.62f, 0.33f, 1));
        // Setup attaches the closing listener to this button; none is added here.
        ftux.button = &buttonObject->AddComponent<engine::Button>();
        engine::GameObject* caption = engine::GameObject::Create<engine::RectTransform>("Text", buttonObject);
        auto* captionRect = caption->GetComponent<engine::RectTransform>();
        captionRect->SetAnchors({0, 0}, {1, 1});
        captionRect->SetSizeDelta({0, 0});
        auto& captionText = caption->AddComponent<engine::Text>();
        captionText.SetFontSize(40);
        captionText.SetAlignment(engine::TextAnchor::MiddleCenter);
        captionText.SetColor(engine::Color(1, 1, 1, 1));
        ftux.buttonText = &captionText;

        for (const char* name : {"ShuffleFtux", "PickerHintFtux"}) {
            engine::GameObject* part = engine::GameObject::Create<engine::RectTransform>(name, panel);
            part->GetComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
            part->GetComponent<engine::RectTransform>()->SetAnchoredPosition({330, 150});
            part->AddComponent<engine::Image>().SetColor(engine::Color(1, 0.8f, 0.2f, 1));
            // Both hints share one spot on the panel and start hidden, so showing both at once
            // would overlap them.
            part->SetActive(false);
            (std::string(name) == "ShuffleFtux" ? ftux.shuffleFtux : ftux.pickerHintFtux) = part;
        }
    });
}
