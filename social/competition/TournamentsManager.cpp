/*
 * Runs the client side of tournaments: it fetches rankings, reports earned stars, pays the
 * finished tournament and schedules the end reminder. A server sync refreshes the feature switch
 * and then requests the state; star awards and acknowledgements are sent as well, and replies to
 * all of them pass through OnTournamentDataResponse. That handler fills two separate slots, the
 * finished tournament, also kept in PlayerPrefs, and the current one, kept in memory. The finished
 * record is paid when its results are shown, but dropped only once the server confirms the
 * collection.
 */
#include "social/competition/TournamentsManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardSource.h"
#include "framework/economy/KnobValue.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

using engine::Json;
using harbrook::plugins::LocalNotificationsPlugin;
using harbrook::plugins::NotificationType;

std::string PlayerId() {
    ::Player* player = App::Player();
    return player ? player->id : std::string();
}

// The text form of a reply value: texts as they are, other values as JSON.
std::string TextOf(const Json& value) { return KnobValue::TextForm(value); }

// Null, objects and arrays are refused before the conversion; other values, numeric texts
// included, are left to TryInt.
bool NumberOf(const Json& value, int& out) {
    if (value.is_null() || value.is_object() || value.is_array()) return false;
    return KnobValue::TryInt(value, out);
}

// Accepts a JSON boolean or the words true and false in any letter case. Numbers are refused, so 1
// is not read as true.
bool BoolOf(const Json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

// Skipped lets the list go on without that entry, while Failed makes ReadRows give up the whole
// ranking.
enum class RowResult { Read, Skipped, Failed };

// Reads one ranking row into `info`; the own row sets `me`, `myRank` and `myScore`.
RowResult ReadRow(const Json& row, const Json& tournament, TournamentInfo& info) {
    if (!row.is_object()) {
        engine::Log::Error("Error parsing Tournaments members:\n" + engine::DumpIndented(tournament));
        return RowResult::Skipped;
    }
    TournamentPlayer player;
    // Treats null like a missing key. The optional fields below use it too, and simply keep their
    // defaults when it finds nothing.
    auto required = [&](const char* key) -> const Json* {
        const Json* v = engine::Find(row, key);
        return v && !v->is_null() ? v : nullptr;
    };
    const Json* name = required("name");
    const Json* score = required("score");
    const Json* avatar = required("avatar_id");
    const Json* fb = required("use_fb_pic");
    const Json* rank = required("rank");
    bool ok = name && score && avatar && fb && rank;
    if (ok) {
        player.name = TextOf(*name);
        ok = NumberOf(*score, player.score) && NumberOf(*avatar, player.avatarId) && BoolOf(*fb, player.useFacebook) &&
             NumberOf(*rank, player.rank);
    }
    if (ok) {
        if (const Json* v = required("fb_id")) player.facebookId = TextOf(*v);
        if (const Json* v = required("portrait_id")) player.portrait_ID = TextOf(*v);
        // The flag may be absent, but a present value that is no boolean fails the row.
        if (const Json* v = required("is_me")) ok = BoolOf(*v, player.isMe);
    }
    if (!ok) {
        engine::Log::Error("TournamentsManager.OnTournamentDataResponse() - bad tournament row:\n" +
                           engine::DumpIndented(row));
        return RowResult::Failed;
    }
    if (player.isMe) {
        // A copy, taken before the row is moved into the list, so `me` does not point into the
        // vector.
        info.me = std::make_shared<TournamentPlayer>(player);
        info.myRank = player.rank;
        info.myScore = player.score;
    }
    info.tournamentPlayers.push_back(std::move(player));
    return RowResult::Read;
}

bool ReadRows(const Json* rows, const Json& tournament, TournamentInfo& info) {
    if (!rows || !rows->is_array()) {
        engine::Log::Error("TournamentsManager.OnTournamentDataResponse() - rankings are not a list");
        return false;
    }
    for (const Json& row : *rows)
        if (ReadRow(row, tournament, info) == RowResult::Failed) return false;
    return true;
}

// A missing key counts as null as well.
bool IsNull(const Json& tournament, const char* key) {
    const Json* v = engine::Find(tournament, key);
    return !v || v->is_null();
}

void BadResult(const char* what, int value, const TournamentInfo& info) {
    engine::Log::Error(engine::Format("TournamentsManager.ShowTournamentResults() - {0}! {1} is not in range.", what,
                                      value));
    engine::Log::Error(engine::Format("TournamentsManager.ShowTournamentresults() {0}:\n{1}", what,
                                      info.ToJsonText(true)));
}

engine::Random& HackRandom() { return engine::Random::Shared(); }

// The expert cards of a tournament reward, drawn and granted.
std::vector<GiftReward> TournamentCards(int cards, bool& expertCanLevelUp, std::vector<const ZBLExpert*>& levelled) {
    // Without the gift manager no cards are drawn, and the level-up outputs stay as the caller set
    // them.
    ZBLGiftRewardManager* gifts = ZBLGiftRewardManager::Instance();
    if (!gifts) return {};
    return gifts->GetRewards(GiftRewardSource::Tournaments, expertCanLevelUp, levelled, cards);
}

}  // namespace

