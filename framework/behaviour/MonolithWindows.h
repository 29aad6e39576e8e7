#pragma once
// Where single windows open until the window queues exist: one kept popup
// canvas that holds one window per type and shows one window at a time, the
// others waiting in request order. Window templates live at
// "Prefabs/Windows/<type>".
#include <string>

class MXRWindow;

namespace monolith {

constexpr const char* kWindowFolder = "Prefabs/Windows/";
constexpr const char* kQueueName = "queue_main";

// The window of that type: the shown one when it is shown, else the waiting
// or a new one, queued (at the front with `showNext`). Null when the type
// has no template.
MXRWindow* Show(const std::string& windowType, bool showNext);
// The shown window, or null.
MXRWindow* Current();
// Shown plus waiting windows.
int Count();

}  // namespace monolith
