#include "events/framework/KavelinEventsController.h"

// No handler types exist yet, so there is nobody to tell.
void KavelinEventsController::OnAppleAwarded(int /*amount*/) {}

void KavelinEventsController::InjectGemSpentTrackingInfo(engine::Json& /*properties*/) {}