// ---- start ----

void TournamentsManager::InitMonoSingleton() {
    // Leaves before anything is registered, so OnDestroy finds no token and no observer to remove.
    if (!MetaGameBehavior::Current().supportsTournaments()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "OnServerSync");
        observing_ = true;
    }
    // Stars feed the tournament only in trivia titles; the token is kept so that OnDestroy can
    // unsubscribe.
    if (App::IsCurrentGameFromTriviaFamily())
        starToken_ = ZBLStarsManager::SubscribeStarAwarded([](int amount) { OnAppleAwarded(amount); });
}

void TournamentsManager::OnDestroy() {
    if (starToken_) ZBLStarsManager::UnsubscribeStarAwarded(starToken_);
    starToken_ = 0;
    if (observing_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnServerSync");
    observing_ = false;
    MonoSingleton<TournamentsManager>::OnDestroy();
}

void TournamentsManager::OnServerSync(const Notification&) {
    // Comes first so the check below uses the switch and unlock level of this sync.
    ReadFromKnobs();
    if (!IsEnabled) return;
    // Repeats a collection the server did not confirm earlier, before asking for the state again.
    if (acknowledgementPending_) SendRewarded(true);
    SendGet();
}

void TournamentsManager::ReadFromKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    // Stands in when storage or knobs do not exist yet, so the lookup below has a model to read.
    const harbrook::storage::KnobsModel stored;
    const harbrook::storage::JsonDictionary section = (knobs ? *knobs : stored).getWordGameplayKnobs();
    const Json* value = section.dataSource ? engine::Find(*section.dataSource, kUnlockKnob) : nullptr;
    // A missing knob keeps the previous level and switch; a null one means level 0.
    if (!value) return;
    unlockLevel = value->is_null() ? 0 : KnobValue::ToInt(*value);
    IsEnabled = GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), unlockLevel);
}

// ---- requests ----

std::string TournamentsManager::PlayerPath(const std::string& playerId) {
    // The id becomes part of a URL path, so reserved characters have to be escaped.
    return std::string(tournaments_api) + engine::Encoding::UrlEscape(playerId);
}

// `body` may be null for GET only, since the other methods dereference it. Without a requester the
// call is dropped and no reply follows.
void TournamentsManager::Request(const std::string& method, const std::string& path, const Json* body) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    // The reply may arrive after the manager was destroyed; the Ref turns the callback into a
    // no-op then.
    engine::Ref<TournamentsManager> self(this);
    auto done = [self](const std::string& url, const std::shared_ptr<Json>& reply) {
        if (self) self->OnTournamentDataResponse(url, reply);
    };
    if (method == "GET")
        requester->DoGet(path, done, false, false, nullptr, kTimeout);
    else if (method == "PUT")
        requester->DoPut(path, *body, done, kTimeout);
    else
        requester->DoPost(path, *body, done, kTimeout);
}

