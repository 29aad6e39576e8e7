/*
 * Answers the leagues routes and keeps clubs, memberships, join requests, chat and seasons in
 * SQLite tables. Handle first rolls over a season that has ended, then Dispatch matches path and
 * method to a route. Most routes find the caller through ActorOf, read parameters through Params
 * and change row structs that SaveMember and SaveClub write back whole. The parameter and text
 * checks hand back a ready Reply, so a route can stop before it saves. Routes build club JSON
 * after saving the club, because ranks and member counts are queried from the tables. Decimal
 * amounts are held as whole thousandths.
 */
#include "backend/Leagues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "backend/Database.h"
#include "backend/PlayerStore.h"
#include "engine/base/Log.h"

namespace backend {

using Json = nlohmann::ordered_json;
using std::int64_t;

namespace {

constexpr int64_t kDay = 24 * 3600;
// GroupForNewClub and the regrouping in RunRollover both fill groups up to this size.
constexpr int kGroupSize = 15;
// Cuts the club lists and the ranks answer; clubs beyond it are dropped, as there is no paging.
constexpr int kListLimit = 25;
constexpr int kChatLines = 50;
// Tier 1 is the top and this one the bottom: new clubs start here, and a promotion lowers the
// number.
constexpr int kTierCount = 15;
constexpr int kAvatarCount = 25;

// By default dump throws on text that is not valid UTF-8; the replace handler writes a replacement
// character, so one odd name cannot make an answer fail.
std::string Text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
Reply Answer(const Json& body, int status = 200) { return Reply{status, Text(body)}; }
// Puts "success" first and the fields of `body` after it in their own order, which ordered_json
// preserves.
Reply Ok(Json body) {
    Json out{{"success", true}};
    for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = it.value();
    return Answer(out);
}
Reply BadRequest(const std::string& reason) {
    return Answer(Json{{"success", false}, {"errors", {"Bad request"}}, {"error", reason}}, 400);
}
// A refusal a fair client can meet: the leagues error popup shows its text.
Reply Refuse(const std::string& text, Json extra = Json::object()) {
    // The status stays 200 and "success" tells the refusal apart, unlike BadRequest, which answers
    // 400. Once depends on this: it stores refusals as well as successes.
    Json out{{"success", false}, {"errors", {text}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) out[it.key()] = it.value();
    return Answer(out);
}
Reply Forbidden(const std::string& reason) { return ErrorReply(403, reason); }
Reply NotFound(const std::string& reason) { return ErrorReply(404, reason); }

// ---- parameters ----

bool WholeText(const std::string& text, int64_t& out) {
    // At most 18 characters, sign included, so std::stoll below cannot overflow: eighteen nines
    // are under the int64 limit of about 9.2e18. A leading minus is taken; a plus sign or a space
    // is not.
    if (text.empty() || text.size() > 18) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and std::stoll would throw on it.
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    // Written only after the whole text has passed, so a default held in `out` survives a refusal.
    out = std::stoll(text);
    return true;
}

// Invariant decimal text ("1.5", "250") or a number, in thousandths.
bool MilliOf(const Json& value, int64_t& out) {
    std::string text;
    if (value.is_number_integer()) {
        text = std::to_string(value.get<int64_t>());
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // NaN and infinity have no integer form, and the size limit keeps the product with 1000
        // well inside int64.
        if (!std::isfinite(d) || std::fabs(d) > 1e12) return false;
        const double milli = std::round(d * 1000.0);
        // More than three decimals are refused, not rounded: 1.2345 becomes 1234.5, half a unit
        // from the nearest whole number. The small tolerance absorbs binary rounding noise.
        if (std::fabs(milli - d * 1000.0) > 1e-6) return false;
        out = static_cast<int64_t>(milli);
        return true;
    } else if (value.is_string()) {
        text = value.get<std::string>();
    } else {
        return false;
    }
    const size_t dot = text.find('.');
    int64_t whole = 0;
    // Without a dot, find gives npos and substr takes the whole text. The part before the dot is
    // required, so ".5" fails, and its limit keeps `whole * 1000` inside int64.
    if (!WholeText(text.substr(0, dot), whole) || whole < 0 || whole > 1000000000000LL) return false;
    int64_t fraction = 0;
    if (dot != std::string::npos) {
        const std::string digits = text.substr(dot + 1);
        // "1." and "1.2345" both end here.
        if (digits.empty() || digits.size() > 3) return false;
        for (char ch : digits)
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        // A short fraction is scaled by its digit count: "1.5" gives 5 * 100 and so 1500 in all,
        // "1.25" gives 25 * 10 and so 1250, "1.125" gives 1125.
        fraction = std::stoll(digits) * (digits.size() == 1 ? 100 : digits.size() == 2 ? 10 : 1);
    }
    out = whole * 1000 + fraction;
    return true;
}

// "25" or "2.5": an amount as invariant decimal text.
std::string PlainDecimal(int64_t milli);

// Keeps at least one decimal and cuts further trailing zeros: 3000 gives "3.0", 2500 gives "2.5".
// Adding 1000 and dropping the first character pads the fraction: for 1050 the fraction 50 becomes
// "1050", then "050", then "05", so the text is "1.05".
std::string MilliText(int64_t milli) {
    std::string text = std::to_string(milli / 1000);
    int64_t fraction = milli % 1000;
    if (fraction == 0) return text + ".0";
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

// Cuts the ".0" of a whole amount: 25000 is "25.0" in MilliText and "25" here, while 2500 stays
// "2.5".
std::string PlainDecimal(int64_t milli) {
    std::string text = MilliText(milli);
    return milli % 1000 == 0 ? text.substr(0, text.size() - 2) : text;
}

// Typed access to one JSON object of parameters. A getter returns true and fills `out`, or returns
// false with `error` holding a ready 400 answer, so a route can write `if (!p.Int(...)) return
// p.error;`. The object is held by reference and must outlive this one.
class Params {
public:
    explicit Params(const Json& p) : p_(p) {}
    Reply error;

    // Also false when the parameters are no object. The getters ask this first because the const
    // operator[] of nlohmann::json must not be used with an absent key.
    bool Has(const char* key) const { return p_.is_object() && p_.contains(key); }

    // Takes an integer or its text, so 5 and "5" are equal and 5.0 is refused; both ends of the
    // range are allowed. With `required` false an absent key also returns false but leaves `error`
    // as it was, which is why routes test Has before reading an optional key.
    bool Int(const char* key, int64_t& out, int64_t lo, int64_t hi, bool required = true) {
        if (!Has(key)) return Missing(key, required);
        const Json& v = p_[key];
        int64_t value = 0;
        bool ok = false;
        if (v.is_number_integer())
            ok = (value = v.get<int64_t>(), true);
        else if (v.is_string())
            ok = WholeText(v.get<std::string>(), value);
        if (!ok) return Fail(std::string("\"") + key + "\" must be a whole number");
        if (value < lo || value > hi)
            return Fail(std::string("\"") + key + "\" must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        // Reached only for a value in range, so a struct field passed as `out` keeps its old value
        // on failure.
        out = value;
        return true;
    }
    bool Text(const char* key, std::string& out, bool required = true) {
        if (!Has(key)) return Missing(key, required);
        const Json& v = p_[key];
        if (!v.is_string()) return Fail(std::string("\"") + key + "\" must be a text");
        out = v.get<std::string>();
        return true;
    }
    // Besides true and false it takes the numbers 0 and 1 and the texts "true", "false", "1" and
    // "0" in any letter case; 2 or "yes" is refused.
    bool Bool(const char* key, bool& out, bool required = true) {
        if (!Has(key)) return Missing(key, required);
        const Json& v = p_[key];
        if (v.is_boolean()) return (out = v.get<bool>(), true);
        if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1))
            return (out = v.get<int64_t>() == 1, true);
        if (v.is_string()) {
            std::string t = v.get<std::string>();
            for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (t == "true" || t == "1") return (out = true, true);
            if (t == "false" || t == "0") return (out = false, true);
        }
        return Fail(std::string("\"") + key + "\" must be true or false");
    }
    bool Milli(const char* key, int64_t& out, bool required = true) {
        if (!Has(key)) return Missing(key, required);
        if (!MilliOf(p_[key], out)) return Fail(std::string("\"") + key + "\" must be a decimal number as text");
        return true;
    }
    // Hands out a pointer into the parameters, not a copy, so it is valid only as long as they
    // are.
    bool Object(const char* key, const Json*& out) {
        if (!Has(key) || !p_[key].is_object()) return Fail(std::string("\"") + key + "\" must be a JSON object");
        out = &p_[key];
        return true;
    }

private:
    bool Missing(const char* key, bool required) {
        if (!required) return false;
        return Fail(std::string("\"") + key + "\" is required");
    }
    bool Fail(const std::string& reason) {
        error = BadRequest(reason);
        return false;
    }
    const Json& p_;
};

// ---- texts ----

size_t CodePoints(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a letter
    // stored in two bytes counts as 1.
    size_t n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Strips spaces and tabs at both ends. Line breaks stay, and HasControl then refuses them.
std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

bool HasControl(const std::string& text) {
    // Bytes from 0x80 up pass, so UTF-8 text is not mistaken for control characters.
    for (unsigned char ch : text)
        if (ch < 0x20 || ch == 0x7F) return true;
    return false;
}

// The refusal a text gets, or none: stored as received, never turned into
// markup, SQL or paths, but the chat line format splits at "|" and ":".
std::optional<Reply> CheckText(const std::string& text, size_t minLength, size_t maxLength, const char* forbidden) {
    if (HasControl(text)) return Refuse("Text not allowed");
    // `forbidden` is a list of single characters, each one refused anywhere in the text, not a
    // phrase to search for.
    for (const char* c = forbidden; *c; ++c)
        if (text.find(*c) != std::string::npos) return Refuse("Text not allowed");
    // Callers trim before this check, so a name made of spaces arrives empty and gets "Name
    // required".
    const size_t length = CodePoints(text);
    if (length < minLength) return Refuse("Name required");
    if (length > maxLength) return Refuse("Name too long");
    return std::nullopt;
}

// Division rounds down for times before 1970 too: 86399 is day 0, 86400 is day 1, and -1 gives
// -86400 / 86400, day -1. Plain division would put -1 into day 0.
int64_t UtcDay(int64_t now) { return now >= 0 ? now / kDay : (now - kDay + 1) / kDay; }

// Tier 1 is "Master I" and tier 15 "Bronze VI". SettleClubSeason looks rewards up by these names,
// so the keys under "season_rewards" must be spelled the same way.
std::string TierKey(int64_t tier) {
    static const char* const kNames[] = {"Master I",  "Diamond I",  "Platinum I", "Gold I",    "Gold II",
                                         "Gold III",  "Silver I",   "Silver II",  "Silver III", "Bronze I",
                                         "Bronze II", "Bronze III", "Bronze IV",  "Bronze V",  "Bronze VI"};
    return tier >= 1 && tier <= kTierCount ? kNames[tier - 1] : "";
}

// Takes the place counted from 0: places 0 and 1 (ranks 1 and 2) give 0, ranks 3 to 5 give 1,
// ranks 6 to 11 give 2, and rank 12 and below give 3. The results index the four reward texts of a
// tier.
int Bracket(int64_t zeroBasedPlace) {
    if (zeroBasedPlace <= 1) return 0;
    if (zeroBasedPlace <= 4) return 1;
    if (zeroBasedPlace <= 10) return 2;
    return 3;
}

// The built-in economy, used until a file is loaded.
constexpr const char* kDefaultEconomy = R"({
  "economy": {
    "cost_of_club": "120",
    "requirement_opts": {"definition": ["0", "500", "1000", "2500", "5000", "10000", "25000"]},
    "contribution_opts": {"definition": ["50", "150", "250"], "cooldown_min": 1440},
    "club_members_coins": {"definition": [
      {"max_members": 10, "coin_support": 0}, {"max_members": 15, "coin_support": 1000},
      {"max_members": 20, "coin_support": 1250}, {"max_members": 25, "coin_support": 1500},
      {"max_members": 30, "coin_support": 2000}, {"max_members": 35, "coin_support": 2500},
      {"max_members": 40, "coin_support": 3000}, {"max_members": 45, "coin_support": 4000},
      {"max_members": 50, "coin_support": 5000}, {"max_members": 55, "coin_support": 7500},
      {"max_members": 60, "coin_support": 10000}, {"max_members": 65, "coin_support": 12500},
      {"max_members": 70, "coin_support": 15000}, {"max_members": 75, "coin_support": 17500},
      {"max_members": 80, "coin_support": 20000}, {"max_members": 85, "coin_support": 22500},
      {"max_members": 90, "coin_support": 25000}, {"max_members": 95, "coin_support": 27500},
      {"max_members": 97, "coin_support": 30000}, {"max_members": 100, "coin_support": 35000}]}
  },
  "daily_first_reward": 25,
  "max_multiplier": "3.0",
  "season_days": 7
})";

// The settings in force. `economy` keeps its JSON section as received because Initial passes it on
// in its answer; the other members are the parsed form that the rules here work with.
struct Economy {
    Json economy = Json::object();
    std::vector<std::pair<int64_t, int64_t>> levels;  // (max members, coin support), ascending
    std::vector<int64_t> requirementOptions;
    std::vector<int64_t> contributionOptions;
    int64_t cooldownMinutes = 1440;
    // Tier name to its four reward texts, indexed by the result of Bracket.
    std::map<std::string, std::array<std::string, 4>> seasonRewards;
    int64_t dailyReward = 25;
    int64_t maxMultiplierMilli = 3000;
    int64_t seasonDays = 7;
};

// Returns a complete Economy, or nothing with the reason in `error`, so LoadEconomy can keep the
// current settings on failure. The two option lists and the club levels are required. The
// cooldown, the season rewards and the settings beside "economy" fall back to the defaults of the
// struct.
std::optional<Economy> ParseEconomy(const Json& file, std::string& error) {
    Economy e;
    if (!file.is_object() || !file.contains("economy") || !file["economy"].is_object()) {
        error = "\"economy\" must be a JSON object";
        return std::nullopt;
    }
    e.economy = file["economy"];
    // Entries may be numbers or texts. MilliOf reads them, and the remainder test refuses 2.5,
    // because the lists hold whole values only.
    auto wholeList = [&](const Json* list, std::vector<int64_t>& out, const char* name) {
        if (!list || !list->is_array() || list->empty()) {
            error = std::string(name) + " must be a non-empty list";
            return false;
        }
        for (const Json& v : *list) {
            int64_t milli = 0;
            if (!MilliOf(v, milli) || milli % 1000 != 0) {
                error = std::string(name) + " holds a value that is no whole number";
                return false;
            }
            out.push_back(milli / 1000);
        }
        return true;
    };
    // Returns a pointer into `e.economy`, or null when the section or its "definition" is absent;
    // both users of it turn null into an error.
    auto definition = [&](const char* section) -> const Json* {
        auto it = e.economy.find(section);
        if (it == e.economy.end() || !it->is_object() || !it->contains("definition")) return nullptr;
        return &(*it)["definition"];
    };
    if (!wholeList(definition("requirement_opts"), e.requirementOptions, "requirement_opts") ||
        !wholeList(definition("contribution_opts"), e.contributionOptions, "contribution_opts"))
        return std::nullopt;
    const Json* levels = definition("club_members_coins");
    // At least one level must exist: MaxMembers clamps a level between 1 and the length of this
    // list and then indexes it.
    if (!levels || !levels->is_array() || levels->empty()) {
        error = "club_members_coins must be a non-empty list";
        return std::nullopt;
    }
    for (const Json& level : *levels) {
        int64_t members = 0, coins = 0;
        Params p(level);
        if (!level.is_object() || !p.Int("max_members", members, 1, 1000) || !p.Int("coin_support", coins, 0, 1LL << 40)) {
            error = "each club level has whole \"max_members\" and \"coin_support\"";
            return std::nullopt;
        }
        e.levels.emplace_back(members, coins);
    }
    // A club level is a position in this list, so the list is put in ascending order of member
    // limit whatever order the file uses. LevelFor sums the coin supports in the same order.
    std::stable_sort(e.levels.begin(), e.levels.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // "contribution_opts" is known to be an object here, since its definition was read above, so
    // operator[] does not add an entry.
    if (auto& opts = e.economy["contribution_opts"]; opts.contains("cooldown_min")) {
        Params p(opts);
        if (!p.Int("cooldown_min", e.cooldownMinutes, 0, 525600)) {
            error = "cooldown_min must be a whole number of minutes";
            return std::nullopt;
        }
    }
    if (auto it = e.economy.find("season_rewards"); it != e.economy.end()) {
        if (!it->is_object()) {
            error = "season_rewards must be a JSON object";
            return std::nullopt;
        }
        // The same four rank brackets as in Bracket, in the same order.
        static const char* const kKeys[] = {"1_2", "3_5", "6_11", "12"};
        for (auto tier = it->begin(); tier != it->end(); ++tier) {
            std::array<std::string, 4> texts{"0", "0", "0", "0"};
            for (int i = 0; i < 4; ++i) {
                int64_t milli = 0;
                // A tier that is listed needs all four brackets; a tier that is not listed pays
                // "0" at the season's end.
                if (!tier->is_object() || !tier->contains(kKeys[i]) || !MilliOf((*tier)[kKeys[i]], milli)) {
                    error = "season reward \"" + tier.key() + "\" needs decimal texts under 1_2, 3_5, 6_11 and 12";
                    return std::nullopt;
                }
                // Stored in one form whatever the file wrote: "25.0" becomes "25" and "2.50"
                // becomes "2.5".
                texts[static_cast<size_t>(i)] = PlainDecimal(milli);
            }
            e.seasonRewards[tier.key()] = texts;
        }
    }
    Params p(file);
    if (p.Has("daily_first_reward") && !p.Int("daily_first_reward", e.dailyReward, 0, 1000000)) {
        error = "daily_first_reward must be a whole number";
        return std::nullopt;
    }
    // A club's multiplier starts at 1000 thousandths, so a maximum under 1 would lie below the
    // starting value.
    if (p.Has("max_multiplier") && (!p.Milli("max_multiplier", e.maxMultiplierMilli) || e.maxMultiplierMilli < 1000)) {
        error = "max_multiplier must be a decimal text of at least 1";
        return std::nullopt;
    }
    // The lower bound of one day matters: MaybeRollover adds the season length in a loop that ends
    // only if the length is above zero.
    if (p.Has("season_days") && !p.Int("season_days", e.seasonDays, 1, 365)) {
        error = "season_days must be a whole number of days";
        return std::nullopt;
    }
    return e;
}

// One league_members row. A clubId of -1 means no club, a contributedAt of 0 no contribution yet,
// and a rewardDay of -1 no daily reward yet. `points` counts the running season and `coins` the
// stay in the present club, while `llp` is not reset by a season's end or a change of club. A
// leader is not a co-leader at the same time.
struct Member {
    int64_t id = 0;
    std::string playerId;
    std::string name = "Player";
    int64_t level = 1, avatar = 0;
    std::string portrait, fbid;
    bool useFb = false;
    int64_t golden = 0, clubId = -1;
    bool leader = false, coLeader = false;
    int64_t joinedAt = 0, firstJoined = 0, points = 0, llp = 0, lastSeasonLp = 0, bestSeasonLp = 0,
            lastSeasonRank = -1, contributedAt = 0, coins = 0;
    bool mvp = false;
    int64_t mvpReward = 0;
    bool active = false;
    int64_t rewardDay = -1;
};

// One league_clubs row. Points, coins and level are stored values, while rank and member count are
// worked out when a club is turned into JSON.
struct Club {
    int64_t id = 0;
    std::string name;
    int64_t avatar = 0;
    std::string motto;
    bool priv = false;
    int64_t vipReq = 0, tier = kTierCount, group = 1, points = 0, multiplierMilli = 1000, coins = 0, totalCoins = 0,
            totalPoints = 0, totalLeagues = 0, level = 1, createdAt = 0;

    // What clubs are ranked by; the stored points stay unmultiplied. The division rounds down:
    // 1501 points at 1250 thousandths give 1876250 / 1000 = 1876.
    int64_t FinalPoints() const { return points * multiplierMilli / 1000; }
};

// MemberFromRow reads these columns by position, so a column added or moved here must be added or
// moved there as well.
constexpr const char* kMemberColumns =
    "id, player_id, name, level, avatar, portrait_id, fbid, use_fb, golden_currency, club_id, leader, co_leader, "
    "joined_at, first_club_joined_at, points, llp, last_season_lp, best_season_lp, last_season_rank, "
    "contributed_at, coins, mvp, mvp_rew, active, reward_day";

Member MemberFromRow(Statement& st) {
    Member m;
    int c = 0;
    m.id = st.Int(c++);
    m.playerId = st.Text(c++);
    m.name = st.Text(c++);
    m.level = st.Int(c++);
    m.avatar = st.Int(c++);
    m.portrait = st.Text(c++);
    m.fbid = st.Text(c++);
    m.useFb = st.Int(c++) != 0;
    m.golden = st.Int(c++);
    m.clubId = st.Int(c++);
    m.leader = st.Int(c++) != 0;
    m.coLeader = st.Int(c++) != 0;
    m.joinedAt = st.Int(c++);
    m.firstJoined = st.Int(c++);
    m.points = st.Int(c++);
    m.llp = st.Int(c++);
    m.lastSeasonLp = st.Int(c++);
    m.bestSeasonLp = st.Int(c++);
    m.lastSeasonRank = st.Int(c++);
    m.contributedAt = st.Int(c++);
    m.coins = st.Int(c++);
    m.mvp = st.Int(c++) != 0;
    m.mvpReward = st.Int(c++);
    m.active = st.Int(c++) != 0;
    m.rewardDay = st.Int(c++);
    return m;
}

// ClubFromRow depends on this order in the same way.
constexpr const char* kClubColumns =
    "id, name, avatar, motto, private, vip_req, tier, grp, points, multiplier_milli, coins, total_coins, "
    "total_points, total_leagues, level, created_at";

Club ClubFromRow(Statement& st) {
    Club c;
    int i = 0;
    c.id = st.Int(i++);
    c.name = st.Text(i++);
    c.avatar = st.Int(i++);
    c.motto = st.Text(i++);
    c.priv = st.Int(i++) != 0;
    c.vipReq = st.Int(i++);
    c.tier = st.Int(i++);
    c.group = st.Int(i++);
    c.points = st.Int(i++);
    c.multiplierMilli = st.Int(i++);
    c.coins = st.Int(i++);
    c.totalCoins = st.Int(i++);
    c.totalPoints = st.Int(i++);
    c.totalLeagues = st.Int(i++);
    c.level = st.Int(i++);
    c.createdAt = st.Int(i++);
    return c;
}

// Clubs of a group in rank order: final points, then coins, then id.
void SortByRank(std::vector<Club>& clubs) {
    std::sort(clubs.begin(), clubs.end(), [](const Club& a, const Club& b) {
        // Compares the multiplied value, so 100 points at 2.0 rank above 150 points at 1.0.
        if (a.FinalPoints() != b.FinalPoints()) return a.FinalPoints() > b.FinalPoints();
        if (a.coins != b.coins) return a.coins > b.coins;
        // Ids are unique, so two clubs are never equal and tied clubs do not change places between
        // requests.
        return a.id < b.id;
    });
}

// Members in club rank order: points, then coins, then who joined first.
void SortMembers(std::vector<Member>& members) {
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.coins != b.coins) return a.coins > b.coins;
        // The last key is the membership id, given when the membership row was created, not the
        // time of joining the club.
        return a.id < b.id;
    });
}

