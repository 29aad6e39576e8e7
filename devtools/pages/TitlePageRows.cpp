/*
 * Holds the row builders and navigation helpers that several debug pages have in common. The Add
 * functions register rows on the page they are given, and the work happens later, when a row is
 * pressed or its value is read. Rows that open another page keep a reference to their own page, so
 * that page must outlive them. No state is kept here: switches read and write preferences,
 * directly or through the root page's static functions, and the debug service holds the list of
 * shown pages.
 */
#include "devtools/pages/TitlePageRows.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "devtools/SROptions_DateTime.h"
#include "devtools/SROptions_Player.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugScreens.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/debugconsole/DebugConsole.h"

namespace title_pages {

using platform::debugconsole::RowKind;

// Looked up anew on each call, and the behaviour keeps ownership, so fetch the pointer for each
// use rather than storing it.
HackBehavior* Hooks() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->hackBehavior.get() : nullptr;
}

void AddLink(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption,
             const std::string& category, std::optional<int> sort, std::function<MaxaroonSROptionsParent<>&()> target) {
    // The target is copied into the row and called only on a press, so adding a link does not
    // touch the page it leads to.
    page.AddAction(member, caption, category, sort, [&page, target] { page.OpenPage(target()); }, RowKind::Link);
}

void AddTextWindow(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption,
                   const std::string& category, std::optional<int> sort, const std::string& windowTitle,
                   std::function<std::string()> builder) {
    page.AddAction(
        member, caption, category, sort,
        [windowTitle, builder] { MaxaroonSROptionsController::OpenTextWindow(windowTitle, builder); }, RowKind::HUD);
}

void AddErrorLogRows(MaxaroonSROptionsParent<>& page) {
    page.AddAction("CopyClientErrors", "Copy Client Errors", "Logs", 0, [] { MaxaroonSROptionsMain::CopyClientErrors(); });
    page.AddAction("ShareClientErrors", "Share Client Errors", "Logs", 0,
                   [] { MaxaroonSROptionsMain::ShareClientErrors(); });
}

void AddBannerSwitch(MaxaroonSROptionsParent<>& page, const std::string& member, const std::string& caption) {
    // Both directions go through the root page's static functions, so this switch and the root
    // page's own one show the same stored setting.
    page.AddSwitch(member, caption, "Debug", 302, [] { return MaxaroonSROptionsMain::DebugBannerShown(); },
                   [](bool on) { MaxaroonSROptionsMain::SetDebugBannerShown(on); });
}

void AddDisplayCardValueSwitch(MaxaroonSROptionsParent<>& page) {
    page.AddSwitch("DisplayCardValue", "DisplayCardValue", "Game", 0,
                   [] { return CPlayerPrefs::GetBool("DisplayCardValue"); },
                   [](bool on) { CPlayerPrefs::SetBool("DisplayCardValue", on); });
}

void AddGameOfTheDayLink(MaxaroonSROptionsParent<>& page, std::optional<int> sort) {
    page.AddAction(
        "GameOfTheDay", "Game of the Day", "", sort,
        [&page] {
            // Support is asked for at the press, not when the row is added, so the row is listed
            // for every title.
            if (MetaGameBehavior::Current().supportsGOTDPopup())
                page.OpenPage(SROptions_GameOfTheDay::Instance());
            else
                DebugMessageDisplay::DisplayMessage("Does not support game of the day.", 3);
        },
        RowKind::Link);
}

void AddSharedLinks(MaxaroonSROptionsParent<>& page) {
    // The lambdas spell out their return type because a deduced one would drop the reference and
    // try to return a copy of the page.
    AddLink(page, "General", "General", "", 0, []() -> MaxaroonSROptionsParent<>& { return SROptions_General::Instance(); });
    AddLink(page, "Player", "Player", "", 1, []() -> MaxaroonSROptionsParent<>& { return SROptions_Player::Instance(); });
    AddLink(page, "DateTime", "Date & Time", "", 2,
            []() -> MaxaroonSROptionsParent<>& { return SROptions_DateTime::Instance(); });
    AddLink(page, "Store", "Store", "", 3, []() -> MaxaroonSROptionsParent<>& { return SROptions_Store::Instance(); });
    AddLink(page, "Ads", "Ads", "", 4, []() -> MaxaroonSROptionsParent<>& { return SROptions_Ads::Instance(); });
    AddLink(page, "UIs", "UIs", "", 5, []() -> MaxaroonSROptionsParent<>& { return SROptions_UIs::Instance(); });
}

std::string NextLocale(const std::string& current, const std::vector<std::string>& names) {
    // Besides having nothing to return, an empty list would make the modulo below divide by zero.
    if (names.empty()) return {};
    std::string key = current;
    std::replace(key.begin(), key.end(), '-', '_');
    const auto found = std::find(names.begin(), names.end(), key);
    // An unknown locale counts as the first, so the next is the second.
    const std::size_t at = found == names.end() ? 0 : static_cast<std::size_t>(found - names.begin());
    // The modulo wraps the last name to the first. With en, pt_BR and fr, "pt-BR" is looked up as
    // pt_BR at index 1 and gives "fr", "fr" gives "en", and an unlisted "xx" gives "pt-BR".
    std::string next = names[(at + 1) % names.size()];
    std::replace(next.begin(), next.end(), '_', '-');
    return next;
}

void ReturnTo(MaxaroonSROptionsParent<>& page, MaxaroonSROptionsParent<>* opener) {
    if (!opener) {
        page.GoBack(MaxaroonSROptionsParent<>::BackTarget::TitlePage);
        return;
    }
    // GoBack can lead only to the title or root page, so for a remembered opener its steps are
    // repeated here with that page as the destination.
    auto* service = platform::debugconsole::DebugService::Instance();
    if (!service) return;
    service->ClearPinnedOptions();
    service->RemoveOptionContainer(page);
    service->AddOptionContainer(*opener);
}

}  // namespace title_pages
