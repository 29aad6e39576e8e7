/*
 * Passes the knobs' update section to UpdatePrompt on each server answer, but opens the popup only
 * on the first one. Later answers just refresh the flag.
 */
#include "core/app/UpdatePromptComponent.h"

#include "core/app/App.h"
#include "core/app/UpdatePrompt.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"

UpdatePromptComponent::UpdatePromptComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "UpdatePromptComponent";
}

void UpdatePromptComponent::Configure() {
    harbrook::storage::KnobsModel* knobs = App::Storage() ? App::Storage()->getKnobs() : nullptr;
    if (!knobs) {
        // Null drops the stored section and clears the due flag.
        UpdatePrompt::Init(nullptr);
        return;
    }
    harbrook::storage::JsonDictionary section = knobs->getUpdatePromptConfiguration();
    // Init copies the section, so a pointer to this local is enough.
    UpdatePrompt::Init(&section);
}

void UpdatePromptComponent::onInitialServerUpdate() {
    Configure();
    if (UpdatePrompt::ShouldShowUpdatePrompt) UpdatePrompt::ShowUpdatePromptPopup();
}

void UpdatePromptComponent::onServerUpdate() { Configure(); }
