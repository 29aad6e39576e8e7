#pragma once
// Window routing, the same for every title: a window request goes to the
// leagues window manager while the leagues scene is loaded, else to the store
// scene's manager while it may show windows, else to the scene's "queue_main";
// a flyout goes to the leagues flyout manager, else to "queue_flyout". Window
// templates live at "Prefabs/Windows/<type>".
#include <string>

class MXRWindow;

namespace monolith {

constexpr const char* kWindowFolder = "Prefabs/Windows/";
constexpr const char* kQueueName = "queue_main";
constexpr const char* kFlyoutQueueName = "queue_flyout";

// The window of that type (full type name), queued or shown; null when nothing
// could open it (no queue controller: "no monolith controller?" is logged).
MXRWindow* Show(const std::string& windowType, bool showNext);
MXRWindow* ShowFlyOut(const std::string& windowType, bool showNext);
// The shown window of "queue_main", or null.
MXRWindow* Current();
// Shown plus waiting windows of "queue_main".
int Count();

}  // namespace monolith
