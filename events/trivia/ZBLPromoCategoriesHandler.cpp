/*
 * Fetches the limited-time promo categories from the server, slips one into the player's category
 * offer, runs its quizzes and pays gems at set counts of completed quizzes. RequestPromos leads
 * through ParsePromoResponse to currentPromos, the list that nearly all lookups search by category
 * name. TryAddingPromoCategories, hooked in by InitSpwaner, draws on that list; LoadQuiz builds
 * the quiz and OnCategoryQuizComplete counts it. GetCurrentQuizReward and CollectReward compare
 * that count with the promo's reward table. Counts, seen, started and collected promos are
 * class-wide caches loaded from preferences at first use.
 */
#include "events/trivia/ZBLPromoCategoriesHandler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/DeeplinkComponent.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "core/app/KVManagerLoader.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/DeviceProperties.h"
#include "core/app/Localization.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using engine::Json;

bool OnTestDevice() {
    CompanyDevices* devices = CompanyDevices::Instance();
    return devices && devices->CompanyDevice();
}

// Adds one line in rich-text colour to the shared log that GetLogicLog reads; the colour is six
// hex digits without the "#".
void Append(const std::string& text, const std::string& colour) {
    ZBLPromoCategoriesHandler::log += "<color=#" + colour + ">" + text + "</color>\n";
}

std::string Lower(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // of non-ASCII text become where char is signed. Such text is not meant to be folded here,
    // only plain keywords and style names.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A value as text: a string as it stands, anything else as its JSON form.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return engine::Dump(value);
}

// The text of a 32-bit integer: spaces around, an optional sign, digits.
std::optional<int> ParseInt32(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return std::nullopt;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return std::nullopt;
    long long value = 0;
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Stops while the value still fits easily, so long digit strings cannot overflow. The
        // limit is one above INT_MAX to let "-2147483648" through; "2147483648" without a sign
        // passes here and is refused by the range check after the sign is applied.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> ParseBool(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// The part after the last "/", the whole text without one.
std::string FileNamePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Present, not null and not the text "null".
const Json* Usable(const Json& object, const char* key) {
    const Json* value = engine::Find(object, key);
    // The server may send a missing value as the text "null" as well as a JSON null; both count as
    // absent here, so callers keep their defaults.
    if (!value || value->is_null() || (value->is_string() && value->get<std::string>() == "null")) return nullptr;
    return value;
}

std::string TableText(const ZBLPromoCategory::OrderedTable<int>& table) {
    Json out = Json::object();
    for (const auto& [k, v] : table) out[std::to_string(k)] = v;
    return engine::Dump(out);
}

std::string TableText(const ZBLPromoCategory::OrderedTable<std::vector<int>>& table) {
    Json out = Json::object();
    for (const auto& [k, v] : table) out[std::to_string(k)] = v;
    return engine::Dump(out);
}

// Replaces the value of a known key where it stands and appends a new one, so the table keeps its
// first-seen order. GetQuizLength and GetRemainingLevelsForPromo walk the tables in that order and
// depend on it.
template <class V>
void Put(ZBLPromoCategory::OrderedTable<V>& table, int key, V value) {
    for (auto& entry : table)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    table.emplace_back(key, std::move(value));
}

bool IsTitle(Kavelin::GameNames title) { return App::Game() == title; }

// The player's id as a path segment; empty while the back-end has not named
// the player (an empty or blank id) or when the id could not be a segment.
std::string PlayerId() {
    Player* player = App::Player();
    // Only spaces count as blank here. Both senders treat an empty result as "do not send", so no
    // request goes out under an address without a player.
    if (!player || player->id.find_first_not_of(' ') == std::string::npos) return std::string();
    if (!ZBLDataParser::IsSafePathSegment(player->id)) {
        ZBLPromoCategoriesHandler::LogError("refused the player id \"" + player->id + "\" as an address segment");
        return std::string();
    }
    return player->id;
}

std::string PlayerBucket() {
    Player* player = App::Player();
    return player ? player->playerBucket : std::string();
}

// A JSON document kept in a plain preference; `fallback` when absent or unreadable.
Json ReadPref(const char* key, const char* fallback) {
    bool ok = false;
    Json value = engine::ParseJson(engine::PlayerPrefs::GetString(key, fallback), &ok);
    // One damaged preference must not stop the feature: the error is logged and the caller goes on
    // with the fallback document. The stored text itself is left alone until the next save
    // replaces it.
    if (!ok) {
        ZBLPromoCategoriesHandler::LogError(std::string("unreadable preference ") + key + "; starting it afresh");
        return engine::ParseJson(fallback);
    }
    return value;
}

}  // namespace

// ---- the quiz ----

ZBLPromoCategoriesQuiz::ZBLPromoCategoriesQuiz(std::shared_ptr<ZBLSubCategoryData> data, int length, ChestType chest)
    : ZBLQuizProgress(std::move(data)) {
    // A test aid that narrows the bank to picture questions, recognised by a marker in their ids.
    // It first checks that there is at least one, because filtering a bank without any would leave
    // nothing to ask.
    if (ZBLPromoCategoriesHandler::QAHACK_OnlyShowPicQuestions && myData) {
        bool any = false;
        for (const auto& [difficulty, list] : myData->questionData)
            for (const auto& q : list)
                if (q.questionID.find("FTUXPIC") != std::string::npos) any = true;
        if (any) {
            for (auto it = myData->questionData.begin(); it != myData->questionData.end();) {
                auto& list = it->second;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [](const QuestionData& q) {
                                              return q.questionID.find("FTUXPIC") == std::string::npos;
                                          }),
                           list.end());
                // Difficulties whose list has become empty are removed altogether. erase returns
                // the next valid iterator; stepping on from the erased one would be undefined.
                it = list.empty() ? myData->questionData.erase(it) : std::next(it);
            }
        }
    }
    quizLength = length;
    // The requirement equals the length, so the quiz counts as won only with as many right answers
    // as it has questions. OnQuestionComplete compares against this number.
    correctAnswerRequirement = length;
    myChest = chest;
    currentGameplayState = std::make_shared<ZBLGameplayState>();
    quizLevel = ZBLDataParser::PlayerLevel();
    myArrayIndex.clear();
    // Without a running handler the array stays empty, and GetNextQuestionDifficulty then answers
    // 0 for each question.
    if (ZBLPromoCategoriesHandler* handler = ZBLPromoCategoriesHandler::Instance())
        myArrayIndex = handler->GetQuizDifficultyArray(quizCategory, length);
    starMultiplierIndex = ZBLMainController::currentMultiplier();
}

