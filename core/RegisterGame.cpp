#include "core/RegisterGame.h"

#include "core/RegisterCore.h"
#include "devtools/RegisterDevtools.h"
#include "events/RegisterEvents.h"
#include "framework/RegisterFramework.h"
#include "services/RegisterServices.h"
#include "social/RegisterSocial.h"
#include "store/RegisterStore.h"
#include "titles/RegisterTitles.h"
#include "ui/RegisterUi.h"

// Later folders (trivia, offers, events, ...) add their Register call here.
void RegisterGame() {
    RegisterCore();
    RegisterFramework();
    RegisterUi();
    RegisterStore();
    RegisterServices();
    RegisterEvents();
    RegisterSocial();
    RegisterTitles();
    RegisterDevtools();
}