// A request path cut into its parts. Is compares them with a shape in which "#" stands for a
// number.
struct Path {
    std::vector<std::string> parts;
    bool Is(std::initializer_list<const char*> shape) const {
        if (shape.size() != parts.size()) return false;
        size_t i = 0;
        for (const char* s : shape) {
            const std::string& part = parts[i++];
            if (std::string_view(s) == "#") {
                // 18 digits fit in int64, so Id can convert any part that has passed this test.
                if (part.empty() || part.size() > 18) return false;
                for (char ch : part)
                    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
            } else if (part != s) {
                return false;
            }
        }
        return true;
    }
    // Meant for a part that Is has matched with "#": std::stoll throws on text that does not start
    // with a number.
    int64_t Id(size_t index) const { return std::stoll(parts[index]); }
};

// Empty parts are skipped, so "/clubs//7/" and "clubs/7" both give "clubs" and "7".
Path Split(std::string_view path) {
    Path r;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') {
            ++i;
            continue;
        }
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        r.parts.emplace_back(path.substr(i, j - i));
        i = j;
    }
    return r;
}

}  // namespace

// The state behind LeagueService: a borrowed database and the economy in force. Rows are not
// cached between calls and methods work on copies. A copy taken before another write to the same
// row must not be saved afterwards, since a save writes nearly all columns and would undo that
// write.
struct LeagueService::Impl {
    explicit Impl(Database& d) : db(d) {
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_members(
            id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
            level INTEGER NOT NULL DEFAULT 1, avatar INTEGER NOT NULL DEFAULT 0, portrait_id TEXT NOT NULL DEFAULT '',
            fbid TEXT NOT NULL DEFAULT '', use_fb INTEGER NOT NULL DEFAULT 0, golden_currency INTEGER NOT NULL DEFAULT 0,
            club_id INTEGER NOT NULL DEFAULT -1, leader INTEGER NOT NULL DEFAULT 0, co_leader INTEGER NOT NULL DEFAULT 0,
            joined_at INTEGER NOT NULL DEFAULT 0, first_club_joined_at INTEGER NOT NULL DEFAULT 0,
            points INTEGER NOT NULL DEFAULT 0, llp INTEGER NOT NULL DEFAULT 0, last_season_lp INTEGER NOT NULL DEFAULT 0,
            best_season_lp INTEGER NOT NULL DEFAULT 0, last_season_rank INTEGER NOT NULL DEFAULT -1,
            contributed_at INTEGER NOT NULL DEFAULT 0, coins INTEGER NOT NULL DEFAULT 0, mvp INTEGER NOT NULL DEFAULT 0,
            mvp_rew INTEGER NOT NULL DEFAULT 0, active INTEGER NOT NULL DEFAULT 0, reward_day INTEGER NOT NULL DEFAULT -1))");
        // AUTOINCREMENT keeps SQLite from giving a deleted club's id to a new club, so an old id
        // held by a client cannot come to mean another club.
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_clubs(
            id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, avatar INTEGER NOT NULL, motto TEXT NOT NULL,
            private INTEGER NOT NULL, vip_req INTEGER NOT NULL, tier INTEGER NOT NULL, grp INTEGER NOT NULL,
            points INTEGER NOT NULL DEFAULT 0, multiplier_milli INTEGER NOT NULL DEFAULT 1000,
            coins INTEGER NOT NULL DEFAULT 0, total_coins INTEGER NOT NULL DEFAULT 0,
            total_points INTEGER NOT NULL DEFAULT 0, total_leagues INTEGER NOT NULL DEFAULT 0,
            level INTEGER NOT NULL DEFAULT 1, created_at INTEGER NOT NULL))");
        // UNIQUE on member_id allows one pending request per member, so AskToJoin has to delete
        // the old row before it inserts.
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_requests(
            id INTEGER PRIMARY KEY AUTOINCREMENT, member_id INTEGER NOT NULL UNIQUE, club_id INTEGER NOT NULL,
            created_at INTEGER NOT NULL))");
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_chat(
            id INTEGER PRIMARY KEY AUTOINCREMENT, club_id INTEGER NOT NULL, line TEXT NOT NULL))");
        // The key joins member, route and request id, so the same request id on two routes counts
        // as two separate requests.
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_replays(
            member_id INTEGER NOT NULL, route TEXT NOT NULL, request_id TEXT NOT NULL, status INTEGER NOT NULL,
            answer TEXT NOT NULL, PRIMARY KEY(member_id, route, request_id)))");
        db.Exec(R"(CREATE TABLE IF NOT EXISTS league_season_results(
            member_id INTEGER PRIMARY KEY, body TEXT NOT NULL))");
        db.Exec("CREATE TABLE IF NOT EXISTS league_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        std::string error;
        // The result is dereferenced without a test, so kDefaultEconomy has to keep passing
        // ParseEconomy after any edit.
        economy = *ParseEconomy(Json::parse(kDefaultEconomy), error);
    }

    Database& db;
    Economy economy;

    // ---- rows ----

    std::optional<Member> MemberBy(const char* where, const std::function<void(Statement&)>& bind) {
        // `where` becomes part of the SQL text and must be a fixed condition with placeholders;
        // the values go in through `bind`.
        std::string sql = std::string("SELECT ") + kMemberColumns + " FROM league_members WHERE " + where;
        Statement st = db.Prepare(sql.c_str());
        bind(st);
        if (!st.Step()) return std::nullopt;
        return MemberFromRow(st);
    }
    std::optional<Member> MemberOfPlayer(const std::string& playerId) {
        return MemberBy("player_id = ?", [&](Statement& st) { st.Bind(1, playerId); });
    }
    std::optional<Member> MemberById(int64_t id) {
        return MemberBy("id = ?", [&](Statement& st) { st.Bind(1, id); });
    }
    std::vector<Member> MembersOf(int64_t clubId) {
        std::string sql = std::string("SELECT ") + kMemberColumns + " FROM league_members WHERE club_id = ? ORDER BY id";
        Statement st = db.Prepare(sql.c_str());
        st.Bind(1, clubId);
        std::vector<Member> out;
        while (st.Step()) out.push_back(MemberFromRow(st));
        return out;
    }
    void SaveMember(const Member& m) {
        // Writes the row from `m`, except player_id. `bind` below numbers the placeholders as it
        // goes, so its calls must follow the order of the columns here, with the id last for the
        // WHERE.
        Statement st = db.Prepare(
            "UPDATE league_members SET name = ?, level = ?, avatar = ?, portrait_id = ?, fbid = ?, use_fb = ?, "
            "golden_currency = ?, club_id = ?, leader = ?, co_leader = ?, joined_at = ?, first_club_joined_at = ?, "
            "points = ?, llp = ?, last_season_lp = ?, best_season_lp = ?, last_season_rank = ?, contributed_at = ?, "
            "coins = ?, mvp = ?, mvp_rew = ?, active = ?, reward_day = ? WHERE id = ?");
        int i = 0;
        auto bind = [&](auto value) { st.Bind(++i, value); };
        bind(m.name); bind(m.level); bind(m.avatar); bind(m.portrait); bind(m.fbid);
        bind(int64_t(m.useFb)); bind(m.golden); bind(m.clubId); bind(int64_t(m.leader));
        bind(int64_t(m.coLeader)); bind(m.joinedAt); bind(m.firstJoined); bind(m.points);
        bind(m.llp); bind(m.lastSeasonLp); bind(m.bestSeasonLp); bind(m.lastSeasonRank);
        bind(m.contributedAt); bind(m.coins); bind(int64_t(m.mvp)); bind(m.mvpReward);
        bind(int64_t(m.active)); bind(m.rewardDay); bind(m.id);
        st.Run();
    }
    // Columns not named take the table defaults, such as club_id -1, level 1 and reward_day -1.
    // player_id is UNIQUE, so the insert fails for a player who already has a row; Initial looks
    // first.
    Member CreateMember(const std::string& playerId) {
        Statement st = db.Prepare("INSERT INTO league_members(player_id, name) VALUES(?, 'Player')");
        st.Bind(1, playerId);
        st.Run();
        return *MemberById(db.LastInsertId());
    }

    std::optional<Club> ClubById(int64_t id) {
        std::string sql = std::string("SELECT ") + kClubColumns + " FROM league_clubs WHERE id = ?";
        Statement st = db.Prepare(sql.c_str());
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        return ClubFromRow(st);
    }
    // An empty `where` selects all clubs, which is how RunRollover calls it.
    std::vector<Club> Clubs(const char* where, const std::function<void(Statement&)>& bind) {
        std::string sql = std::string("SELECT ") + kClubColumns + " FROM league_clubs" + (*where ? " WHERE " : "") +
                          where + " ORDER BY id";
        Statement st = db.Prepare(sql.c_str());
        bind(st);
        std::vector<Club> out;
        while (st.Step()) out.push_back(ClubFromRow(st));
        return out;
    }
    // The clubs that share tier and group number, in rank order, so a club's rank is its index
    // plus one.
    std::vector<Club> GroupOf(const Club& club) {
        auto clubs = Clubs("tier = ? AND grp = ?", [&](Statement& st) { st.Bind(1, club.tier).Bind(2, club.group); });
        SortByRank(clubs);
        return clubs;
    }
    // created_at is left out, so it keeps the value given at the insert. As in SaveMember, the
    // bind calls follow the order of the columns.
    void SaveClub(const Club& c) {
        Statement st = db.Prepare(
            "UPDATE league_clubs SET name = ?, avatar = ?, motto = ?, private = ?, vip_req = ?, tier = ?, grp = ?, "
            "points = ?, multiplier_milli = ?, coins = ?, total_coins = ?, total_points = ?, total_leagues = ?, "
            "level = ? WHERE id = ?");
        int i = 0;
        auto bind = [&](auto value) { st.Bind(++i, value); };
        bind(c.name); bind(c.avatar); bind(c.motto); bind(int64_t(c.priv)); bind(c.vipReq);
        bind(c.tier); bind(c.group); bind(c.points); bind(c.multiplierMilli); bind(c.coins);
        bind(c.totalCoins); bind(c.totalPoints); bind(c.totalLeagues); bind(c.level); bind(c.id);
        st.Run();
    }
    // `sql` takes one bound number and yields one number.
    int64_t Count(const char* sql, int64_t value) {
        Statement st = db.Prepare(sql);
        st.Bind(1, value);
        return st.Step() ? st.Int(0) : 0;
    }
    int64_t MemberCount(int64_t clubId) { return Count("SELECT COUNT(*) FROM league_members WHERE club_id = ?", clubId); }

    // Levels beyond the list use its last entry. With the built-in 20 levels, level 1 allows 10
    // members, and level 30 is treated as 20 and allows 100. EditClub can set such a level, so the
    // clamp is needed.
    int64_t MaxMembers(int64_t level) const {
        const auto& levels = economy.levels;
        const int64_t index = std::clamp<int64_t>(level, 1, static_cast<int64_t>(levels.size())) - 1;
        return levels[static_cast<size_t>(index)].first;
    }
    // The highest level whose summed coin support the club's coins cover.
    int64_t LevelFor(int64_t coins) const {
        // The supports add up: the built-in list starts 0, 1000, 1250, 1500, so the sums are 0,
        // 1000, 2250 and 3750. A club with 2300 coins covers 2250 but not 3750 and is at level 3.
        int64_t level = 1, sum = 0;
        for (size_t i = 0; i < economy.levels.size(); ++i) {
            sum += economy.levels[i].second;
            if (coins < sum) break;
            level = static_cast<int64_t>(i) + 1;
        }
        return level;
    }

    // ---- answers ----

    Json MemberJson(const Member& m) {
        // "id" and "u_id" both carry the membership id, and coins go out as text. "pending" is the
        // id of the member's open join request, or 0 for none, read from the table, so a request
        // must be added or removed before this is called.
        return Json{{"id", m.id},
                    {"name", m.name},
                    {"level", m.level},
                    {"llp", m.llp},
                    {"last_season_lp", m.lastSeasonLp},
                    {"best_season_lp", m.bestSeasonLp},
                    {"last_season_rank", m.lastSeasonRank},
                    {"avatar", m.avatar},
                    {"portrait_id", m.portrait},
                    {"fbid", m.fbid},
                    {"use_fb", m.useFb},
                    {"mxr_cs", false},
                    {"guild_id", m.clubId},
                    {"u_id", m.id},
                    {"first_club_joined_at", m.firstJoined},
                    {"points", m.points},
                    {"leader", m.leader},
                    {"co_leader", m.coLeader},
                    {"contributed_at", m.contributedAt},
                    {"coins", std::to_string(m.coins)},
                    {"pending", PendingRequestOf(m.id)},
                    {"mvp", m.mvp},
                    {"mvp_rew", m.mvpReward},
                    {"golden_currency", m.golden},
                    {"gt_subscription", false},
                    {"active", m.active}};
    }
    int64_t PendingRequestOf(int64_t memberId) {
        Statement st = db.Prepare("SELECT id FROM league_requests WHERE member_id = ?");
        st.Bind(1, memberId);
        return st.Step() ? st.Int(0) : 0;
    }
    Json ClubJson(const Club& c, std::optional<int64_t> rank = std::nullopt) {
        // Without a given rank the club's group is read from the table and ranked, so a changed
        // club has to be saved first or the rank reflects its old points. RunRollover and Ranks
        // pass ranks they already have.
        if (!rank) {
            auto group = GroupOf(c);
            // Stays 0 if the club is not found in the group it claims.
            rank = 0;
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i].id == c.id) rank = static_cast<int64_t>(i) + 1;
        }
        return Json{{"name", c.name},
                    {"avatar", c.avatar},
                    {"motto", c.motto},
                    {"tier", c.tier},
                    {"group", c.group},
                    {"rank", *rank},
                    {"max_members", MaxMembers(c.level)},
                    {"private", c.priv},
                    {"vip_req", c.vipReq},
                    {"id", c.id},
                    {"member_count", MemberCount(c.id)},
                    {"points", c.points},
                    {"points_multiplier", MilliText(c.multiplierMilli)},
                    {"coins", std::to_string(c.coins)},
                    {"total_coins", std::to_string(c.totalCoins)},
                    {"total_points", c.totalPoints},
                    {"event_points", 0},
                    {"total_leagues", c.totalLeagues},
                    {"level", c.level},
                    {"active_members",
                     Count("SELECT COUNT(*) FROM league_members WHERE club_id = ? AND active = 1", c.id)}};
    }
    Json MembersJson(int64_t clubId) {
        Json list = Json::array();
        for (const Member& m : MembersOf(clubId)) list.push_back(MemberJson(m));
        return list;
    }
    Json InvitesJson(int64_t clubId) {
        Statement st = db.Prepare("SELECT id, member_id FROM league_requests WHERE club_id = ? ORDER BY id");
        st.Bind(1, clubId);
        std::vector<std::pair<int64_t, int64_t>> rows;
        while (st.Step()) rows.emplace_back(st.Int(0), st.Int(1));
        Json list = Json::array();
        // A request whose sender has no membership row is left out of the list.
        for (auto [id, memberId] : rows)
            if (auto m = MemberById(memberId)) list.push_back(Json{{"id", id}, {"membership", MemberJson(*m)}});
        return list;
    }
    Json ChatJson(int64_t clubId) {
        // The inner query takes the newest lines and the outer one puts them back in order, oldest
        // first: with 60 lines stored, the first 10 are left out and the last 50 come in the order
        // they were written.
        Statement st = db.Prepare(
            "SELECT line FROM (SELECT id, line FROM league_chat WHERE club_id = ? ORDER BY id DESC LIMIT ?) ORDER BY id");
        st.Bind(1, clubId).Bind(2, int64_t(kChatLines));
        Json list = Json::array();
        while (st.Step()) list.push_back(st.Text(0));
        return list;
    }
    // Stores one chat line in one of two forms: "notice|text" for events of the club, and "name:
    // text" for what a member wrote.
    void Say(int64_t clubId, const std::string& line) {
        Statement st = db.Prepare("INSERT INTO league_chat(club_id, line) VALUES(?, ?)");
        st.Bind(1, clubId).Bind(2, line);
        st.Run();
    }
    Json ClubList(std::vector<Club> clubs) {
        Json list = Json::array();
        for (const Club& c : clubs) {
            // The cut comes before ClubJson, which runs several queries for each club.
            if (list.size() >= static_cast<size_t>(kListLimit)) break;
            list.push_back(ClubJson(c));
        }
        return list;
    }

    // ---- club membership moves ----

    // The member leaves its club: a leaving leader hands over to the longest-
    // serving co-leader, else the longest-serving member; an empty club goes.
    void Leave(Member& m) {
        // Does nothing without a club. `m` is the caller's own object, so the caller sees the
        // cleared fields and can answer with it.
        if (m.clubId == -1) return;
        const int64_t clubId = m.clubId;
        const bool wasLeader = m.leader;
        const std::string name = m.name;
        // What belongs to the stay ends with it: roles, joining time, points and coins.
        // contributedAt is left alone, so changing clubs does not shorten the contribution
        // cooldown, and `llp` and the season records stay too.
        m.clubId = -1;
        m.leader = m.coLeader = false;
        m.joinedAt = 0;
        m.points = 0;
        m.coins = 0;
        // Saved before the club is read, so MembersOf returns only those who remain.
        SaveMember(m);
        auto rest = MembersOf(clubId);
        if (rest.empty()) {
            // The last member has gone. The tables have no foreign keys, so requests and chat must
            // be deleted along with the club.
            for (const char* sql : {"DELETE FROM league_requests WHERE club_id = ?", "DELETE FROM league_chat WHERE club_id = ?",
                                    "DELETE FROM league_clubs WHERE id = ?"}) {
                Statement st = db.Prepare(sql);
                st.Bind(1, clubId);
                st.Run();
            }
            return;
        }
        Say(clubId, "notice|" + name + " left the club");
        if (!wasLeader) return;
        // The earlier joining time counts as longer service, and the lower id decides between
        // equal times.
        auto serving = [](const Member& a, const Member& b) {
            return a.joinedAt != b.joinedAt ? a.joinedAt < b.joinedAt : a.id < b.id;
        };
        std::vector<Member> coLeaders;
        for (const Member& r : rest)
            if (r.coLeader) coLeaders.push_back(r);
        // Co-leaders come before longer-serving members: with a member who joined at 100 and
        // co-leaders who joined at 200 and 300, the co-leader of 200 takes over. `rest` is not
        // empty here, so min_element has something to return.
        auto& pool = coLeaders.empty() ? rest : coLeaders;
        Member heir = *std::min_element(pool.begin(), pool.end(), serving);
        heir.leader = true;
        // A new leader gives up the co-leader flag, which keeps the two roles apart.
        heir.coLeader = false;
        SaveMember(heir);
        Say(clubId, "notice|" + heir.name + " now leads the club");
    }

    void Join(Member& m, const Club& club, int64_t now) {
        // Moving from another club runs the full leaving steps first, which can hand that club to
        // an heir or delete it. Room and entry rules are not tested here; the callers do that
        // beforehand.
        if (m.clubId != -1 && m.clubId != club.id) Leave(m);
        // Drops the member's request whichever club it was for, so a player who has found a club
        // is no longer in another club's list.
        Statement st = db.Prepare("DELETE FROM league_requests WHERE member_id = ?");
        st.Bind(1, m.id);
        st.Run();
        m.clubId = club.id;
        m.joinedAt = now;
        // Every join starts without a role; CreateClub sets the leader flag afterwards.
        m.leader = m.coLeader = false;
        // Set once: later clubs keep the first time.
        if (m.firstJoined == 0) m.firstJoined = now;
        SaveMember(m);
        Say(club.id, "notice|" + m.name + " joined the club");
    }

    // The first tier-15 group with room, else a new one.
    int64_t GroupForNewClub() {
        // Groups come in ascending order, so with 15, 15 and 9 clubs the answer is group 3. With
        // 15 and 15 all are full and `next` is 3, and with no clubs in the tier it is 1.
        Statement st = db.Prepare(
            "SELECT grp, COUNT(*) FROM league_clubs WHERE tier = ? GROUP BY grp ORDER BY grp");
        st.Bind(1, int64_t(kTierCount));
        int64_t next = 1;
        while (st.Step()) {
            if (st.Int(1) < kGroupSize) return st.Int(0);
            next = st.Int(0) + 1;
        }
        return next;
    }

    // ---- seasons ----

    int64_t Meta(const char* key, int64_t fallback) {
        Statement st = db.Prepare("SELECT value FROM league_meta WHERE key = ?");
        st.Bind(1, std::string_view(key));
        return st.Step() ? st.Int(0) : fallback;
    }
    void SetMeta(const char* key, int64_t value) {
        Statement st = db.Prepare("INSERT INTO league_meta(key, value) VALUES(?, ?) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        st.Bind(1, std::string_view(key)).Bind(2, value);
        st.Run();
    }
    int64_t SeasonLength() const { return economy.seasonDays * kDay; }
    // The first call starts a season at `now` and stores its end; later calls return the stored
    // time. 0 stands for a season that has not been started.
    int64_t SeasonEnd(int64_t now) {
        int64_t end = Meta("season_end", 0);
        if (end == 0) {
            end = now + SeasonLength();
            SetMeta("season_end", end);
        }
        return end;
    }
    // Runs one rollover however many seasons have passed, then moves the end forward in whole
    // seasons. With 7-day seasons, an end on day 7 and a request on day 16, the end goes to 14 and
    // then 21, so the rhythm of the seasons is kept.
    void MaybeRollover(int64_t now) {
        int64_t end = SeasonEnd(now);
        if (now < end) return;
        RunRollover();
        while (end <= now) end += SeasonLength();
        SetMeta("season_end", end);
    }

    // Closes the season in steps that build on each other: rank each group and settle its clubs,
    // reset members without a club, then deal the clubs of each tier into new groups. Regrouping
    // waits until all clubs are settled, because a tier takes in clubs from its neighbours.
    void RunRollover() {
        auto clubs = Clubs("", [](Statement&) {});
        std::map<std::pair<int64_t, int64_t>, std::vector<Club>> groups;
        for (const Club& c : clubs) groups[{c.tier, c.group}].push_back(c);
        struct Placed {
            Club club;
            int64_t rank;
            int64_t newTier;
        };
        std::vector<Placed> placed;
        for (auto& [key, group] : groups) {
            SortByRank(group);
            Json ranks = Json::array();
            // The table of the whole group is built before any club in it is settled. Settling
            // sets points to 0 and changes the tier, and every member of the group is to see the
            // final standings.
            for (size_t i = 0; i < group.size(); ++i) ranks.push_back(ClubJson(group[i], static_cast<int64_t>(i) + 1));
            for (size_t i = 0; i < group.size(); ++i) {
                const Club& c = group[i];
                const int64_t rank = static_cast<int64_t>(i) + 1;
                int64_t newTier = c.tier;
                // Two clubs go up and those from rank 12 go down, except at the ends: in tier 15
                // rank 1 moves to 14 while rank 13 stays, and in tier 1 rank 2 stays while rank 12
                // moves to 2.
                if (rank <= 2 && c.tier > 1) newTier = c.tier - 1;
                else if (rank >= 12 && c.tier < kTierCount) newTier = c.tier + 1;
                placed.push_back({c, rank, newTier});
                SettleClubSeason(c, rank, newTier, ranks);
            }
        }
        // Members without a club start over too.
        Statement st = db.Prepare(
            "UPDATE league_members SET last_season_lp = points, best_season_lp = MAX(best_season_lp, points), "
            "points = 0, active = 0 WHERE club_id = -1");
        // SQL evaluates the right-hand sides on the old row, so last_season_lp receives the points
        // although the same statement sets them to 0.
        st.Run();
        // New groups of at most 15 per tier, in last season's order.
        std::map<int64_t, std::vector<Placed*>> byTier;
        // Pointers are taken only now that `placed` is complete; a later push_back could move its
        // elements and leave them dangling.
        for (Placed& p : placed) byTier[p.newTier].push_back(&p);
        for (auto& [tier, list] : byTier) {
            std::stable_sort(list.begin(), list.end(), [](const Placed* a, const Placed* b) {
                // Rank comes first whatever group a club came from, so all the winners stand
                // before all the seconds, and the id settles equal ranks.
                return a->rank != b->rank ? a->rank < b->rank : a->club.id < b->club.id;
            });
            for (size_t i = 0; i < list.size(); ++i) {
                // Read again because SettleClubSeason has saved newer values than the copy in
                // `placed`; saving that copy would bring the old points and tier back.
                auto c = ClubById(list[i]->club.id);
                if (!c) continue;
                // Positions 0 to 14 give group 1 and position 15 starts group 2.
                c->group = static_cast<int64_t>(i) / kGroupSize + 1;
                SaveClub(*c);
            }
        }
    }

    void SettleClubSeason(const Club& c, int64_t rank, int64_t newTier, const Json& ranks) {
        std::string reward = "0";
        // Uses the tier the club played in, not the new one. Without an entry for that tier the
        // reward stays "0".
        if (auto it = economy.seasonRewards.find(TierKey(c.tier)); it != economy.seasonRewards.end())
            reward = it->second[static_cast<size_t>(Bracket(rank - 1))];
        int64_t rewardMilli = 0;
        MilliOf(Json(reward), rewardMilli);
        auto members = MembersOf(c.id);
        SortMembers(members);
        Json mvps = Json::array();
        // Taken while the members still carry the season's points, which are set to 0 in the loop
        // below.
        for (size_t i = 0; i < members.size() && i < 3; ++i) mvps.push_back(MemberJson(members[i]));
        // One result for the whole club, stored once per member so that each can collect it
        // separately. It records the old tier and multiplier, which are overwritten at the end.
        const Json result{{"season_rewards",
                           {{"reward", reward},
                            {"promoted", newTier < c.tier},
                            {"demoted", newTier > c.tier},
                            {"last_rank", std::to_string(rank)},
                            {"last_tier", std::to_string(c.tier)},
                            {"last_points_multiplier", MilliText(c.multiplierMilli)}}},
                          {"season_ranks", ranks},
                          {"mvp_ranks", mvps}};
        for (size_t i = 0; i < members.size(); ++i) {
            Member m = members[i];
            m.lastSeasonLp = m.points;
            m.bestSeasonLp = std::max(m.bestSeasonLp, m.points);
            m.lastSeasonRank = static_cast<int64_t>(i) + 1;
            // The first in club order is the MVP only with points above zero, so a club that
            // scored nothing has none.
            m.mvp = i == 0 && m.points > 0;
            m.points = 0;
            m.active = false;
            SaveMember(m);
            // Each member has at most one waiting result; one not collected before the next season
            // ends is replaced.
            Statement st = db.Prepare("INSERT INTO league_season_results(member_id, body) VALUES(?, ?) "
                                      "ON CONFLICT(member_id) DO UPDATE SET body = excluded.body");
            st.Bind(1, m.id).Bind(2, Text(result));
            st.Run();
        }
        Club settled = *ClubById(c.id);
        settled.tier = newTier;
        settled.points = 0;
        settled.multiplierMilli = 1000;
        settled.totalLeagues += 1;
        // The whole part of the reward counts once per member: "12.5" with 8 members adds 12 * 8 =
        // 96. The club's coins and level carry over to the new season.
        settled.totalCoins += rewardMilli / 1000 * static_cast<int64_t>(members.size());
        SaveClub(settled);
    }

    // ---- the caller ----

    struct Actor {
        Member member;
        Reply denied;
        // Turns true when all checks in ActorOf have passed; until then `denied` is the answer to
        // return.
        bool ok = false;
    };

    // "user_id", when the route takes it, must name the caller.
    static bool UserIdIsCaller(Params& p, const PlayerRow& caller, Reply& denied) {
        std::string userId;
        if (!p.Text("user_id", userId)) {
            denied = p.error;
            return false;
        }
        if (userId != caller.id) {
            denied = Forbidden("\"user_id\" is not the caller");
            return false;
        }
        return true;
    }

    // The caller's membership; with `membershipKey` that parameter must be it.
    Actor ActorOf(Params& p, const PlayerRow& caller, bool userId, const char* membershipKey) {
        Actor a;
        if (userId && !UserIdIsCaller(p, caller, a.denied)) return a;
        // Memberships are created by Initial alone, so a player who has not called it yet gets a
        // 403 here. The member handed out is a copy of the row, and a route that changes it has to
        // save it.
        auto m = MemberOfPlayer(caller.id);
        if (!m) {
            a.denied = Forbidden("no membership yet: request the leagues first");
            return a;
        }
        // The row is found from the caller, and the id sent only has to agree with it, so it
        // cannot select someone else's membership. Null skips the test on routes that do not take
        // the parameter.
        if (membershipKey) {
            int64_t id = 0;
            if (!p.Int(membershipKey, id, 0, INT64_MAX)) {
                a.denied = p.error;
                return a;
            }
            if (id != m->id) {
                a.denied = Forbidden("\"" + std::string(membershipKey) + "\" is not the caller's membership");
                return a;
            }
        }
        a.member = *m;
        a.ok = true;
        return a;
    }

    // Reads "stars" from the player's record as an integer or as whole-number text, so 1200 and
    // "1200" both give 1200. An absent entry or another type counts as 0 stars.
    int64_t Stars(const PlayerRow& caller) {
        auto it = caller.record.find("stars");
        if (it == caller.record.end()) return 0;
        if (it->is_number_integer()) return it->get<int64_t>();
        int64_t value = 0;
        if (it->is_string() && WholeText(it->get<std::string>(), value)) return value;
        return 0;
    }

    // ---- routes ----

    Reply Initial(Params& p, const PlayerRow& caller, int64_t now) {
        Reply denied;
        if (!UserIdIsCaller(p, caller, denied)) return denied;
        auto m = MemberOfPlayer(caller.id);
        // This GET can write: a player's first visit creates the membership that the other routes
        // require.
        if (!m) m = CreateMember(caller.id);
        Json out{{"myself", MemberJson(*m)}};
        if (m->clubId != -1)
            if (auto club = ClubById(m->clubId)) out["guild"] = ClubJson(*club);
        out["economy"] = economy.economy;
        out["season_remaining"] = std::max<int64_t>(0, SeasonEnd(now) - now);
        Json counts = Json::array();
        // Entry 0 of the list is tier 1. Tiers without clubs appear as 0, so the list has a fixed
        // length.
        for (int tier = 1; tier <= kTierCount; ++tier)
            counts.push_back(Count("SELECT COUNT(*) FROM league_clubs WHERE tier = ?", tier));
        out["clubs_counts"] = counts;
        out["refresh_intervals"] = Json{{"normal", 30}, {"slow", 50}};
        HandOverSeasonResult(m->id, out);
        return Ok(out);
    }

    // The member's last season result, merged into `out` and forgotten: it is
    // handed over once, by whichever reply comes first.
    void HandOverSeasonResult(int64_t memberId, Json& out) {
        Statement st = db.Prepare("SELECT body FROM league_season_results WHERE member_id = ?");
        st.Bind(1, memberId);
        if (!st.Step()) return;
        // With exceptions off, unreadable text gives a discarded value that is no object and adds
        // nothing. The row is deleted in that case too, so it is not tried again.
        Json result = Json::parse(st.Text(0), nullptr, false);
        Statement del = db.Prepare("DELETE FROM league_season_results WHERE member_id = ?");
        del.Bind(1, memberId);
        del.Run();
        if (result.is_object())
            for (auto it = result.begin(); it != result.end(); ++it) out[it.key()] = it.value();
    }

    // The club fields a client may set: name, avatar, motto, private, "vip_req".
    std::optional<Reply> TakeClubFields(const Json& guild, Club& club, bool creating) {
        Params g(guild);
        // Values are checked in locals and copied to `club` only at the end, so a refusal leaves
        // the club as it was. Creating needs a name and takes the rest from a fresh Club; an
        // update changes only the fields that were sent.
        std::string name = club.name, motto = club.motto;
        if (creating || g.Has("name")) {
            if (!g.Text("name", name)) return g.error;
            name = Trim(name);
            if (auto refused = CheckText(name, 1, 20, "|")) return refused;
        }
        if (g.Has("motto") || creating) {
            if (g.Has("motto") && !g.Text("motto", motto)) return g.error;
            // Unlike the name, the motto may be empty and may hold "|", since it does not go into
            // chat lines.
            motto = Trim(motto);
            if (HasControl(motto)) return Refuse("Text not allowed");
            if (CodePoints(motto) > 80) return Refuse("Name too long");
        }
        int64_t avatar = club.avatar, vip = club.vipReq;
        bool priv = club.priv;
        if (g.Has("avatar") && !g.Int("avatar", avatar, 0, kAvatarCount - 1)) return g.error;
        if (g.Has("private") && !g.Bool("private", priv)) return g.error;
        if (g.Has("vip_req")) {
            if (!g.Int("vip_req", vip, 0, INT64_MAX)) return g.error;
            const auto& opts = economy.requirementOptions;
            // The value must be one of the loaded options; with the built-in ones, 500 passes and
            // 600 does not.
            if (std::find(opts.begin(), opts.end(), vip) == opts.end())
                return BadRequest("\"vip_req\" must be one of the requirement options");
        }
        club.name = name;
        club.motto = motto;
        club.avatar = avatar;
        club.priv = priv;
        club.vipReq = vip;
        return std::nullopt;
    }

    Reply CreateClub(Params& p, const PlayerRow& caller, int64_t now) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        const Json* guild = nullptr;
        if (!p.Object("guild", guild)) return p.error;
        if (a.member.clubId != -1) return Refuse("Already in a club");
        Club club;
        if (auto refused = TakeClubFields(*guild, club, true)) return *refused;
        // Chosen before the insert, so the new club does not count itself.
        club.group = GroupForNewClub();
        Statement st = db.Prepare(
            "INSERT INTO league_clubs(name, avatar, motto, private, vip_req, tier, grp, created_at) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
        st.Bind(1, club.name).Bind(2, club.avatar).Bind(3, club.motto).Bind(4, int64_t(club.priv));
        st.Bind(5, club.vipReq).Bind(6, int64_t(kTierCount)).Bind(7, club.group).Bind(8, now);
        st.Run();
        // Read back to get the id and the columns that took their table defaults.
        club = *ClubById(db.LastInsertId());
        Join(a.member, club, now);
        // Join clears both role flags, so the leader flag has to be set after it and saved once
        // more.
        a.member.leader = true;
        SaveMember(a.member);
        return Ok(Json{{"guild", ClubJson(club)}, {"myself", MemberJson(a.member)}});
    }

    Reply ReadClubRoute(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, true, "membership_id");
        if (!a.ok) return a.denied;
        auto club = ClubById(clubId);
        if (!club) return NotFound("no such club");
        Json out{{"guild", ClubJson(*club)}, {"memberships", MembersJson(club->id)}};
        // Join requests are shown only to those who may decide them, although any member may read
        // any club.
        if (a.member.clubId == club->id && (a.member.leader || a.member.coLeader))
            out["invites"] = InvitesJson(club->id);
        // The regular read of my own club is how a running game hears that the season ended.
        if (a.member.clubId == club->id) HandOverSeasonResult(a.member.id, out);
        return Ok(out);
    }

    Reply UpdateClub(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        const Json* guild = nullptr;
        if (!p.Object("guild", guild)) return p.error;
        auto club = ClubById(clubId);
        if (!club) return NotFound("no such club");
        // Both conditions are needed: the leader flag alone would let the leader of one club edit
        // another.
        if (a.member.clubId != club->id || !a.member.leader) return Forbidden("only the club's leader edits it");
        if (auto refused = TakeClubFields(*guild, *club, false)) return *refused;
        SaveClub(*club);
        return Ok(Json{{"guild", ClubJson(*club)}});
    }

    // The actor's own club, named by the path.
    std::optional<Reply> OwnClub(const Actor& a, int64_t clubId, Club& club) {
        // An unknown club gives 404 before the membership test gives 403. `club` is filled only
        // when nothing is returned.
        auto found = ClubById(clubId);
        if (!found) return NotFound("no such club");
        if (a.member.clubId != clubId) return Forbidden("only for the caller's own club");
        club = *found;
        return std::nullopt;
    }

    static bool CheckVersion(Params& p) {
        int64_t version = 0;
        // Int has already set the error when this fails, so the caller returns `p.error`.
        if (!p.Int("version", version, 2, 2)) return false;
        return true;
    }

    Reply Points(Params& p, const PlayerRow& caller, int64_t clubId, int64_t now) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t points = 0;
        if (!p.Int("points", points, 1, 100000) || !CheckVersion(p)) return p.error;
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        // Points are stored unmultiplied; FinalPoints applies the multiplier when clubs are
        // ranked.
        club.points += points;
        club.totalPoints += points;
        SaveClub(club);
        a.member.points += points;
        a.member.llp += points;
        a.member.active = true;
        Json out{{"guild", ClubJson(club)}};
        const int64_t today = UtcDay(now);
        // The reward goes out with the first points of a UTC day: points at second 86399 and at
        // 86400 fall on days 0 and 1, so both earn it. The day is saved with the member below.
        if (a.member.rewardDay != today) {
            a.member.rewardDay = today;
            out["reward"] = std::to_string(economy.dailyReward);
        }
        SaveMember(a.member);
        return Ok(out);
    }

    Reply PointsWithoutClub(Params& p, const PlayerRow& caller) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t points = 0;
        if (!p.Int("points", points, 1, 100000) || !CheckVersion(p)) return p.error;
        // Counts for the member alone: no club row, active flag or daily reward is touched here.
        a.member.points += points;
        a.member.llp += points;
        SaveMember(a.member);
        return Ok(Json::object());
    }

    // A repeated "request_id" replays the first answer and changes nothing.
    template <class F>
    Reply Once(Params& p, const Actor& a, const char* route, F&& act) {
        // Wraps an action that must not run twice when a client repeats a request. The id is
        // checked first, then the stored answers are searched, and only then does `act` run.
        std::string requestId;
        if (!p.Text("request_id", requestId)) return p.error;
        if (requestId.empty() || requestId.size() > 64) return BadRequest("\"request_id\" must be 1 to 64 characters");
        for (unsigned char ch : requestId)
            if (!std::isalnum(ch) && ch != '-' && ch != '_') return BadRequest("\"request_id\" is letters, digits, - and _");
        Statement find = db.Prepare(
            "SELECT status, answer FROM league_replays WHERE member_id = ? AND route = ? AND request_id = ?");
        find.Bind(1, a.member.id).Bind(2, std::string_view(route)).Bind(3, requestId);
        // The stored text goes back unchanged, so a repeat shows the club as it was at the first
        // answer.
        if (find.Step()) return Reply{static_cast<int>(find.Int(0)), find.Text(1)};
        Reply reply = act();
        // Refusals have status 200 too and are kept: after a "Contribution cooldown" the same
        // request id gets that answer again even when the cooldown is over, and a new attempt
        // needs a new id. Answers with another status are not stored.
        if (reply.status == 200) {
            Statement keep = db.Prepare(
                "INSERT INTO league_replays(member_id, route, request_id, status, answer) VALUES(?, ?, ?, ?, ?)");
            keep.Bind(1, a.member.id).Bind(2, std::string_view(route)).Bind(3, requestId);
            keep.Bind(4, int64_t(reply.status)).Bind(5, reply.body);
            keep.Run();
        }
        return reply;
    }

    Reply Coins(Params& p, const PlayerRow& caller, int64_t clubId, int64_t now) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t milli = 0;
        if (!p.Milli("coins", milli)) return p.error;
        const auto& opts = economy.contributionOptions;
        // The whole-number test must come first: 50500 thousandths divided by 1000 is 50 and would
        // otherwise pass as the option 50.
        if (milli % 1000 != 0 || std::find(opts.begin(), opts.end(), milli / 1000) == opts.end())
            return BadRequest("\"coins\" must be one of the contribution options");
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        // The parameter and club checks above run before the replay lookup, so their failures are
        // not stored and even a repeat has to pass them.
        return Once(p, a, "coins", [&] {
            // 0 means no contribution yet and skips the wait. The built-in 1440 minutes are 86400
            // seconds.
            if (a.member.contributedAt != 0 && now - a.member.contributedAt < economy.cooldownMinutes * 60)
                return Refuse("Contribution cooldown");
            Member m = a.member;
            club.coins += milli / 1000;
            // The level does not go down here, even if EditClub set it above what the coins cover.
            // With the built-in levels, 900 coins plus 250 make 1150, which covers 1000 but not
            // 2250, so the level is 2.
            club.level = std::max(club.level, LevelFor(club.coins));
            SaveClub(club);
            m.coins += milli / 1000;
            m.contributedAt = now;
            SaveMember(m);
            return Ok(Json{{"guild", ClubJson(club)}, {"myself", MemberJson(m)}});
        });
    }

    Reply Multiplier(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t milli = 0;
        if (!p.Milli("multiplier", milli)) return p.error;
        // This is the step added to the multiplier, not its new value, so one request raises it by
        // at most 1.0.
        if (milli <= 0 || milli > 1000) return BadRequest("\"multiplier\" must be above 0 and at most 1");
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        return Once(p, a, "points_multiplier", [&] {
            // The maximum itself can be reached: at 3000, 2500 plus 500 passes, while 2900 plus
            // 200 is refused and adds nothing, not even the part that would fit.
            if (club.multiplierMilli + milli > economy.maxMultiplierMilli) return Refuse("Max multiplier");
            club.multiplierMilli += milli;
            SaveClub(club);
            return Ok(Json{{"points_multiplier", MilliText(club.multiplierMilli)}, {"guild", ClubJson(club)}});
        });
    }

    // Why the member may not join (or ask to join) the club, or none.
    std::optional<Reply> JoinRefusal(const Member& m, const Club& club, const PlayerRow& caller) {
        // Only membership of this same club refuses. A member of another club may go on, because
        // Join leaves that club first.
        if (m.clubId == club.id) return Refuse("Already in a club");
        if (MemberCount(club.id) >= MaxMembers(club.level)) return Refuse("Club is full");
        // The answer carries the club's id along with the text.
        if (Stars(caller) < club.vipReq) return Refuse("Vip level required", Json{{"guild", club.id}});
        return std::nullopt;
    }

    Reply JoinOpen(Params& p, const PlayerRow& caller, int64_t clubId, int64_t now) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        auto club = ClubById(clubId);
        if (!club) return NotFound("no such club");
        // Entry to a private club goes through AskToJoin and the decision of its leader or
        // co-leaders.
        if (club->priv) return Refuse("Private club", Json{{"guild", club->id}});
        if (auto refused = JoinRefusal(a.member, *club, caller)) return *refused;
        Join(a.member, *club, now);
        return Ok(Json{{"guild", ClubJson(*club)}, {"myself", MemberJson(a.member)}});
    }

    Reply AskToJoin(Params& p, const PlayerRow& caller, int64_t now) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        int64_t clubId = 0;
        if (!p.Int("guild_id", clubId, 1, INT64_MAX)) return p.error;
        auto club = ClubById(clubId);
        if (!club) return NotFound("no such club");
        // Asking changes no membership: a player may stay in another club until the request is
        // accepted.
        if (auto refused = JoinRefusal(a.member, *club, caller)) return *refused;
        // One pending request per player: a new one replaces the old.
        Statement del = db.Prepare("DELETE FROM league_requests WHERE member_id = ?");
        del.Bind(1, a.member.id);
        del.Run();
        Statement st = db.Prepare("INSERT INTO league_requests(member_id, club_id, created_at) VALUES(?, ?, ?)");
        st.Bind(1, a.member.id).Bind(2, club->id).Bind(3, now);
        st.Run();
        // "pending" in the answer is read from the table and so already shows the new request.
        return Ok(Json{{"myself", MemberJson(a.member)}});
    }

    struct Request {
        int64_t id = 0, memberId = 0, clubId = 0;
    };
    std::optional<Request> RequestById(int64_t id) {
        Statement st = db.Prepare("SELECT id, member_id, club_id FROM league_requests WHERE id = ?");
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        return Request{st.Int(0), st.Int(1), st.Int(2)};
    }

    Reply DecideRequest(Params& p, const PlayerRow& caller, int64_t requestId, bool accept, int64_t now) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        auto request = RequestById(requestId);
        if (!request) return NotFound("no such request");
        // The rights are tested against the club named in the request, so the leader of one club
        // cannot decide for another.
        if (a.member.clubId != request->clubId || !(a.member.leader || a.member.coLeader))
            return Forbidden("only the club's leader or co-leaders decide its requests");
        auto club = ClubById(request->clubId);
        auto sender = MemberById(request->memberId);
        if (!club || !sender) return NotFound("no such request");
        if (!accept) {
            Statement del = db.Prepare("DELETE FROM league_requests WHERE id = ?");
            del.Bind(1, request->id);
            del.Run();
            return Ok(Json::object());
        }
        // Tested again because the club may have filled up since the player asked. The request
        // stays and can be accepted once there is room. The stars are not tested again, as
        // `caller` here is the one who decides, not the sender.
        if (MemberCount(club->id) >= MaxMembers(club->level)) return Refuse("Club is full");
        Join(*sender, *club, now);
        // Built after Join, so the member count includes the sender and the accepted request is
        // gone from "invites".
        return Ok(Json{{"guild", ClubJson(*club)}, {"invites", InvitesJson(club->id)}, {"membership", MemberJson(*sender)}});
    }

    Reply CoLeader(Params& p, const PlayerRow& caller, int64_t clubId, bool promote) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t targetId = 0;
        if (!p.Int("co_leader_membership_id", targetId, 0, INT64_MAX)) return p.error;
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        if (!a.member.leader) return Forbidden("only the club's leader promotes and demotes");
        auto target = MemberById(targetId);
        // The leader cannot be the target, which keeps leader and co-leader from being set on one
        // member.
        if (!target || target->clubId != club.id || target->id == a.member.id)
            return Forbidden("not a member of this club");
        target->coLeader = promote;
        SaveMember(*target);
        Say(club.id, "notice|" + target->name + (promote ? " is now a co-leader" : " is no longer a co-leader"));
        return Ok(Json{{"memberships", MembersJson(club.id)}});
    }

    Reply RemoveMember(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t targetId = 0;
        if (!p.Int("membership_id_to_remove", targetId, 0, INT64_MAX)) return p.error;
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        // Removing oneself is how a member leaves, open to any role. Leave may delete the club, so
        // the answer holds only the membership.
        if (targetId == a.member.id) {
            Leave(a.member);
            return Ok(Json{{"myself", MemberJson(a.member)}});
        }
        auto target = MemberById(targetId);
        if (!target || target->clubId != club.id) return Forbidden("not a member of this club");
        // The leader may remove anyone else; a co-leader only members without a role, so neither
        // the leader nor another co-leader.
        const bool allowed = a.member.leader || (a.member.coLeader && !target->leader && !target->coLeader);
        if (!allowed) return Forbidden("the caller's role may not remove this member");
        const std::string name = target->name;
        Leave(*target);
        Say(club.id, "notice|" + name + " was removed from the club");
        // The caller is still a member, so the club cannot have been deleted and ClubById finds
        // it.
        return Ok(Json{{"guild", ClubJson(*ClubById(club.id))}, {"memberships", MembersJson(club.id)}});
    }

    Reply OpenClubs(Params& p, const PlayerRow& caller) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        const int64_t stars = Stars(caller);
        std::vector<Club> open;
        // SQL filters by stars, and the loop drops the caller's own club and full ones. The cut to
        // 25 comes afterwards in ClubList, so clubs that were filtered out take no places.
        for (const Club& c : Clubs("vip_req <= ?", [&](Statement& st) { st.Bind(1, stars); }))
            if (c.id != a.member.clubId && MemberCount(c.id) < MaxMembers(c.level)) open.push_back(c);
        return Ok(Json{{"guilds", ClubList(std::move(open))}});
    }

    Reply Search(Params& p, const PlayerRow& caller) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        std::string q;
        if (!p.Text("q", q)) return p.error;
        // Turns "+" into a space before trimming, so "red+fox" searches for "red fox".
        std::replace(q.begin(), q.end(), '+', ' ');
        q = Trim(q);
        if (HasControl(q) || CodePoints(q) > 20) return BadRequest("\"q\" must be a club name's beginning");
        // An empty beginning would match all clubs, so it gets an empty list.
        if (q.empty()) return Ok(Json{{"guilds", Json::array()}});
        std::string pattern;
        for (char ch : q) {
            // "%" and "_" are wildcards in LIKE and are escaped to stand for themselves, as is the
            // backslash: "50%" becomes "50\%" and, with the closing "%", finds names that begin
            // with "50%".
            if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
            pattern += ch;
        }
        pattern += '%';
        return Ok(Json{{"guilds", ClubList(Clubs("name LIKE ? ESCAPE '\\'", [&](Statement& st) { st.Bind(1, pattern); }))}});
    }

    Reply Ranks(const PlayerRow& caller, int64_t clubId) {
        if (!MemberOfPlayer(caller.id)) return Forbidden("no membership yet: request the leagues first");
        auto club = ClubById(clubId);
        if (!club) return NotFound("no such club");
        auto group = GroupOf(*club);
        Json list = Json::array();
        // The group is already in rank order, so the position is the rank and ClubJson need not
        // sort the group again for each row.
        for (size_t i = 0; i < group.size() && i < static_cast<size_t>(kListLimit); ++i)
            list.push_back(ClubJson(group[i], static_cast<int64_t>(i) + 1));
        return Ok(Json{{"guilds", list}});
    }

    Reply UpdateMembership(Params& p, const PlayerRow& caller, int64_t profileId) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        if (profileId != a.member.id) return Forbidden("not the caller's membership");
        // Changes go to a copy that is saved only after all fields have passed, so one bad field
        // leaves the whole membership unchanged.
        Member m = a.member;
        if (p.Has("name")) {
            std::string name;
            if (!p.Text("name", name)) return p.error;
            name = Trim(name);
            // Both characters have a meaning in chat lines: without "|" a name cannot form a
            // notice, and without ":" the first colon of a line always ends the name.
            if (auto refused = CheckText(name, 1, 24, "|:")) return *refused;
            m.name = name;
        }
        for (auto [key, field] : {std::pair{"portrait_id", &m.portrait}, std::pair{"fbid", &m.fbid}}) {
            if (!p.Has(key)) continue;
            std::string text;
            if (!p.Text(key, text)) return p.error;
            // The limit is in bytes, not in code points as for names.
            if (HasControl(text) || text.size() > 64) return BadRequest(std::string("\"") + key + "\" is no picture name");
            *field = text;
        }
        bool flag = false;
        if (p.Has("avatar") && !p.Int("avatar", m.avatar, 0, kAvatarCount - 1)) return p.error;
        if (p.Has("level") && !p.Int("level", m.level, 1, 1000000)) return p.error;
        if (p.Has("golden_currency") && !p.Int("golden_currency", m.golden, 0, INT64_MAX / 2)) return p.error;
        if (p.Has("first_rew") && !p.Bool("first_rew", flag)) return p.error;
        if (p.Has("use_fb_pic")) {
            int64_t use = 0;
            if (!p.Int("use_fb_pic", use, 0, 1)) return p.error;
            m.useFb = use == 1;
        }
        SaveMember(m);
        return Ok(Json{{"myself", MemberJson(m)}});
    }

    Reply ClubInvite(Params& p, const PlayerRow& caller, int64_t profileId) {
        Actor a = ActorOf(p, caller, true, nullptr);
        if (!a.ok) return a.denied;
        if (profileId != a.member.id) return Forbidden("not the caller's membership");
        int64_t clubId = 0;
        if (!p.Int("guild_id", clubId, 0, INT64_MAX)) return p.error;
        // No club sends invitations: there is nothing to take or decline.
        return Ok(Json::object());
    }

    Reply ReadChat(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        int64_t count = 0;
        if (p.Has("count") && !p.Int("count", count, 0, 1000000)) return p.error;
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        return Ok(Json{{"chat", ChatJson(club.id)}});
    }

    Reply SendChat(Params& p, const PlayerRow& caller, int64_t clubId) {
        Actor a = ActorOf(p, caller, false, "membership_id");
        if (!a.ok) return a.denied;
        std::string message;
        if (!p.Text("message", message)) return p.error;
        Club club;
        if (auto denied = OwnClub(a, clubId, club)) return *denied;
        message = Trim(message);
        // "|" marks notices and is refused, so a member's line cannot look like one. A colon is
        // allowed, as it can only come after the one that ends the name.
        if (HasControl(message) || message.find('|') != std::string::npos) return Refuse("Text not allowed");
        if (CodePoints(message) < 1) return Refuse("Name required");
        if (CodePoints(message) > 200) return Refuse("Name too long");
        // Stored before ChatJson runs, so the answer includes the new line.
        Say(club.id, a.member.name + ": " + message);
        return Ok(Json{{"chat", ChatJson(club.id)}});
    }

    Reply Dispatch(std::string_view method, const Path& r, Params& p, const PlayerRow& caller, int64_t now) {
        // Matches the path first and the method second. A known path with another method falls out
        // of the chain to the 405 at the end, while an unknown path gets 404. "#" matches digits
        // only, so "clubs/open" and "clubs/7" cannot be confused, and Id is called only where Is
        // has checked the number.
        auto is = [&](const char* m) { return method == m; };
        if (r.Is({"clubs"})) {
            if (is("GET")) return Initial(p, caller, now);
            if (is("POST")) return CreateClub(p, caller, now);
        } else if (r.Is({"clubs", "open"})) {
            if (is("GET")) return OpenClubs(p, caller);
        } else if (r.Is({"clubs", "search"})) {
            if (is("GET")) return Search(p, caller);
        } else if (r.Is({"clubs", "non_club_points"})) {
            if (is("POST")) return PointsWithoutClub(p, caller);
        } else if (r.Is({"clubs", "#"})) {
            if (is("GET")) return ReadClubRoute(p, caller, r.Id(1));
            if (is("PUT")) return UpdateClub(p, caller, r.Id(1));
        } else if (r.Is({"clubs", "#", "points"})) {
            if (is("POST")) return Points(p, caller, r.Id(1), now);
        } else if (r.Is({"clubs", "#", "coins"})) {
            if (is("POST")) return Coins(p, caller, r.Id(1), now);
        } else if (r.Is({"clubs", "#", "points_multiplier"})) {
            if (is("POST")) return Multiplier(p, caller, r.Id(1));
        } else if (r.Is({"clubs", "#", "join"})) {
            if (is("POST")) return JoinOpen(p, caller, r.Id(1), now);
        } else if (r.Is({"clubs", "#", "co_leaders"})) {
            if (is("POST")) return CoLeader(p, caller, r.Id(1), true);
            if (is("DELETE")) return CoLeader(p, caller, r.Id(1), false);
        } else if (r.Is({"clubs", "#", "members"})) {
            if (is("DELETE")) return RemoveMember(p, caller, r.Id(1));
        } else if (r.Is({"clubs", "#", "ranks"})) {
            if (is("GET")) return Ranks(caller, r.Id(1));
        } else if (r.Is({"clubs", "#", "chat"})) {
            if (is("GET")) return ReadChat(p, caller, r.Id(1));
            if (is("POST")) return SendChat(p, caller, r.Id(1));
        } else if (r.Is({"invites"})) {
            if (is("POST")) return AskToJoin(p, caller, now);
        } else if (r.Is({"invites", "#", "accept"}) || r.Is({"invites", "#", "reject"})) {
            if (is("POST")) return DecideRequest(p, caller, r.Id(1), r.parts[2] == "accept", now);
        } else if (r.Is({"memberships", "#"})) {
            if (is("PUT")) return UpdateMembership(p, caller, r.Id(1));
        } else if (r.Is({"memberships", "#", "invites", "accept"}) || r.Is({"memberships", "#", "invites", "reject"})) {
            if (is("POST")) return ClubInvite(p, caller, r.Id(1));
        } else {
            return NotFound("no such leagues route");
        }
        return ErrorReply(405, "method not allowed here");
    }
};