int ZBLPromoCategoriesQuiz::GetNextQuestionDifficulty() const {
    // The range check covers both an index before the first question and an array shorter than the
    // quiz. With slots {0, 1, 2}, index 1 gives difficulty 1 and index 3 falls through to 0.
    if (quizProgressIndex >= 0 && quizProgressIndex < static_cast<int>(myArrayIndex.size()))
        return myArrayIndex[static_cast<size_t>(quizProgressIndex)];
    ZBLPromoCategoriesHandler::LogLogic(
        "GetNextQuestionDifficulty Requesting a promo categories quiz out of difficulty array bounds, defaulting to diff 0");
    return 0;
}

void ZBLPromoCategoriesQuiz::GetNextQuestion(bool extraLifeQuestion) {
    // The index moves on before the difficulty is looked up, so the slot belongs to the question
    // about to be shown. An extra-life question keeps the index and is therefore drawn from the
    // same slot's difficulty.
    if (!extraLifeQuestion) ++quizProgressIndex;
    const int difficulty = GetNextQuestionDifficulty();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    ZBLPlayerPersistenceManager* save = parser ? parser->playerPersistance.get() : nullptr;
    if (!save || !myData) {
        ZBLPromoCategoriesHandler::LogError("No trivia save or bank to pick a question of " + quizCategory);
        currentQuestionData.reset();
        return;
    }
    auto question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
    // No question found is taken to mean that this category's pool is used up: its record is reset
    // and the draw is tried once more. If that also fails, currentQuestionData becomes null, which
    // callers have to expect.
    if (!question) {
        save->ResetSubCat(quizCategory, false);
        question = save->GetQuestion(*myData, quizCategory, difficulty, justCompletedDifficulty);
    }
    currentQuestionData = question ? std::make_shared<QuestionData>(std::move(*question)) : nullptr;
}

// ---- class-wide state ----

void ZBLPromoCategoriesHandler::ResetStatics() {
    // Puts the class-wide state back to its start values. The caches become unset rather than
    // empty, so the next accessor call reads the preferences again; nothing stored is deleted.
    QAHACK_OnlyShowPicQuestions = false;
    CurrentlyShownPromo.reset();
    logPromoLogic = true;
    log.clear();
    lastLogLength = 0;
    _SeenPromos.reset();
    _PromoQuizzesCompleted.reset();
    _PromoQuizzesStarted.reset();
    _PromoCollected.reset();
}

std::vector<int>& ZBLPromoCategoriesHandler::SeenPromos() {
    // The optional tells "not loaded yet" from "loaded and empty", so the preference is read once
    // even when the list is empty. Entries that are not whole numbers are dropped.
    if (!_SeenPromos) {
        _SeenPromos.emplace();
        Json list = ReadPref(kSeenPromosKey, "[]");
        if (list.is_array())
            for (const auto& id : list)
                if (id.is_number_integer()) _SeenPromos->push_back(id.get<int>());
    }
    return *_SeenPromos;
}

std::map<int, int>& ZBLPromoCategoriesHandler::PromoQuizzesCompleted() {
    // The old record is dropped whenever it turns up; its counts are not carried over.
    if (engine::PlayerPrefs::HasKey(kOldProgressKey)) engine::PlayerPrefs::DeleteKey(kOldProgressKey);
    if (!_PromoQuizzesCompleted) {
        _PromoQuizzesCompleted.emplace();
        Json table = ReadPref(kProgressKey, "{}");
        if (table.is_object())
            for (auto it = table.begin(); it != table.end(); ++it) {
                // JSON object keys are texts, so the promo id is parsed back from its key. An
                // entry with an unreadable id or a count that is not a whole number is skipped and
                // the others are kept.
                auto id = ParseInt32(it.key());
                if (id && it->is_number_integer()) (*_PromoQuizzesCompleted)[*id] = it->get<int>();
            }
    }
    return *_PromoQuizzesCompleted;
}

std::vector<std::string>& ZBLPromoCategoriesHandler::PromoQuizzesStarted() {
    if (!_PromoQuizzesStarted) {
        _PromoQuizzesStarted.emplace();
        Json list = ReadPref(kStartedKey, "[]");
        if (list.is_array())
            for (const auto& name : list)
                if (name.is_string()) _PromoQuizzesStarted->push_back(name.get<std::string>());
    }
    return *_PromoQuizzesStarted;
}

std::map<int, std::vector<int>>& ZBLPromoCategoriesHandler::PromoCollected() {
    if (!_PromoCollected) {
        _PromoCollected.emplace();
        Json table = ReadPref(kCollectedKey, "{}");
        if (table.is_object())
            for (auto it = table.begin(); it != table.end(); ++it) {
                auto id = ParseInt32(it.key());
                if (!id || !it->is_array()) continue;
                // The inner vector is created before its numbers are checked, so a promo whose
                // list holds no usable number still gets an entry, just an empty one.
                auto& counts = (*_PromoCollected)[*id];
                for (const auto& c : *it)
                    if (c.is_number_integer()) counts.push_back(c.get<int>());
            }
    }
    return *_PromoCollected;
}

// Writes the whole table, not only the changed promo. Going through the accessor matters: it loads
// the stored counts first, so a save can't replace them with an unloaded, empty table.
void ZBLPromoCategoriesHandler::SaveProgress() {
    Json table = Json::object();
    for (const auto& [id, count] : PromoQuizzesCompleted()) table[std::to_string(id)] = count;
    engine::PlayerPrefs::SetString(kProgressKey, engine::Dump(table));
    engine::PlayerPrefs::Save();
}

// An unknown promo reads as 0 and is not added to the table; find is used because operator[] would
// insert it.
int ZBLPromoCategoriesHandler::GetPromoProgress(int promoId) {
    auto& table = PromoQuizzesCompleted();
    auto it = table.find(promoId);
    return it == table.end() ? 0 : it->second;
}

// ---- start-up and requests ----

void ZBLPromoCategoriesHandler::InitSpwaner() {
    auto hook = std::make_shared<FeatureCategorySelectFunction>();
    hook->priority = 0;
    hook->behaviorComponent = engine::Ref<engine::Component>(this);
    engine::Ref<ZBLPromoCategoriesHandler> self(this);
    // The hook can outlive this component, so it holds a checked reference and hands the offer
    // back unchanged once the component is gone.
    hook->function = [self](const std::vector<std::string>& offer) {
        return self ? self->TryAddingPromoCategories(offer) : offer;
    };
    ZBLDataParser::AddCategorySelectFunction(hook);
    RequestPromos();
}