void TournamentsManager::SendGet() { Request("GET", PlayerPath(PlayerId()), nullptr); }

// Static, so the star subscription holds no pointer to the manager; the instance is looked up at
// each award.
void TournamentsManager::OnAppleAwarded(int amount) {
    if (TournamentsManager* manager = Instance()) manager->UpdateGoldenCurrency(amount);
}

void TournamentsManager::UpdateGoldenCurrency(int amount) {
    if (!IsEnabled) return;
    engine::Log::Error(engine::Format("earned {0} stars for tournament", amount));
    // Sends the stars of this award, not a total. The reply takes the common path, so it can
    // refresh the ranking at once.
    const Json body{{"points", amount}};
    Request("PUT", PlayerPath(PlayerId()), &body);
}

// `fromCollection` is true when the player collected the results: only then does the answer decide
// whether the held record is dropped. With false it merely acknowledges a result that has nothing
// to show.
void TournamentsManager::SendRewarded(bool fromCollection) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    engine::Ref<TournamentsManager> self(this);
    requester->DoPost(
        PlayerPath(PlayerId()) + "/rewarded", Json{{"rewarded", true}},
        [self, fromCollection](const std::string& url, const std::shared_ptr<Json>& reply) {
            if (!self) return;
            if (fromCollection) {
                // A missing reply, a reply that is no object and one without "success" all count
                // as unconfirmed.
                const bool confirmed = reply && reply->is_object() && engine::GetBool(*reply, "success", false);
                if (confirmed) {
                    self->acknowledgementPending_ = false;
                    self->ForgetLast();
                } else {
                    engine::Log::Error("TournamentsManager.HandleTournamentResultsCollected() - the collection was "
                                       "not confirmed; it is sent again at the next sync");
                    // The record is kept as well, and the next OnServerSync sends the
                    // acknowledgement again.
                    self->acknowledgementPending_ = true;
                }
            }
            // Runs after the record was forgotten, so a newly finished tournament in this reply is
            // not compared with the one just collected.
            self->OnTournamentDataResponse(url, reply);
        },
        kTimeout);
}

// ---- replies ----

