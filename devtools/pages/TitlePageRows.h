#pragma once
// Rows the four title pages and their sub-pages share: links, text windows,
// the error-log rows, the banner switch and the running title's hooks.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class HackBehavior;

namespace title_pages {

// The running title's hooks, or null.
HackBehavior* Hooks();

// A link row: opens `target()` in place of `page`.
void AddLink(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption,
             const std::string& category, std::optional<int> sort, std::function<MaxaroonSROptionsParent<>&()> target);
// A HUD row: hides the panel and opens the text window on `builder`.
void AddTextWindow(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption,
                   const std::string& category, std::optional<int> sort, const std::string& windowTitle,
                   std::function<std::string()> builder);
// "Copy Client Errors" and "Share Client Errors" under "Logs".
void AddErrorLogRows(MaxaroonSROptionsParent<>& page);
// The debug banner switch under "Debug", sort 302.
void AddBannerSwitch(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption);
// The "DisplayCardValue" preference switch under "Game", sort 0.
void AddDisplayCardValueSwitch(MaxaroonSROptionsParent<>& page);
// The "Game of the Day" link: its page, or a toast when the title has no such popup.
void AddGameOfTheDayLink(MaxaroonSROptionsParent<>& page, std::optional<int> sort);
// The six links every title page starts with: General, Player, Date & Time,
// Store, Ads and UIs (sorts 0 to 5).
void AddSharedLinks(MaxaroonSROptionsParent<>& page);

// The next name of the list after `current` ("-" read as "_"), with "_"
// written "-"; the first when `current` is none of them.
std::string NextLocale(const std::string& current, const std::vector<std::string>& names);
// A sub-page's way back: clears the pins, takes `page` off and adds
// `opener`, or the title page when none is remembered.
void ReturnTo(MaxaroonSROptionsParent<>& page, MaxaroonSROptionsParent<>* opener);

}  // namespace title_pages
