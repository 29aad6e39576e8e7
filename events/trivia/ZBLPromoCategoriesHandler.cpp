#include "events/trivia/ZBLPromoCategoriesHandler.h"

#include "core/app/CompanyDevices.h"
#include "engine/base/Log.h"

namespace {
bool OnTestDevice() { return CompanyDevices::Instance()->CompanyDevice(); }
void Append(const std::string& text, const std::string& colour) {
    ZBLPromoCategoriesHandler::log += "<color=#" + colour + ">" + text + "</color>\n";
}
}  // namespace

void ZBLPromoCategoriesHandler::LogLogic(const std::string& text, const std::string& colour) {
    if (!OnTestDevice()) return;
    if (logPromoLogic) engine::Log::Info("PROMO CATEGORIES LOG: " + text);
    Append(text, colour);
}

void ZBLPromoCategoriesHandler::LogErrorFormat(const std::string& text) { LogError(text); }

void ZBLPromoCategoriesHandler::LogError(const std::string& text) {
    engine::Log::Error("PROMO CATEGORIES ERROR: " + text);
    if (OnTestDevice()) Append(text, "ff0000");
}
