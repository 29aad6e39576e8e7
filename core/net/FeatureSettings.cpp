/*
 * Waits on the notification center for the settings handler and then registers the feature once.
 * Start adds the observer, the ready message runs the virtual RegisterFeature, and OnDestroy takes
 * the observer away again.
 */
#include "core/net/FeatureSettings.h"

#include "core/app/NotificationCenter.h"
#include "core/util/D.h"
#include "engine/object/TypeRegistry.h"

void FeatureSettings::RegisterFeature() {
    D::LogClientError(TypeName() + " has no Override for RegisterFeature.", "default", this);
}

void FeatureSettings::Start() {
    if (subscribed) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kReadyMessage);
        observing_ = true;
    }
}

void FeatureSettings::OnDestroy() {
    // Tracks whether Start really added the observer, which it skips when already subscribed or
    // without a center.
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kReadyMessage);
}

void FeatureSettings::OnSettingsHandlerReady(const Notification&) {
    // A repeated ready message must not register the feature twice.
    if (subscribed) return;
    RegisterFeature();
    subscribed = true;
}

void FeatureSettings::Register() {
    engine::TypeRegistry::RegisterName<FeatureSettings>("FeatureSettings");
    NotificationCenter::RegisterHandler<FeatureSettings>(kReadyMessage, &FeatureSettings::OnSettingsHandlerReady);
}