void TournamentsManager::OnTournamentDataResponse(const std::string&, const std::shared_ptr<Json>& reply) {
    // A null reply or one that is no object reads as an empty object. It passes both sections
    // below and clears the current tournament.
    static const Json kEmpty = Json::object();
    const Json& whole = reply && reply->is_object() ? *reply : kEmpty;
    const Json* inner = engine::Find(whole, "tournament_info");
    // The fields may be nested under "tournament_info" or stand at the top level.
    const Json& t = inner && inner->is_object() ? *inner : whole;

    // The finished tournament.
    if (t.contains("last_tier_priority") && t.contains("last_rank") && t.contains("last_score") &&
        t.contains("last_rankings")) {
        // Keys present but null mean there is no result to show; it is acknowledged right away and
        // the rest of this reply is left unread.
        if (IsNull(t, "last_tier_priority") || IsNull(t, "last_rank") || IsNull(t, "last_score")) {
            SendRewarded(false);
            return;
        }
        auto last = std::make_shared<TournamentInfo>();
        int priority = 0, rank = 0, score = 0;
        if (!NumberOf(t["last_tier_priority"], priority) || !NumberOf(t["last_rank"], rank) ||
            !NumberOf(t["last_score"], score)) {
            engine::Log::Error("TournamentsManager.OnTournamentDataResponse() - bad finished tournament:\n" +
                               engine::DumpIndented(t));
            return;
        }
        // The server counts tiers from 1, so priority 1 becomes index 0, "Master".
        last->tierIndex = priority - 1;
        last->myRank = rank;
        last->myScore = score;
        // An unreadable ranking ends the handling here, leaving both the held result and the
        // current tournament untouched.
        if (!ReadRows(engine::Find(t, "last_rankings"), t, *last)) return;
        TournamentInfo* held = LastTournamentInfo();
        // Tier, rank and score identify a result; the rows are not compared. A resent result thus
        // keeps the held record together with its `paid` mark, which replacing it would lose and
        // so pay twice.
        const bool same = held && held->tierIndex == last->tierIndex && held->myRank == last->myRank &&
                          held->myScore == last->myScore;
        if (!same) {
            if (held)
                engine::Log::Error(engine::Format(
                    "TournamentsManager.OnTournamentDataResponse() - Strange occurrence! Attempting to overwrite "
                    "existing lastTournamentInfo {0} with new info: {1}",
                    held->ToJsonText(), last->ToJsonText()));
            // `held` points into the old record and must not be used after this assignment.
            lastTournamentInfo = std::move(last);
            StoreLast();
            // Reads the record back through LastTournamentInfo, so it has to follow the
            // assignment. Resent results do not get here and are not tracked again.
            TrackTournamentRollover();
        }
    }

    // The current tournament.
    if (t.contains("tier_priority")) {
        auto current = std::make_shared<TournamentInfo>();
        int priority = 0;
        if (!NumberOf(t["tier_priority"], priority)) {
            engine::Log::Error("TournamentsManager.OnTournamentDataResponse() - bad tier priority:\n" +
                               engine::DumpIndented(t));
            return;
        }
        current->tierIndex = priority - 1;
        const Json* ends = engine::Find(t, "ends_at");
        current->endTime = MXRDateTime::Parse(ends && ends->is_string() ? ends->get<std::string>() : std::string())
                               .ToUniversalTime();
        if (!ReadRows(engine::Find(t, "rankings"), t, *current)) return;
        const int rows = static_cast<int>(current->tournamentPlayers.size());
        // The first rank that moves down: 50 rows give 50 - 20 + 1 = 31.
        DemotionRank = rows - TournamentsEconomy::BottomDemotionsCount + 1;
        // Class-wide state that RankIndexIsDemotion depends on. It is set even when the player has
        // no row in this ranking.
        TournamentsEconomy::PlayersInTournament = rows;
        // A ranking without the own row counts as no current tournament and falls through to the
        // reset.
        if (current->me) {
            // Assigned before the event, because listeners read the tournament from the manager
            // rather than from an argument.
            currentTournamentInfo = std::move(current);
            OnTournamentUpdate.Invoke();
            return;
        }
    }
    currentTournamentInfo.reset();
}

void TournamentsManager::TrackTournamentRollover() {
    TournamentInfo* info = LastTournamentInfo();
    TrackerManager* tracker = TrackerManager::Instance();
    if (!info || !tracker) return;
    Json props = Json::object();
    // The economy checks take zero-based positions. With 50 players, rank 31 becomes 30, which is
    // not below 50 - 20 and so is a demotion; rank 10 becomes 9 and is a promotion.
    props["Player Demoted"] = TournamentsEconomy::RankIndexIsDemotion(info->myRank - 1);
    props["Player League Points"] = info->myScore;
    props["Player Promoted"] = TournamentsEconomy::RankIndexIsPromotion(info->myRank - 1);
    props["Tournament Rank"] = info->myRank;
    props["Tournament Tier"] = TournamentsEconomy::TierName(info->tierIndex);
    tracker->track(kRolloverEvent, props);
}

// ---- the finished tournament ----

TournamentInfo* TournamentsManager::LastTournamentInfo() {
    // The preference is read only while nothing is held in memory. The pointer returned here stays
    // owned by the manager and ends when the record is replaced or forgotten.
    if (lastTournamentInfo) return lastTournamentInfo.get();
    if (!engine::PlayerPrefs::HasKey(pp_last_tournament)) return nullptr;
    const std::string text = engine::PlayerPrefs::GetString(pp_last_tournament);
    // An empty record carries no result, so its key is removed and the next call stops at the
    // HasKey check.
    if (text.empty() || text == "{}") {
        engine::Log::Error(
            "TournamentsManager.LastTournamentInfo failed to parse saved player pref for last tournament. Deleting "
            "useless empty key.");
        engine::PlayerPrefs::DeleteKey(pp_last_tournament);
        engine::PlayerPrefs::Save();
        return nullptr;
    }
    lastTournamentInfo = TournamentInfo::FromJsonText(text);
    // Set for a record that came from the preferences, so that a later payment is written back to
    // them.
    lastIsStored_ = lastTournamentInfo != nullptr;
    if (!lastTournamentInfo) {
        // Unreadable: the state resets, and the back-end resends an unacknowledged result.
        engine::Log::Error("TournamentsManager.LastTournamentInfo could not read the saved last tournament:\n" + text);
        engine::PlayerPrefs::DeleteKey(pp_last_tournament);
        engine::PlayerPrefs::Save();
    }
    return lastTournamentInfo.get();
}