// Creates the tables if needed. The database is kept by reference and has to outlive the service.
LeagueService::LeagueService(Database& db) : impl_(std::make_unique<Impl>(db)) {}
// Defined here, where Impl is complete; std::unique_ptr cannot delete an incomplete type.
LeagueService::~LeagueService() = default;

// Replaces the settings only when the whole text has parsed, so a failure leaves the old ones in
// force. The stored end of the running season is not touched: a new "season_days" takes effect at
// the next rollover.
bool LeagueService::LoadEconomy(std::string_view json, std::string& error) {
    Json file = Json::parse(json, nullptr, false);
    if (file.is_discarded()) {
        error = "malformed JSON";
        return false;
    }
    auto economy = ParseEconomy(file, error);
    if (!economy) return false;
    impl_->economy = std::move(*economy);
    return true;
}

Reply LeagueService::Handle(std::string_view method, std::string_view path, const Json& params,
                            const PlayerRow& caller, std::int64_t now) {
    if (!params.is_object()) return BadRequest("the parameters must be a JSON object");
    // Runs before the route, so the first request after a season's end already sees the new
    // season, and points it brings count there. No timer is involved: an ended season is closed
    // when the next request arrives.
    impl_->MaybeRollover(now);
    Params p(params);
    return impl_->Dispatch(method, Split(path), p, caller, now);
}

