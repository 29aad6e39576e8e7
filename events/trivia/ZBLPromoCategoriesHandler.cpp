#include "events/trivia/ZBLPromoCategoriesHandler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "engine/base/Log.h"

namespace {
bool OnTestDevice() { return CompanyDevices::Instance()->CompanyDevice(); }
void Append(const std::string& text, const std::string& colour) {
    ZBLPromoCategoriesHandler::log += "<color=#" + colour + ">" + text + "</color>\n";
}
}  // namespace

namespace {
const ZBLPromoCategoriesHandler::SpecialCategory* FindActive(const ZBLPromoCategoriesHandler& handler,
                                                             const std::string& name) {
    for (const auto& c : handler.activeCategories)
        if (c.subCategoryName == name) return &c;
    return nullptr;
}

std::string EscapeSpaces(const std::string& text) {
    std::string out;
    for (char c : text) out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}
}  // namespace

bool ZBLPromoCategoriesHandler::IsSpecialCategory(const std::string& name) {
    ZBLPromoCategoriesHandler* handler = Instance();
    return handler && handler->IsActivePromo(name);
}

bool ZBLPromoCategoriesHandler::IsActivePromo(const std::string& name) const { return FindActive(*this, name); }

std::optional<std::string> ZBLPromoCategoriesHandler::GetExpertForSpecialCategory(const std::string& name) const {
    const SpecialCategory* c = FindActive(*this, name);
    if (!c || c->expert.empty()) return std::nullopt;
    return c->expert;
}

engine::DateTime ZBLPromoCategoriesHandler::GetCategoryEndTime(const std::string& name) const {
    const SpecialCategory* c = FindActive(*this, name);
    return c ? c->endTime : engine::DateTime::MinValue;
}

std::shared_ptr<const engine::render::Sprite> ZBLPromoCategoriesHandler::GetQuestionImageFromID(
    const std::string& subCategory, const std::string& questionID) const {
    const SpecialCategory* c = FindActive(*this, subCategory);
    if (!c) return nullptr;
    auto it = c->questionImages.find(questionID);
    return it == c->questionImages.end() ? nullptr : it->second;
}

std::optional<std::string> ZBLPromoCategoriesHandler::GetQuestionVideoURLFromID(const std::string& subCategory,
                                                                               const std::string& questionID) const {
    const SpecialCategory* c = FindActive(*this, subCategory);
    if (!c || std::find(c->videoQuestionIds.begin(), c->videoQuestionIds.end(), questionID) == c->videoQuestionIds.end())
        return std::nullopt;
    // The names come from the server and become address path segments.
    if (!ZBLDataParser::IsSafePathSegment(subCategory) || !ZBLDataParser::IsSafePathSegment(questionID)) {
        LogError("refused the video address segments \"" + subCategory + "\" / \"" + questionID + "\"");
        return std::nullopt;
    }
    GameBehavior* behavior = App::getBehavior();
    std::string base = behavior && behavior->metaGameBehavior ? behavior->metaGameBehavior->RemoteAssetsURL() : "";
    if (!base.empty() && base.back() != '/') base += '/';
    return base + EscapeSpaces("trivia/category_promos/" + subCategory + "/" + questionID + ".mp4");
}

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

ZBLCategorySelectionInfo ZBLPromoCategoriesHandler::GetCurrentlyShownSubCategory() const {
    return ZBLCategorySelectionInfo(activeCategories.empty() ? std::string() : activeCategories.front().subCategoryName);
}

std::shared_ptr<ZBLQuizProgress> ZBLPromoCategoriesHandler::LoadQuiz(const std::string&, const std::string&) {
    return nullptr;
}