void ZBLPromoCategoriesHandler::RequestPromos() {
    const std::string playerId = PlayerId();
    if (playerId.empty()) return;
    // The device's own clock: a moved game clock does not lift the spacing.
    if (DeeplinkCategoryId.empty() &&
        (engine::DateTime::Now() - lastSuccessfulResponse).TotalSeconds() < kRequestSpacingSeconds)
        return;
    if (isRequesting) return;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    // Set just before sending and cleared at the start of ParsePromoResponse, so at most one
    // request is under way. The earlier returns leave it untouched.
    isRequesting = true;
    Json query = Json::object();
    query["platform"] = GetPlatform();
    query["bucket"] = PlayerBucket();
    engine::Ref<ZBLPromoCategoriesHandler> self(this);
    requester->DoGet(
        kApiPath + playerId,
        [self](const std::string& url, const std::shared_ptr<Json>& reply) {
            if (self) self->OnRequestPromoResponse(url, reply);
        },
        false, false, &query, kRequestTimeoutSeconds);
}

void ZBLPromoCategoriesHandler::OnRequestPromoResponse(const std::string& url, std::shared_ptr<Json> response) {
    StartRoutine(ParsePromoResponse(url, std::move(response)));
}

std::optional<bool> ZBLPromoCategoriesHandler::ReadSuccess(const Json& response) {
    const Json* success = engine::Find(response, "success");
    // Three outcomes: a missing "success" is false, readable text or a JSON boolean gives its
    // value, and anything else gives nullopt. CheckResponse logs the last case differently from a
    // plain failure.
    if (!success) return false;
    return ParseBool(TextOf(*success));
}

bool ZBLPromoCategoriesHandler::CheckResponse(const std::string& url, const Json* response) {
    // Null has to be ruled out before the lookups below dereference the reply. A true result
    // therefore also promises the caller a non-null reply.
    if (!response || response->is_null() || (response->is_object() && response->empty())) {
        LogError("PROMO RESPONSE ERROR: " + url + "\n-- NO RESPONSE DATA --");
        return false;
    }
    if (!engine::Find(*response, "success")) {
        LogError("PROMO RESPONSE ERROR: " + url + "\n" + PrettyPrint::printJSON(*response));
        return false;
    }
    std::optional<bool> success = ReadSuccess(*response);
    if (!success) {
        LogError("PROMO RESPONSE ERROR: " + url + "\n\"success\" is not a boolean: " + PrettyPrint::printJSON(*response));
        return false;
    }
    if (!*success) {
        LogError("PROMO RESPONSE FAILURE: " + url + "\n" + PrettyPrint::printJSON(*response));
        return false;
    }
    return true;
}

