#include "core/RegisterGame.h"

#include "core/RegisterCore.h"
#include "devtools/RegisterDevtools.h"
#include "engagement/RegisterEngagement.h"
#include "engine/input/InputSystem.h"
#include "engine/media/MediaSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/UiControls.h"
#include "events/RegisterEvents.h"
#include "framework/RegisterFramework.h"
#include "offers/RegisterOffers.h"
#include "services/RegisterServices.h"
#include "social/RegisterSocial.h"
#include "store/RegisterStore.h"
#include "titles/RegisterTitles.h"
#include "trivia/RegisterTrivia.h"
#include "ui/RegisterUi.h"

// Later folders (trivia, offers, events, ...) add their Register call here.
void RegisterGame() {
    // Engine component types first: clones and by-name lookups of game objects need them.
    engine::UiSystem::RegisterTypes();
    engine::UiSystem::UsePackagedPictures();
    engine::UiControls::RegisterTypes();
    engine::InputSystem::RegisterTypes();
    engine::MediaSystem::RegisterTypes();
    RegisterCore();
    RegisterFramework();
    RegisterUi();
    RegisterStore();
    RegisterOffers();
    RegisterServices();
    RegisterEngagement();
    RegisterEvents();
    RegisterSocial();
    RegisterTrivia();
    RegisterTitles();
    RegisterDevtools();
}
