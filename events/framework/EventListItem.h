#pragma once
// One row of the events list: the event's title, its remaining time (each
// second), a caption, and a content area the event's handler fills. A tap
// opens the event through its handler, and queues the list's reopening for
// when the event's popup closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Text;
}
class KVEventHandler;
class PrefabsFromFolder;
class UGUINetworkedButton;

class EventListItem : public engine::Behaviour {
public:
    static constexpr const char* kContentsFolder = "Prefabs/Events/Contents";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> viewEventButtonText;
    engine::Ref<UGUINetworkedButton> button;
    engine::Ref<PrefabsFromFolder> prefabs;
    // Shared with the controller, which owns the handler's life.
    std::shared_ptr<KVEventHandler> myHandler;

    // Run in order with the connection check's answer of a tap.
    std::vector<std::function<void(bool)>> connectionClickListeners;

    void InitWithEventHandler(std::shared_ptr<KVEventHandler> handler);
    void SetTimerText(engine::DateTime timeEnd);
    // "0d 1h 0m 0s".
    static std::string FormatTimeLeft(engine::TimeSpan left);

protected:
    void OnDestroy() override;

private:
    engine::Routine RefreshRoutine();
    engine::RoutineHandle refresh_;
};