ZBLPromoCategoriesHandler::ReadResult ZBLPromoCategoriesHandler::ReadPromo(const Json& element) {
    // Reads one promo without touching the handler's list. Problems are reported in r.stop, and
    // the caller then abandons the rest of the reply; a missing key merely leaves the field at its
    // default. Images and videos are only collected here, for the caller to load over several
    // frames.
    ReadResult r;
    if (!element.is_object()) {
        r.stop = "a special category is not a JSON object: " + engine::Dump(element);
        return r;
    }
    auto promo = std::make_shared<ZBLPromoCategory>();
    r.promo = promo;
    // Sets the reason and returns the whole result, so that a failed check can end ReadPromo with
    // a single return statement.
    auto stop = [&](std::string why) {
        r.stop = std::move(why);
        return r;
    };
    // Keys whose null ends the parse.
    auto text = [&](const char* key, std::string& out) -> bool {
        const Json* value = engine::Find(element, key);
        if (!value) return true;
        if (value->is_null()) {
            r.stop = std::string("null \"") + key + "\"";
            return false;
        }
        out = TextOf(*value);
        return true;
    };

    if (const Json* id = engine::Find(element, "id")) {
        if (id->is_null()) return stop("null \"id\"");
        auto parsed = ParseInt32(TextOf(*id));
        // An id sent as the text "17" is as good as the number 17, because TextOf turns both into
        // the same text before parsing.
        if (!parsed) return stop("\"id\" is not a 32-bit integer: " + engine::Dump(*id));
        promo->promoId = *parsed;
    }
    if (!text("name", promo->subCategoryName) || !text("reward_url", promo->rewardUrl)) return r;
    if (const Json* e = engine::Find(element, "end_time")) {
        if (e->is_null()) return stop("null \"end_time\"");
        promo->timeEnd = MXRDateTime::Parse(TextOf(*e));
    }
    if (!text("questions", promo->questionsDataBlock)) return r;
    // The path is kept for loading and its last part becomes the sprite name: "promo/art/cat.png"
    // gives "cat.png". A non-empty sprite name is what later makes the parser load the icon.
    if (const Json* icon = Usable(element, "asset_path")) {
        promo->iconUrlPath = TextOf(*icon);
        promo->iconSpriteName = FileNamePart(promo->iconUrlPath);
    }

    const bool religious = IsTitle(Kavelin::GameNames::Halvesta);
    const bool phrase = IsTitle(Kavelin::GameNames::Ombrisa);
    if (const Json* orders = engine::Find(element, "difficulty_arrays")) {
        promo->quizDifficultyOrders.emplace();
        // This title uses one fixed quiz form, five questions of difficulty 0, whatever the server
        // sends. The key must still be present, otherwise the promo has no difficulty orders at
        // all.
        if (religious) {
            Put(*promo->quizDifficultyOrders, 5, std::vector<int>{0, 0, 0, 0, 0});
        } else {
            if (!orders->is_object()) return stop("\"difficulty_arrays\" is not a JSON object");
            for (auto it = orders->begin(); it != orders->end(); ++it) {
                auto length = ParseInt32(it.key());
                // One bad entry ends the parse of the whole reply rather than being skipped, so a
                // promo never runs on half a difficulty table. The key is the quiz length, and the
                // value lists one difficulty per question: "4": [0, 0, 1, 2].
                if (!length || !it->is_array()) return stop("bad \"difficulty_arrays\" entry " + it.key());
                std::vector<int> slots;
                for (const auto& d : *it) {
                    auto v = d.is_null() ? std::nullopt : ParseInt32(TextOf(d));
                    if (!v) return stop("bad \"difficulty_arrays\" entry " + it.key());
                    slots.push_back(*v);
                }
                Put(*promo->quizDifficultyOrders, *length, std::move(slots));
            }
        }
        LogLogic(fmt::format("Promo category {0} parsed quiz difficulty orders {1} from \"difficulty_arrays\" {2}",
                             promo->subCategoryName, TableText(*promo->quizDifficultyOrders), engine::Dump(*orders)),
                 "15EAC1");
    }
    // Completed-quiz tables: quiz length or count -> number, both as integer texts.
    auto readCounts = [&](const Json& value, ZBLPromoCategory::OrderedTable<int>& table, const char* key) -> bool {
        if (!value.is_object()) {
            r.stop = std::string("\"") + key + "\" is not a JSON object";
            return false;
        }
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto k = ParseInt32(it.key());
            auto v = it->is_null() ? std::nullopt : ParseInt32(TextOf(*it));
            if (!k || !v) {
                r.stop = std::string("bad \"") + key + "\" entry " + it.key();
                return false;
            }
            Put(table, *k, *v);
        }
        return true;
    };
    if (const Json* unlocks = engine::Find(element, "unlock_levels")) {
        promo->quizLenngthLevelUnlocks.emplace();
        // The fixed five-question quiz is open from the start, at 0 completed quizzes, to match
        // the fixed difficulty order above.
        if (religious)
            Put(*promo->quizLenngthLevelUnlocks, 5, 0);
        else if (!readCounts(*unlocks, *promo->quizLenngthLevelUnlocks, "unlock_levels"))
            return r;
        LogLogic(fmt::format("Promo category {0} parsed quiz length lvl unlocks {1} from \"unlock_levels\" {2}",
                             promo->subCategoryName, TableText(*promo->quizLenngthLevelUnlocks), engine::Dump(*unlocks)),
                 "15EAC1");
    }
    if (const Json* rewards = engine::Find(element, "rewards")) {
        promo->rewards.emplace();
        // These two titles have a single reward tier taken from the game's own economy: by default
        // 100 gems at 10 completed quizzes when no economy is loaded. As above, the server's key
        // only switches the table on.
        if (religious || phrase) {
            const GameEcon* econ = App::getGameEcon();
            Put(*promo->rewards, econ ? econ->SpecialCategoriesLevelReq : 10, econ ? econ->SpecialCategoriesGemReward : 100);
        } else if (!readCounts(*rewards, *promo->rewards, "rewards")) {
            return r;
        }
        LogLogic(fmt::format("Promo category {0} parsed rewards {1} from \"rewards\" {2}", promo->subCategoryName,
                             TableText(*promo->rewards), engine::Dump(*rewards)),
                 "15EAC1");
    }
    auto nonEmptyArray = [&](const char* key) -> const Json* {
        const Json* value = engine::Find(element, key);
        return value && value->is_array() && !value->empty() ? value : nullptr;
    };
    if (const Json* images = nonEmptyArray("images"))
        for (const auto& image : *images) r.images.push_back(TextOf(image));
    if (const Json* videos = nonEmptyArray("videos"))
        for (const auto& video : *videos) r.videos.push_back(TextOf(video));
    // From here a stop comes after the media were taken.
    r.stopAfterMedia = true;
    if (const Json* expert = engine::Find(element, "expert"); expert && !expert->is_null())
        promo->expertCategoryName = TextOf(*expert);
    // Overwrites the value read from "name" when "category" is present, and this is the name all
    // lookups use. The log lines above were written before this step and therefore show the "name"
    // value.
    if (!text("category", promo->subCategoryName)) return r;

    if (const Json* campaigns = engine::Find(element, "campaign_ids")) {
        if (!campaigns->is_array()) return stop("\"campaign_ids\" is not a list");
        // A non-empty campaign list restricts the promo: it is hidden until one id contains the
        // install referrer or the waiting deep-link id. The match is by substring, so the deep
        // link "123" opens a promo with the campaign "summer_123". An empty list restricts
        // nothing.
        if (!campaigns->empty()) r.shown = false;
        const std::string referrer = InstallReferrerId();
        for (const auto& c : *campaigns) {
            const std::string id = TextOf(c);
            // The optional is filled only when there is an id to store, so an empty list and a
            // missing key look the same afterwards.
            if (!promo->campaignIds) promo->campaignIds.emplace();
            promo->campaignIds->push_back(id);
            if (id.find(referrer) != std::string::npos) r.shown = true;
            if (!DeeplinkCategoryId.empty() && id.find(DeeplinkCategoryId) != std::string::npos) r.shown = true;
            ++r.campaignIds;
        }
    }

    if (const Json* theme = engine::Find(element, "theme")) {
        if (!theme->is_object()) return stop("\"theme\" is not a JSON object");
        // Theme values are optional extras. A null, the text "null" or an empty string leaves the
        // promo's default in place, where the keys read earlier would stop the parse on null.
        auto themeText = [&](const char* key) -> std::optional<std::string> {
            const Json* value = Usable(*theme, key);
            if (!value) return std::nullopt;
            std::string t = TextOf(*value);
            if (t.empty()) return std::nullopt;
            return t;
        };
        if (auto path = themeText("gameplay_background_path")) {
            promo->gameplayBackgroundUrlPath = *path;
            promo->gameplayBackgroundSpriteName = FileNamePart(*path);
        }
        if (auto path = themeText("popup_background_path")) {
            promo->popupBackgroundUrlPath = *path;
            promo->popupBackgroundSpriteName = FileNamePart(*path);
        }
        if (auto style = themeText("answer_button_style")) promo->buttonStyle = Lower(*style);
        // Pairs each key with the field it fills, so a further theme text needs just one more line
        // here.
        const std::pair<const char*, std::string ZBLPromoCategory::*> texts[] = {
            {"event_button_text_1", &ZBLPromoCategory::eventButtonText1},
            {"event_button_text_2", &ZBLPromoCategory::eventButtonText2},
            {"event_item_title", &ZBLPromoCategory::eventItemTitle},
            {"popup_title", &ZBLPromoCategory::popupTitle},
            {"popup_body_text_1", &ZBLPromoCategory::popupBodyText1},
            {"popup_body_text_2", &ZBLPromoCategory::popupBodyText2},
        };
        for (const auto& [key, member] : texts)
            if (auto t = themeText(key)) (*promo).*member = *t;
        if (auto colour = themeText("question_txt_color")) {
            engine::Color parsed;
            // A colour that can't be parsed is ignored and the default stays, so a typing error in
            // the theme never costs the player the promo.
            if (engine::Color::TryParseHtml(*colour, parsed)) promo->question_txt_color = parsed;
        }
        if (auto dark = themeText("is_dark_question_bg"))
            if (auto b = ParseBool(*dark)) promo->is_dark_question_bg = *b;
    }
    return r;
}