// Ends the season at once, whatever its stored end, and starts a full new one from `now`.
Reply LeagueService::Rollover(std::int64_t now) {
    impl_->RunRollover();
    impl_->SetMeta("season_end", now + impl_->SeasonLength());
    return Ok(Json::object());
}

// Reads a club without a caller, so no membership is checked, and it leaves waiting season results
// in place. The requests are listed by id and sender only.
Reply LeagueService::ReadClub(std::int64_t id) {
    auto club = impl_->ClubById(id);
    if (!club) return NotFound("no such club");
    Statement st = impl_->db.Prepare("SELECT id, member_id FROM league_requests WHERE club_id = ? ORDER BY id");
    st.Bind(1, id);
    Json requests = Json::array();
    while (st.Step()) requests.push_back(Json{{"id", st.Int(0)}, {"membership_id", st.Int(1)}});
    return Ok(Json{{"guild", impl_->ClubJson(*club)},
                   {"memberships", impl_->MembersJson(id)},
                   {"requests", requests},
                   {"chat", impl_->ChatJson(id)}});
}

Reply LeagueService::EditClub(std::int64_t id, const Json& fields) {
    // The row is changed in memory and saved after all fields have passed. A club moved to another
    // tier keeps its group number and is then ranked in the group of that number there.
    auto club = impl_->ClubById(id);
    if (!club) return NotFound("no such club");
    Params p(fields);
    // The limit leaves room for FinalPoints: a value set here times a multiplier of up to 4000
    // thousandths still fits in int64.
    if (p.Has("points") && !p.Int("points", club->points, 0, INT64_MAX / 4000)) return p.error;
    if (p.Has("tier") && !p.Int("tier", club->tier, 1, kTierCount)) return p.error;
    if (p.Has("level") && !p.Int("level", club->level, 1, 1000)) return p.error;
    impl_->SaveClub(*club);
    return Ok(Json{{"guild", impl_->ClubJson(*club)}});
}

// Changes the four fields below and saves once all have passed. Setting "contributed_at" to 0 ends
// the contribution cooldown, and "reward_day" -1 makes the member's next club points earn the
// daily reward again.
Reply LeagueService::EditMembership(std::int64_t id, const Json& fields) {
    auto member = impl_->MemberById(id);
    if (!member) return NotFound("no such membership");
    Params p(fields);
    if (p.Has("contributed_at") && !p.Int("contributed_at", member->contributedAt, 0, INT64_MAX)) return p.error;
    if (p.Has("points") && !p.Int("points", member->points, 0, INT64_MAX / 4)) return p.error;
    if (p.Has("active") && !p.Bool("active", member->active)) return p.error;
    if (p.Has("reward_day") && !p.Int("reward_day", member->rewardDay, -1, INT64_MAX)) return p.error;
    impl_->SaveMember(*member);
    return Ok(Json{{"myself", impl_->MemberJson(*member)}});
}

}  // namespace backend
