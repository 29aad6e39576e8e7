/*
 * Writes the configured name once at start, leaving the text untouched if the app, its
 * configuration or the text component is absent.
 */
#include "ui/widgets/SetTextToGameName.h"

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

void SetTextToGameName::Start() {
    AppConfigs* configs = App::created ? App::Configuration() : nullptr;
    if (!configs || !configs->appConfig) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(configs->appConfig->gameName);
}
