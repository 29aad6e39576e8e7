/*
 * Supplies the question data rules for a fixed set of four sports. The offer is a constant list
 * that ignores what is available, while the available sub-categories come from the inherited
 * unlock-level rule. Category names end in "QS" and the folder names do not, so the picture lookup
 * strips that ending. A promo picture wins over a packaged one.
 */
#include "titles/editions/BKVDataParser.h"

#include <cctype>

#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "trivia/progression/ZBLUtils.h"

namespace {

// The casts matter: std::tolower has undefined behaviour for a negative char, which a non-ASCII
// byte can be.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const std::vector<std::string>& BKVDataParser::PrimaryNames() {
    static const std::vector<std::string> names = {"Baseball", "Basketball", "Football", "Soccer", "QOTD"};
    return names;
}

const std::vector<std::string>& BKVDataParser::OfferedSports() {
    static const std::vector<std::string> names = {"FootballQS", "BasketballQS", "BaseballQS", "SoccerQS"};
    return names;
}

// The whole name must match: "soccerqs" gives SoccerQS, but the folder name "Soccer" gives none.
std::optional<ZBLCategoryID> BKVDataParser::SportOf(const std::string& name) {
    static const std::pair<const char*, ZBLCategoryID> ids[] = {{"BaseballQS", ZBLCategoryID::BaseballQS},
                                                                {"BasketballQS", ZBLCategoryID::BasketballQS},
                                                                {"FootballQS", ZBLCategoryID::FootballQS},
                                                                {"SoccerQS", ZBLCategoryID::SoccerQS}};
    for (const auto& [text, id] : ids)
        if (SameIgnoringCase(name, text)) return id;
    return std::nullopt;
}

std::shared_ptr<ZBLDataParser::CategoryMap> BKVDataParser::getAvailableSubCategories() {
    return AvailableByUnlockLevel();
}

std::vector<std::string> BKVDataParser::RollSelectedCateogries(CategoryMap& /*availableCatData*/) {
    return OfferedSports();
}

std::shared_ptr<const engine::render::Sprite> BKVDataParser::GetQuestionImageFromID(const std::string& subCategory,
                                                                                   const std::string& questionID) {
    if (ZBLPromoCategoriesHandler* promo = ZBLPromoCategoriesHandler::Instance())
        if (auto picture = promo->GetQuestionImageFromID(subCategory, questionID)) return picture;
    // A prefix test, as rfind from position 0 can match only at the start. Promo pictures were
    // tried before it, so they may have any id.
    if (questionID.rfind("FTUXPIC", 0) != 0) return nullptr;
    std::string folder = ZBLUtils::EnglishIconNameFor(subCategory);
    // The size check comes first because size() - 2 would wrap around on a shorter name.
    // "SoccerQS" becomes "Soccer"; a name without the ending is used whole.
    if (folder.size() >= 2 && folder.compare(folder.size() - 2, 2, "QS") == 0) folder.resize(folder.size() - 2);
    return LoadPackagedQuestionPicture(kTitle, folder, questionID);
}