void TournamentsManager::StoreLast() {
    if (!lastTournamentInfo) return;
    engine::PlayerPrefs::SetString(pp_last_tournament, lastTournamentInfo->ToJsonText());
    engine::PlayerPrefs::Save();
    lastIsStored_ = true;
}

// Memory and preference are cleared together; with only the first gone, LastTournamentInfo would
// load the record again.
void TournamentsManager::ForgetLast() {
    lastTournamentInfo.reset();
    lastIsStored_ = false;
    engine::PlayerPrefs::DeleteKey(pp_last_tournament);
    engine::PlayerPrefs::Save();
}

// Tier 3 and rank 4 give group 3, hence 150 coins, 15 gems and no cards. On false `out` is left
// unchanged.
bool TournamentsManager::RewardFor(int tierIndex, int rank, Reward& out) {
    if (rank < 0 || rank >= static_cast<int>(TournamentsEconomy::rewardIndexByRank.size())) return false;
    if (tierIndex < 0 || tierIndex >= static_cast<int>(TournamentsEconomy::coinRewardsByTier.size())) return false;
    const int group = TournamentsEconomy::rewardIndexByRank[size_t(rank)];
    if (group < 0 || group >= static_cast<int>(TournamentsEconomy::coinRewardsByTier[size_t(tierIndex)].size()))
        return false;
    out.coins = TournamentsEconomy::coinRewardsByTier[size_t(tierIndex)][size_t(group)];
    out.gems = TournamentsEconomy::gemRewardsByTier[size_t(tierIndex)][size_t(group)];
    out.cards = TournamentsEconomy::giftRewardsByTier[size_t(tierIndex)][size_t(group)];
    return true;
}

// Returns false when there is no result or its values are out of range, in which case nothing is
// paid and no window opens.
bool TournamentsManager::ShowTournamentResults() {
    TournamentInfo* info = LastTournamentInfo();
    if (!info) return false;
    const int rank = info->myRank;
    // The ranges are tested one by one here, so each failure is logged with its value; RewardFor
    // repeats them silently and therefore succeeds below.
    if (rank < 0 || rank >= static_cast<int>(TournamentsEconomy::rewardIndexByRank.size())) {
        BadResult("bad rank", rank, *info);
        return false;
    }
    if (info->tierIndex < 0 || info->tierIndex >= static_cast<int>(TournamentsEconomy::coinRewardsByTier.size())) {
        BadResult("bad tier index", info->tierIndex, *info);
        return false;
    }
    const int group = TournamentsEconomy::rewardIndexByRank[size_t(rank)];
    if (group < 0 || group >= static_cast<int>(TournamentsEconomy::coinRewardsByTier[size_t(info->tierIndex)].size())) {
        BadResult("bad reward index", group, *info);
        return false;
    }
    Reward reward;
    RewardFor(info->tierIndex, rank, reward);
    const bool trivia = App::IsCurrentGameFromTriviaFamily();
    std::vector<GiftReward> gifts;
    bool expertCanLevelUp = false;
    std::vector<const ZBLExpert*> levelled;
    // A record already paid still opens the window with its coin and gem amounts, but credits
    // nothing and draws no cards, so `gifts` stays empty.
    if (!info->paid) {
        ::Player* player = App::Player();
        if (player && reward.coins > 0)
            player->AddCredits(engine::Decimal(reward.coins), tracked_reward_source, tracked_reward_source, nullptr,
                               true);
        // Gems are credited in trivia titles only, though the amount is passed to the window in
        // every title.
        if (player && reward.gems > 0 && trivia) player->AddGems(reward.gems, tracked_reward_source, tracked_reward_source);
        if (reward.cards > 0) gifts = TournamentCards(reward.cards, expertCanLevelUp, levelled);
        // The credit and its mark are saved together: a restart does not pay again.
        info->paid = true;
        // Records made by Hack are not stored, and this check keeps them from overwriting the
        // preference.
        if (lastIsStored_) StoreLast();
    }
    if (auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsV2ResultsPopup>(false))
        window->ShowResults(reward.coins, reward.gems, gifts, lastTournamentInfo);
    // Set only while cards are drawn, so showing a paid result again does not bring up the upgrade
    // popup.
    if (expertCanLevelUp && trivia)
        if (auto* upgrade = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(true))
            upgrade->Init(&levelled);
    return true;
}