// A coroutine spread over frames so that a long reply does not stall the game. The parameters are
// taken by value on purpose: they are stored in the coroutine's frame, while references could
// dangle after the first wait.
engine::Routine ZBLPromoCategoriesHandler::ParsePromoResponse(std::string url, std::shared_ptr<Json> response) {
    // Comes before any check, so a failed or malformed reply does not block later requests.
    isRequesting = false;
    const Json* reply = response.get();
    if (!CheckResponse(url, reply)) co_return;
    LogLogic(url + "\n" + PrettyPrint::printJSON(*reply), "CFC9FC");
    const Json* list = engine::Find(*reply, "special_categories");
    // A reply without the list leaves the current promos as they are; an empty list, by contrast,
    // reaches the clear below and removes them.
    if (!list || list->is_null()) co_return;
    if (!list->is_array()) {
        LogError("OnRequestPromoResponse Error: Failed to parse " + PrettyPrint::printJSON(*list));
        co_return;
    }
    // The reply stays alive in `response` across the waits.
    co_await engine::NextFrame{};
    // The list is rebuilt over several frames, so other code may see it empty or partly filled in
    // between. Holders of a PromoPtr keep their old promo alive, but a lookup by name can fail
    // until its new copy has been added.
    currentPromos.clear();
    for (const auto& element : *list) {
        ReadResult r = ReadPromo(element);
        if (!r.stop || r.stopAfterMedia) {
            for (const std::string& image : r.images) {
                LoadQuestionImage(r.promo.get(), image);
                co_await engine::NextFrame{};
            }
            for (const std::string& video : r.videos) {
                videoQuestionIDs.push_back(video);
                co_await engine::NextFrame{};
            }
            for (int i = 0; i < r.campaignIds; ++i) co_await engine::NextFrame{};
        }
        // Promos added before the faulty element stay usable. The end of the routine is not
        // reached, so neither the request spacing nor the clearing of the deep link takes effect
        // and the next RequestPromos may ask again.
        if (r.stop) {
            LogError("OnRequestPromoResponse Error: stopped parsing: " + *r.stop);
            co_return;
        }
        ZBLPromoCategory& promo = *r.promo;
        if (r.shown) {
            currentPromos.push_back(r.promo);
        } else {
            const std::string ids = PrettyPrint::printJSON(promo.campaignIds ? Json(*promo.campaignIds) : Json::array());
            const std::string tail = " not found in (non-empty) promo campaign ids: " + ids +
                                     "\nPlayer locked out of promo category " + std::to_string(promo.promoId) + ".";
            LogLogic("Player Install Referrer id: " + InstallReferrerId() + tail, "FF4433");
            LogLogic("Player Deeplink Category id: " + DeeplinkCategoryId + tail, "FF4433");
        }
        if (!promo.iconSpriteName.empty()) LoadIcon(&promo);
        if (!promo.gameplayBackgroundSpriteName.empty()) LoadGameplayBackground(&promo);
        if (!promo.popupBackgroundSpriteName.empty()) LoadPopupBackground(&promo);
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // Set only after the complete list has been read; this is the time from which RequestPromos
    // measures its spacing.
    lastSuccessfulResponse = engine::DateTime::Now();
    // Called for its side effect in these two titles: it makes the first promo the currently shown
    // one and gives it a progress entry.
    if (IsTitle(Kavelin::GameNames::Ombrisa) || IsTitle(Kavelin::GameNames::Halvesta)) IsAnyPromoActive();
    // The deep link has done its work for this reply. Left in place, it would let each later
    // request skip the spacing.
    DeeplinkCategoryId.clear();
    LogLogic("Player Install Referrer id: " + InstallReferrerId(), "ea886c");
}

std::string ZBLPromoCategoriesHandler::GetPlatform() { return DeviceProperties::Platform(); }

std::string ZBLPromoCategoriesHandler::InstallReferrerId() {
    // Cached once there is a value; while it is empty, each call asks again, so a referrer that
    // arrives late is still picked up.
    if (_InstallReferrerId.empty()) _InstallReferrerId = DeeplinkComponent::InstallReferrer();
    return _InstallReferrerId;
}

// ---- lookups ----

ZBLPromoCategoriesHandler::PromoPtr ZBLPromoCategoriesHandler::FindPromo(const std::string& name) const {
    for (const auto& p : currentPromos)
        if (p && p->subCategoryName == name) return p;
    return nullptr;
}

bool ZBLPromoCategoriesHandler::IsActivePromo(const std::string& name) const { return FindPromo(name) != nullptr; }

bool ZBLPromoCategoriesHandler::IsSpecialCategory(const std::string& name) {
    ZBLPromoCategoriesHandler* handler = Instance();
    return handler && handler->IsActivePromo(name);
}

ZBLPromoCategoriesHandler::PromoPtr ZBLPromoCategoriesHandler::GetPromoCategory(const std::string& name) const {
    if (currentPromos.empty()) {
        LogError(fmt::format("GetPromoCategory({0}) error: No currentPromos. Returning null.", name));
        return nullptr;
    }
    std::string wanted = name;
    // An empty name means the currently shown promo. The final lookup still goes through the list,
    // so a shown promo whose name has since left it gives null.
    if (wanted.empty()) {
        if (!CurrentlyShownPromo) {
            LogError(fmt::format(
                "GetPromoCategory({0}) error: empty subcategory name and no CurrentlyShownPromo to infer. Returning null.",
                name));
            return nullptr;
        }
        wanted = CurrentlyShownPromo->subCategoryName;
    }
    return FindPromo(wanted);
}

int ZBLPromoCategoriesHandler::GetPromoId(const std::string& name) const {
    PromoPtr promo = GetPromoCategory(name);
    // -1 stands for "no promo" and is what callers compare against; it must not be used as a real
    // id.
    return promo ? promo->promoId : -1;
}

engine::DateTime ZBLPromoCategoriesHandler::GetCategoryEndTime(const std::string& name) const {
    // Asking IsActivePromo first matters: GetPromoCategory would take an empty name for the
    // currently shown promo and would log an error for an empty list.
    if (!IsActivePromo(name)) return engine::DateTime::MinValue;
    if (PromoPtr promo = GetPromoCategory(name)) return promo->timeEnd;
    LogError("No ZBLPromoCategory found for " + name + ". Returning DateTimeCheat.Now for GetCategoryEndTime().");
    return DateTimeCheat::Now();
}

std::optional<std::string> ZBLPromoCategoriesHandler::GetExpertForSpecialCategory(const std::string& name) const {
    if (!IsActivePromo(name)) return std::nullopt;
    PromoPtr promo = GetPromoCategory(name);
    const std::string expert = promo ? promo->expertCategoryName : std::string();
    LogLogic("GetExpertForSpecialCategory " + name + " = " + expert);
    if (expert.empty()) return std::nullopt;
    return expert;
}

bool ZBLPromoCategoriesHandler::IsAnyPromoActive() {
    if (currentPromos.empty() || !currentPromos.front()) return false;
    // Besides answering, this selects the first promo as the shown one. Its count is entered as 0
    // and saved only when it has none yet, so existing progress is never reset.
    CurrentlyShownPromo = currentPromos.front();
    auto& table = PromoQuizzesCompleted();
    if (!table.count(CurrentlyShownPromo->promoId)) {
        table[CurrentlyShownPromo->promoId] = 0;
        SaveProgress();
    }
    return true;
}

ZBLCategorySelectionInfo ZBLPromoCategoriesHandler::GetCurrentlyShownSubCategory() const {
    return ZBLCategorySelectionInfo(CurrentlyShownPromo ? CurrentlyShownPromo->subCategoryName : std::string());
}

bool ZBLPromoCategoriesHandler::EventShouldShow() const {
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    return std::find(supportLangs.begin(), supportLangs.end(), language) != supportLangs.end();
}

// ---- logic log ----

void ZBLPromoCategoriesHandler::LogLogic(const std::string& text, const std::string& colour) {
    // Outside company test devices nothing is printed or kept, so the log does not grow for
    // ordinary players. LogError below differs: it always prints, and only the copy for the
    // in-game log depends on the device.
    if (!OnTestDevice()) return;
    if (logPromoLogic) engine::Log::Info("PROMO CATEGORIES LOG: " + text);
    Append(text, colour);
}

void ZBLPromoCategoriesHandler::LogError(const std::string& text) {
    engine::Log::Error("PROMO CATEGORIES ERROR: " + text);
    if (OnTestDevice()) Append(text, "ff0000");
}

std::string ZBLPromoCategoriesHandler::GetLogicLog() {
    // A long log is cut to its last kLogTail characters, starting at a line break so that no line
    // or colour tag begins halfway. Asking again with nothing new in the log returns the full text
    // instead.
    if (log.size() <= kLogTail || log.size() == lastLogLength) return log;
    const size_t from = log.size() - kLogTail;
    const size_t lineBreak = log.find('\n', from);
    lastLogLength = log.size();
    return log.substr(lineBreak == std::string::npos ? from : lineBreak);
}

void ZBLPromoCategoriesHandler::UnlockCategoryEarly(const std::string& name, const std::string& logReason) {
    if (!App::IsCurrentGameFromTriviaFamily()) return;
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return;
    LogLogic(fmt::format("UNLOCKING SUBCATEGORY {0}, reason: {1}", name, logReason), "FFD700");
    parser->UnlockCategoryEarly(name);
}

// ---- roll ----

std::vector<std::string> ZBLPromoCategoriesHandler::TryAddingPromoCategories(
    const std::vector<std::string>& selectedCategories) {
    const std::string prefix = "ZBLPromoCategoriesHandler :: TryAddingPromoCategories() ";
    LogLogic(prefix + "starting with pre-selected categories " + engine::Dump(Json(selectedCategories)) + " ... ",
             "56BB46");
    if (!EventShouldShow()) {
        LogLogic("... Event should not show for some reason. Aborting and won't show a promo category for this roll.",
                 "56BB46");
        return selectedCategories;
    }
    // Works on a copy of the list, so the pointers gathered below stay valid whatever happens to
    // currentPromos.
    const std::vector<PromoPtr> promos = currentPromos;
    if (promos.empty()) {
        LogLogic("... No current promos. Aborting and won't show a promo category for this roll.", "56BB46");
        return selectedCategories;
    }
    const std::vector<int>& seen = SeenPromos();
    PromoPtr chosen;
    for (const auto& p : promos)
        if (p && p->IsPlayable() && std::find(seen.begin(), seen.end(), p->promoId) == seen.end()) {
            chosen = p;
            LogLogic("... Found an unseen promo " + p->subCategoryName, "56BB46");
            break;
        }
    if (!chosen) {
        std::vector<PromoPtr> open;
        const engine::DateTime now = DateTimeCheat::UtcNow();
        // Seen promos come back only while they are unfinished and not yet over. The time comes
        // from the cheat-aware clock, so testers can move it.
        for (const auto& p : promos)
            if (p && p->IsPlayable() && !IsPromoComplete(*p) && p->timeEnd > now) open.push_back(p);
        if (open.empty()) {
            LogLogic("... Could not find an incomplete promo. Aborting and won't show a promo category for this roll.",
                     "56BB46");
            return selectedCategories;
        }
        // rollRandom lets a caller supply its own generator, for example one with a known seed;
        // otherwise the shared one is used. `open` is not empty here, so there is at least one
        // index to draw.
        engine::Random& random = rollRandom ? *rollRandom : engine::Random::Shared();
        chosen = open[static_cast<size_t>(random.Next(static_cast<int>(open.size())))];
        LogLogic("... No unseen promo, but found an incomplete promo " + chosen->subCategoryName, "56BB46");
    }
    std::vector<std::string> result;
    // The promo takes the place of the first category, which keeps the number of choices: {A, B,
    // C} with promo P becomes {B, C, P}. The empty check guards begin() + 1; an empty selection
    // yields just the promo.
    if (!selectedCategories.empty()) result.assign(selectedCategories.begin() + 1, selectedCategories.end());
    result.push_back(chosen->subCategoryName);
    AddSeenPromo(chosen->promoId);
    auto& started = PromoQuizzesStarted();
    if (std::find(started.begin(), started.end(), chosen->subCategoryName) == started.end())
        started.push_back(chosen->subCategoryName);
    engine::PlayerPrefs::SetString(kStartedKey, engine::Dump(Json(started)));
    return result;
}

void ZBLPromoCategoriesHandler::AddSeenPromo(int promoId) {
    // Appends without looking for duplicates. The roll only asks whether an id is present, so a
    // repeated one changes nothing there.
    auto& seen = SeenPromos();
    seen.push_back(promoId);
    engine::PlayerPrefs::SetString(kSeenPromosKey, engine::Dump(Json(seen)));
    engine::PlayerPrefs::Save();
}

void ZBLPromoCategoriesHandler::HandleCategorySelected(const std::string& categoryName) {
    bool error = false;
    if (!IsActivePromo(categoryName)) {
        LogError("HandleCategorySelected Error: No active promo found for " + categoryName);
        error = true;
    }
    // The checks go on after a first failure so that the log names each reason. The null test in
    // the next condition is therefore needed, as the promo may be missing at this point.
    PromoPtr promo = GetPromoCategory(categoryName);
    if (promo && (!promo->IsPlayable() || GetRemainingLevelsForPromo(categoryName) <= 0)) {
        LogError("HandleCategorySelected Error: " + categoryName + " is complete and shouldn't be playable.");
        error = true;
    }
    if (!promo) {
        LogError("HandleCategorySelected Error: No promo found for " + categoryName);
        error = true;
    }
    if (error) {
        ShowSorry(categoryName);
        return;
    }
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, true, true, true, false);
}

