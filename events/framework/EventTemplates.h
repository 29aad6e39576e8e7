#pragma once
// The live events' templates: the shared configuration "Events" with the
// panel buttons, the events-list row and its contents, the side menu and its
// items, in every title's folders; and the main title's lobby panel.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class EventListItemContentProgressbar;

namespace EventTemplates {

// Every title root ("game/<Title>/") the events' templates are registered under.
std::vector<std::string> TitleRoots();
// The folder of the events-list row contents below a title root, with its "/".
std::string RowContentsFolder(const std::string& titleRoot);
// The progress-bar row content's look (540 x 100: a caption above a bar) around
// `content`, which the caller has added to `root`.
void BuildProgressRow(engine::GameObject& root, EventListItemContentProgressbar& content);
// The same box with one caption of `lines` lines over its whole height, no bar.
void BuildTextRow(engine::GameObject& root, EventListItemContentProgressbar& content, int lines);

// The button and progress template paths of an event type, below a title root
// ("game/<Title>/").
std::string ButtonPath(const std::string& titleRoot, const std::string& type);
std::string ProgressPath(const std::string& titleRoot, const std::string& type);

void Register();

}  // namespace EventTemplates
