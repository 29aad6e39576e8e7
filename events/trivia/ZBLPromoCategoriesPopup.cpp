#include "events/trivia/ZBLPromoCategoriesPopup.h"

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/popups/PlaceholderWindow.h"

namespace {
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

void ZBLPromoCategoriesPopup::SetupWithPromo(std::shared_ptr<ZBLPromoCategory> promo, bool hidePaidEntry,
                                             bool returnToCategorySelectOnButtonClose, bool continueToNextLevel,
                                             bool faileLevel) {
    ZBLPromoCategoriesHandler::LogLogic(
        fmt::format("SetupWithPromo hidePaidEntry {0} returnToCategorySelectOnButtonClose {1} continueToNextLevel {2}",
                    hidePaidEntry, returnToCategorySelectOnButtonClose, continueToNextLevel),
        "136EEA");
    ZBLPromoCategoriesHandler::CurrentlyShownPromo = promo;
    currentPromo = std::move(promo);
    paidForEntryAlready = hidePaidEntry;
    returnToCategorySelectOnClose = returnToCategorySelectOnButtonClose;
    initNextLevelOnContinue = continueToNextLevel;
    failedLevel = faileLevel;
    PlaceholderWindow* layout = GetComponent<PlaceholderWindow>();
    if (!layout || !currentPromo) return;
    if (layout->title) layout->title->SetText(currentPromo->popupTitle.empty() ? "SPECIAL CATEGORY" : currentPromo->popupTitle);
    std::string body = currentPromo->popupBodyText1.empty() && currentPromo->popupBodyText2.empty()
                           ? Upper(currentPromo->subCategoryName)
                           : currentPromo->popupBodyText1 + "\n" + currentPromo->popupBodyText2;
    if (ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance()) {
        const int remaining = handler->GetRemainingLevelsForPromo(*currentPromo);
        body += remaining <= 0 ? "\n\nClick the reward button to\nclaim your prize!"
                               : fmt::format("\n\nComplete {0} level{1} to earn the next reward!", remaining,
                                             remaining < 2 ? "" : "s");
    }
    layout->SetMessage(body);
}

void ZBLPromoCategoriesPopup::RegisterTemplate() {
    PlaceholderWindow::RegisterTemplate(
        "ZBLPromoCategoriesPopup", "SPECIAL CATEGORY", "A category of its own, for a limited time.",
        [](engine::GameObject& root) -> MXRWindow& { return root.AddComponent<ZBLPromoCategoriesPopup>(); });
}