// The record is not dropped here; that waits for the confirmed reply in SendRewarded.
void TournamentsManager::HandleTournamentResultsCollected() { SendRewarded(true); }

// ---- the reminder ----

void TournamentsManager::OnApplicationPause(bool paused) {
    // Acts on going to the background only, with the rank known at that moment.
    if (!IsEnabled || !currentTournamentInfo || !paused) return;
    Reward reward;
    if (!RewardFor(currentTournamentInfo->tierIndex, currentTournamentInfo->myRank, reward)) return;
    // Removes the reminder of an earlier pause before posting a new one. It stands ahead of the
    // reward check so that a player who has dropped to a rank without reward loses the old
    // reminder too.
    LocalNotificationsPlugin::KillNotification(NotificationType::TOURNAMENTS_ENDED);
    if (reward.coins <= 0 && reward.gems <= 0 && reward.cards <= 0) return;
    AppConfigs* configs = App::Configuration();
    // Without a configuration the title is empty and the reminder is still posted.
    const std::string title = configs && configs->appConfig ? configs->appConfig->gameName : std::string();
    LocalNotificationsPlugin::PostNotification(NotificationType::TOURNAMENTS_ENDED, currentTournamentInfo->endTime,
                                               title, std::string(kNotificationMessage),
                                               Json{{"notification_type", "tournament_end"}});
}

// ---- debug ----

void TournamentsManager::Hack(int rankFrom, int rankTo, int tierFrom, int tierTo) {
    // Makes a finished tournament with random values and no ranking rows, then shows it the
    // regular way. The rewards are really credited to the player.
    engine::Random& random = HackRandom();
    auto info = std::make_shared<TournamentInfo>();
    info->myRank = random.Range(rankFrom, rankTo);
    info->tierIndex = random.Range(tierFrom, tierTo);
    info->myScore = random.Range(1, 1000);
    lastTournamentInfo = std::move(info);
    // Marks the record as memory only, so paying it does not write it to the preferences. It still
    // replaces the result held in memory.
    lastIsStored_ = false;
    ShowTournamentResults();
}

void TournamentsManager::Hack_1_thru_3() { Hack(0, 3, 0, 20); }
void TournamentsManager::Hack_4_thru_10() { Hack(3, 10, 0, 20); }
void TournamentsManager::Hack_11_thru_30() { Hack(10, 30, 0, 20); }
void TournamentsManager::Hack_31_thru_50() { Hack(30, 49, 0, 20); }
void TournamentsManager::Hack_Master_Promoted() { Hack(0, 10, 0, 1); }
void TournamentsManager::Hack_BronzeVII_Demoted() { Hack(30, 49, 19, 20); }

// ---- registration ----

void TournamentsManager::Register() {
    engine::TypeRegistry::Register<TournamentsManager>("TournamentsManager");
    // The name must equal the one given to AddObserver in InitMonoSingleton, as it ties the
    // notification to this method.
    NotificationCenter::RegisterHandler<TournamentsManager>("OnServerSync", &TournamentsManager::OnServerSync);
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<TournamentsManager>(); });
    // Passes on the same path the template was registered under just above, so the two must stay
    // equal.
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