void ZBLPromoCategoriesHandler::ShowSorry(const std::string& name) {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true);
    if (!popup) return;
    // Emptying the stored categories first is what makes the controller's Init pick new ones; with
    // the old list still saved, the troubled category would be offered again.
    const KVMessagePopup::ButtonCallback reroll = [] {
        if (ZBLDataParser* parser = ZBLDataParser::Instance(); parser && parser->playerPersistance)
            parser->playerPersistance->setCurrentAvailableCategories({});
        if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
        return true;
    };
    const std::string fallback =
        "Sorry, we've encountered an issue with {0}!\n\nYour categories will be rerolled automatically.";
    std::string message;
    try {
        // fmt checks the pattern only when it runs, because the text comes from a translation, and
        // throws on stray braces or an unknown placeholder.
        message = fmt::format(fmt::runtime(Localization::Localize("unknown_issue_encountered", fallback)), name);
    } catch (const fmt::format_error&) {
        // A broken translation falls back to the built-in text.
        message = fmt::format(fmt::runtime(fallback), name);
    }
    popup->SetupMessage(Localization::Localize("sorry_upper", "SORRY"), message, {true},
                        {Localization::Localize("ok_upper", "OK")}, false, {reroll}, engine::Decimal::MinusOne, "",
                        engine::TextAnchor::MiddleCenter, nullptr, false);
}

