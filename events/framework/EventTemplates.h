#pragma once
// The live events' templates: the shared configuration "Events" with the
// panel buttons, the events-list row and its contents, the side menu and its
// items, in every title's folders; and the main title's lobby panel.
#include <string>

namespace EventTemplates {

// The button and progress template paths of an event type, below a title root
// ("game/<Title>/").
std::string ButtonPath(const std::string& titleRoot, const std::string& type);
std::string ProgressPath(const std::string& titleRoot, const std::string& type);

void Register();

}  // namespace EventTemplates
