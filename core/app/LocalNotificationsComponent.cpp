/*
 * Connects the plugin under the title's name, clears it, then queues ScheduleNotifications. The
 * queued call holds a bare pointer to this component, so the component must not go before the
 * object that owns the timer.
 */
#include "core/app/LocalNotificationsComponent.h"

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "services/LocalNotificationsPlugin.h"

LocalNotificationsComponent::LocalNotificationsComponent(std::string gameName, std::string objectName)
    : AppComponent(std::move(gameName), std::move(objectName)) {
    componentName = "LocalNotificationsComponent";
}

void LocalNotificationsComponent::initializeOnMainThread() {
    LocalNotificationsPlugin::Initialize(gameName, true);
    LocalNotificationsPlugin::Clear();
    // Belongs to the root's object: the components live as long as it does.
    engine::Scheduler::Delay(engine::Ref<engine::Object>(App::objectContainer.get()), 2.0f,
                             [this] { ScheduleNotifications(); });
}