// ---- the quiz ----

int ZBLPromoCategoriesHandler::GetQuizLength(const ZBLPromoCategory& promo) const {
    const int progress = GetPromoProgress(promo.promoId);
    std::optional<int> taken;
    // The last entry in table order whose threshold has been reached wins, not the longest. With
    // lengths 4 from 0, 5 from 3 and 6 from 8 completed quizzes, a progress of 4 gives 5. Results
    // below 4, or no match, become a quiz of 3.
    if (promo.quizLenngthLevelUnlocks)
        for (const auto& [length, from] : *promo.quizLenngthLevelUnlocks)
            if (from <= progress) taken = length;
    return taken && *taken >= 4 ? *taken : 3;
}

std::vector<int> ZBLPromoCategoriesHandler::GetQuizDifficultyArray(const std::string& name, int quizLength) const {
    PromoPtr promo = FindPromo(name);
    if (!promo || !promo->quizDifficultyOrders || promo->quizDifficultyOrders->empty()) return {};
    const auto& orders = *promo->quizDifficultyOrders;
    // Without an exact entry the array of the greatest length is used, since it is the least
    // likely to run out. With entries for 3 and 5, a quiz of 4 gets the array for 5 and uses its
    // first four slots.
    const std::pair<int, std::vector<int>>* largest = &orders.front();
    for (const auto& entry : orders) {
        if (entry.first == quizLength) return entry.second;
        if (entry.first > largest->first) largest = &entry;
    }
    return largest->second;
}

std::shared_ptr<ZBLQuizProgress> ZBLPromoCategoriesHandler::LoadQuiz(const std::string& subCategory,
                                                                    const std::string& /*primaryCategory*/) {
    PromoPtr promo = FindPromo(subCategory);
    if (!promo) return nullptr;
    if (!promo->IsPlayable()) {
        LogError("LoadQuiz: " + subCategory + " has no quiz lengths, difficulty orders or rewards");
        return nullptr;
    }
    // The questions come from the block the server sent with the promo, not from the game's
    // regular bank. The bank is created for this quiz alone, so any filtering in the quiz's
    // constructor stays within it.
    auto bank = std::make_shared<ZBLSubCategoryData>(promo->questionsDataBlock, subCategory);
    const int length = GetQuizLength(*promo);
    ZBLDataParser* parser = ZBLDataParser::Instance();
    const ChestType chest = parser ? parser->GetChestType() : ChestType::Wooden;
    auto quiz = std::make_shared<ZBLPromoCategoriesQuiz>(bank, length, chest);
    quiz->isPromoQuiz = true;
    if (parser && parser->playerPersistance) TrackPromoProgress(parser->playerPersistance->GetSubCatProgress(subCategory));
    return quiz;
}

void ZBLPromoCategoriesHandler::TrackPromoProgress(const ZBLSubCategoryProgress& progress) {
    const int started = progress.quizzesStarted;
    // Only the first three starts of a category are tracked, as events ending in 1, 2 and 3; a
    // count of 0 or above 3 sends nothing.
    if (started < 1 || started > 3) return;
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track("special_category_start_" + std::to_string(started));
}

void ZBLPromoCategoriesHandler::OnCategoryQuizComplete(const ZBLQuizProgress& quiz) {
    if (!IsActivePromo(quiz.quizCategory)) return;
    PromoPtr promo = GetPromoCategory(quiz.quizCategory);
    if (!promo || promo->promoId == -1) return;
    // operator[] starts a missing count at 0, so the first finished quiz gives 1. Rewards are
    // compared with this number exactly, hence it must rise once per completed quiz and be saved
    // straight away.
    ++PromoQuizzesCompleted()[promo->promoId];
    SaveProgress();
}

void ZBLPromoCategoriesHandler::OnQuestionComplete(const ZBLQuizProgress& quiz) {
    const std::string& name = quiz.quizCategory;
    if (!IsActivePromo(name) || quiz.correctAnswers() < quiz.correctAnswerRequirement) return;
    PromoPtr promo = GetPromoCategory(name);
    // The window appears only when the stored count sits on an unpaid reward or nothing is left to
    // reach. The count has to include the finished quiz by then, because a reward at 5 does not
    // match a count still at 4.
    if (!promo || !ShouldShowEndOfQuiz(name)) return;
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, true, false, false, false);
}

void ZBLPromoCategoriesHandler::OnQuestionFailed(const ZBLQuizProgress& quiz) {
    if (!IsActivePromo(quiz.quizCategory)) return;
    PromoPtr promo = GetPromoCategory(quiz.quizCategory);
    if (!promo) return;
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false))
        popup->SetupWithPromo(promo, true, false, true, true);
}

void ZBLPromoCategoriesHandler::OnLevelCompleteRewarded(const ZBLQuizProgress& /*quiz*/) { RequestPromos(); }

// ---- thresholds and rewards ----

int ZBLPromoCategoriesHandler::GetActivePromoProgress(const std::string& name) const {
    PromoPtr promo = FindPromo(name);
    // An unknown name is looked up under id -1, which normally has no entry and so reads as 0.
    return GetPromoProgress(promo ? promo->promoId : -1);
}

const ZBLPromoCategory::OrderedTable<int>* ZBLPromoCategoriesHandler::GetPromoRewards(const std::string& name) const {
    if (name.empty() || !IsActivePromo(name)) return nullptr;
    PromoPtr promo = FindPromo(name);
    // Points into the promo itself, so it is valid only while someone holds that promo.
    // GetCurrentQuizReward keeps its own PromoPtr for this reason.
    return promo && promo->rewards ? &*promo->rewards : nullptr;
}

int ZBLPromoCategoriesHandler::GetCurrentQuizReward(const std::string& name) const {
    PromoPtr promo = FindPromo(name);
    const auto* rewards = GetPromoRewards(name);
    if (!promo || !rewards) return 0;
    const int progress = GetPromoProgress(promo->promoId);
    // A threshold already paid pays nothing again.
    auto collected = PromoCollected().find(promo->promoId);
    if (collected != PromoCollected().end() &&
        std::find(collected->second.begin(), collected->second.end(), progress) != collected->second.end())
        return 0;
    // Pays only on an exact hit: with rewards at 5 and 10, a progress of 5 gives the first reward
    // while 6 gives 0. A result of 0 covers "no promo", "already paid" and "between thresholds"
    // alike.
    for (const auto& [count, gems] : *rewards)
        if (count == progress) return gems;
    return 0;
}

int ZBLPromoCategoriesHandler::GetRemainingLevelsForPromo(const ZBLPromoCategory& promo) const {
    // Nothing to reach: counted as complete, so it is never rolled or played.
    if (!promo.IsPlayable()) return 0;
    const int progress = GetPromoProgress(promo.promoId);
    // Counts the quizzes to the next threshold above the progress, relying on the table being in
    // rising order. With thresholds 5 and 10, progress 3 leaves 2, 5 leaves 5, 10 leaves 0 and 12
    // leaves -2, which is why callers test for <= 0. IsPlayable must rule out a missing or empty
    // table, or back() would be undefined.
    for (const auto& [count, gems] : *promo.rewards) {
        (void)gems;
        if (count > progress) return count - progress;
    }
    return promo.rewards->back().first - progress;
}

int ZBLPromoCategoriesHandler::GetRemainingLevelsForPromo(const std::string& name) const {
    PromoPtr promo = FindPromo(name);
    if (!promo) {
        LogError("GetRemainingLevelsForPromo - couldn't find promo of name " + name);
        return 0;
    }
    return GetRemainingLevelsForPromo(*promo);
}

bool ZBLPromoCategoriesHandler::ShouldShowEndOfQuiz(const std::string& name) const {
    return GetCurrentQuizReward(name) > 0 || GetRemainingLevelsForPromo(name) <= 0;
}

bool ZBLPromoCategoriesHandler::ShouldShowReward() const {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller || !controller->currentGame) return false;
    const std::string& name = controller->currentGame->quizCategory;
    return IsActivePromo(name) && GetCurrentQuizReward(name) > 0;
}

void ZBLPromoCategoriesHandler::CollectReward(const std::string& name) {
    PromoPtr promo = FindPromo(name);
    if (!promo || !promo->rewards) return;
    const int progress = GetPromoProgress(promo->promoId);
    // Has to be read before the progress is marked as collected, because GetCurrentQuizReward
    // returns 0 from then on. A second call for the same count therefore pays nothing.
    const int gems = GetCurrentQuizReward(name);
    if (gems > 0) {
        int tier = 0;
        // The tier is the one-based position in the reward table and serves only as part of the
        // payment's description: with rewards at 5 and 10, progress 10 is tier 2.
        for (size_t i = 0; i < promo->rewards->size(); ++i)
            if ((*promo->rewards)[i].first == progress) tier = static_cast<int>(i) + 1;
        auto& collected = PromoCollected()[promo->promoId];
        collected.push_back(progress);
        Json table = Json::object();
        for (const auto& [id, counts] : PromoCollected()) table[std::to_string(id)] = counts;
        engine::PlayerPrefs::SetString(kCollectedKey, engine::Dump(table));
        // The mark is saved before the gems are paid: a crash between the two
        // loses a payment rather than paying it twice.
        engine::PlayerPrefs::Save();
        if (Player* player = App::Player())
            player->AddGems(gems, fmt::format("Special Category '{0}' Tier {1}", name, tier), "");
    }
    // Checked even when no gems were due. The promo is dropped locally as well as reported, so it
    // leaves the offers at once without waiting for the next reply; the local PromoPtr keeps it
    // alive through the erase.
    if (IsPromoComplete(*promo)) {
        PutCategoryComplete(promo->promoId);
        currentPromos.erase(std::remove(currentPromos.begin(), currentPromos.end(), promo), currentPromos.end());
    }
}

void ZBLPromoCategoriesHandler::PutCategoryComplete(int promoId) {
    LogLogic(fmt::format("Category {0} Complete! This user will no longer hear about this category from the server!",
                         promoId),
             "819EEE");
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string playerId = PlayerId();
    // Without a requester or a usable player id the report is dropped and not queued for later.
    if (!requester || playerId.empty()) return;
    Json body = Json::object();
    body["special_category_id"] = promoId;
    body["rewarded"] = true;
    body["platform"] = GetPlatform();
    body["bucket"] = PlayerBucket();
    requester->DoPut(
        kApiPath + playerId, body,
        [](const std::string& url, const std::shared_ptr<Json>& reply) { OnGenericResponse(url, reply.get()); },
        kRequestTimeoutSeconds);
}

// ---- registration ----

void ZBLPromoCategoriesHandler::Register() {
    engine::TypeRegistry::Register<ZBLPromoCategoriesHandler>("ZBLPromoCategoriesHandler");
    engine::TypeRegistry::Register<ZBLPromoCategoriesPopup>("ZBLPromoCategoriesPopup");
    // Registered as a builder, so the handler and its generic icon are created when the template
    // is instantiated, not here.
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        root.AddComponent<ZBLPromoCategoriesHandler>().genericIcon = MakeGenericIcon();
    });
    // The manager template is added for this one title only; the type and template registrations
    // around it are made regardless of the title.
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee});
    ZBLPromoCategoriesPopup::Register();
    ZBLPromoCategoriesProxyEventHandler::Register();
}
