/*
 * Keeps the client's picture of guilds: their members, join requests, chat and log, read from
 * JSON. Members and guilds are decoded into a fresh object and merged into the one already held
 * under the same id, so pointers handed out earlier keep showing current data. Join requests, chat
 * and log are replaced as a whole instead. A request answers through the data controller and then
 * updates its guild, which it knows by a weak pointer.
 */
#include "social/leagues/Guild.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"

namespace MXR::Social::Leagues {

using MXR::Social::Profile;
using TemplateModel = EncodableModel::TemplateModel;

namespace {

// Leaves id untouched on failure. An entry with id 7 gives 7, while a missing id or the text "7"
// gives false.
bool ReadId(const engine::Json& entry, int& id) {
    const auto it = entry.find("id");
    if (it == entry.end() || !it->is_number_integer()) return false;
    id = it->get<int>();
    return true;
}

void FillConversation(Conversation& lines, const engine::Json& list) {
    // Clearing first means that input which is not a list empties the conversation. The list
    // ["hi", 4, "bye"] gives two lines, since entries that are not strings are dropped.
    lines.clear();
    if (!list.is_array()) return;
    for (const engine::Json& entry : list)
        if (entry.is_string()) lines.push_back(entry.get<std::string>());
}

LeaguesDataController* DataController() {
    LeaguesManager* manager = LeaguesManager::Instance();
    return manager ? manager->DAO() : nullptr;
}

}  // namespace

// ---- GuildMembers ----

std::shared_ptr<Profile> GuildMembers::Find(int id) const {
    // Searches in the order of insertion. A null result can mean an unknown id or a null profile
    // stored through Set.
    for (const auto& [key, profile] : entries_)
        if (key == id) return profile;
    return nullptr;
}

// Swaps the pointer held under the id, unlike AddOrMerge, which keeps the held object and merges
// data into it. Whoever still holds the old profile no longer follows this list.
void GuildMembers::Set(int id, std::shared_ptr<Profile> profile) {
    for (auto& entry : entries_)
        if (entry.first == id) {
            entry.second = std::move(profile);
            return;
        }
    entries_.emplace_back(id, std::move(profile));
}

bool GuildMembers::Remove(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

// Returns the object the list really holds, which is not the argument when the id was already
// known. A caller that keeps a pointer should keep the returned one.
std::shared_ptr<Profile> GuildMembers::AddOrMerge(const std::shared_ptr<Profile>& profile) {
    if (!profile) return nullptr;
    if (auto known = Find(profile->ServerId)) {
        if (known != profile) known->Merge(*profile);
        return known;
    }
    entries_.emplace_back(profile->ServerId, profile);
    return profile;
}

void GuildMembers::UpdateMembers(const engine::Json& guildMembers, TemplateModel fromModel, int excludeId) {
    if (!guildMembers.is_array()) return;
    for (const engine::Json& entry : guildMembers) {
        int id = 0;
        if (!entry.is_object() || !ReadId(entry, id)) continue;
        // An excludeId of -1 turns the exclusion off.
        if (excludeId != -1 && id == excludeId) continue;
        auto profile = std::make_shared<Profile>();
        profile->Decode(entry, fromModel);
        // AddOrMerge looks up by ServerId, so the id must be in place before it. Setting it after
        // Decode makes the id checked above win over what Decode stored.
        profile->ServerId = id;
        AddOrMerge(profile);
    }
}

void GuildMembers::UpdateMembers(const std::vector<std::shared_ptr<GuildJoinRequest>>& requests) {
    // A sender with a new id goes into the list itself, so the request and the list then share one
    // profile.
    for (const auto& request : requests)
        if (request && request->sender) AddOrMerge(request->sender);
}

std::string GuildMembers::ToString() const {
    engine::Json json = engine::Json::object();
    // JSON object keys are text, so ids are turned into strings; a null profile is written as a
    // JSON null.
    for (const auto& [id, profile] : entries_)
        json[std::to_string(id)] = profile ? profile->Encode(TemplateModel::Server) : engine::Json();
    return "[GuildMembers] " + json.dump();
}

// ---- GuildJoinRequest ----

// The club's list may hold the only reference to this request: what is needed
// after the data controller has taken it out is copied first.
void GuildJoinRequest::AcceptRequest() {
    // Holding the locked pointer keeps the guild alive to the end of the call. If the guild is
    // already gone, only the data controller is told.
    auto guild = requestedGuild.lock();
    auto who = sender;
    const GuildJoinRequest* self = this;
    if (LeaguesDataController* dao = DataController()) dao->AcceptGuildRequest(*this);
    if (guild) {
        // A null sender is ignored by AddMember. RemoveInvite only compares the address in self
        // and does not read through it, so it also copes with a request that has already left the
        // list.
        guild->AddMember(who);
        guild->RemoveInvite(self);
    }
}

void GuildJoinRequest::RejectRequest() {
    auto guild = requestedGuild.lock();
    const GuildJoinRequest* self = this;
    if (LeaguesDataController* dao = DataController()) dao->RejectGuildRequest(*this);
    if (guild) guild->RemoveInvite(self);
}

// ---- Guild ----

const EncodableFields& Guild::EncodedFields() const {
    // Built once, on the first call, and shared by all guilds, as it holds pointers to members and
    // not the values of one guild. Each entry ties a member to its JSON key, so both must change
    // together with the data format.
    static const auto table = EncodableFields::Of<Guild>()
                                  .Field(&Guild::Name, EncodeToSource{"name", ""})
                                  .Field(&Guild::AvatarId, EncodeToSource{"avatar", ""})
                                  .Field(&Guild::Motto, EncodeToSource{"motto", ""})
                                  .Field(&Guild::tier, EncodeToSource{"tier", ""})
                                  .Field(&Guild::group, EncodeToSource{"group", ""})
                                  .Field(&Guild::rank, EncodeToSource{"rank", ""})
                                  .Field(&Guild::maximumMembers, EncodeToSource{"max_members", ""})
                                  .Field(&Guild::InviteRequired, EncodeToSource{"private", ""})
                                  .Field(&Guild::requiredVIPLevel, EncodeToSource{"vip_req", ""})
                                  .Field(&Guild::ServerId, EncodeToSource{"id", ""})
                                  .Field(&Guild::MemberCount, EncodeToSource{"member_count", ""})
                                  .Field(&Guild::LeaguePoints, EncodeToSource{"points", ""})
                                  .Field(&Guild::LeaguePointsMultiplier, EncodeToSource{"points_multiplier", ""})
                                  .Field(&Guild::LeagueContributedCoins, EncodeToSource{"coins", ""})
                                  .Field(&Guild::TotalRewardedCoins, EncodeToSource{"total_coins", ""})
                                  .Field(&Guild::TotalPoints, EncodeToSource{"total_points", ""})
                                  .Field(&Guild::EventPoints, EncodeToSource{"event_points", ""})
                                  .Field(&Guild::TotalLeagues, EncodeToSource{"total_leagues", ""})
                                  .Field(&Guild::guildLevel, EncodeToSource{"level", ""})
                                  .Field(&Guild::ActiveMemberCount, EncodeToSource{"active_members", ""});
    return table;
}

std::shared_ptr<Guild> Guild::Create(std::string name, int iconIndex, std::string motto,
                                     std::shared_ptr<Profile> master, bool inviteRequired, int requiredLevel) {
    auto guild = std::make_shared<Guild>();
    guild->Name = std::move(name);
    guild->AvatarId = iconIndex;
    guild->Motto = std::move(motto);
    guild->InviteRequired = inviteRequired;
    guild->requiredVIPLevel = requiredLevel;
    // Marks the caller's own profile, and has to come before the move, which leaves master null.
    // The master is not put into members here.
    if (master) master->GuildMaster = true;
    guild->guildMaster = std::move(master);
    return guild;
}

GuildLevel Guild::Level() const { return LeaguesEconomy::GetCurrentLevel(guildLevel); }

GuildLevel Guild::NextLevel() const { return LeaguesEconomy::GetNextLevel(guildLevel); }

// Rounds down after multiplying: 101 points at a multiplier of 1.5 make 151.5 and count as 151.
engine::Decimal Guild::LeaguePointsFinal() const { return engine::Decimal::Floor(LeaguePoints * LeaguePointsMultiplier); }

engine::Decimal Guild::GetLeagueContributedCoins() const {
    engine::Decimal value;
    // The coins are held as text and parsed with the invariant culture, so the device's language
    // does not change how separators are read. Text that does not parse yields a default Decimal.
    if (!engine::Decimal::TryParse(LeagueContributedCoins, value, engine::NumberStyles::Number,
                                   engine::Culture::Invariant()))
        return engine::Decimal();
    return value;
}

engine::Decimal Guild::ProgressThisLevel(int currentLevel) const {
    engine::Decimal sum;
    const auto& levels = LeaguesEconomy::GuildLevels;
    // Sums the requirements of the levels before currentLevel: 3 adds entries 0, 1 and 2. A number
    // beyond the table adds the whole table, and 0 or less adds nothing.
    for (int i = 0; i < currentLevel && i < static_cast<int>(levels.size()); ++i)
        sum += levels[static_cast<size_t>(i)].CoinSupportRequired();
    return sum;
}

void Guild::AddMember(const std::shared_ptr<Profile>& toAdd) {
    if (!toAdd) return;
    members.AddOrMerge(toAdd);
    // Looked up again because AddOrMerge may have kept an older object for this id; the master
    // must be the same profile that the list holds.
    if (toAdd->GuildMaster) guildMaster = members.Find(toAdd->ServerId);
}

void Guild::RemoveMember(const Profile* toRemove) {
    // Goes by id, so a different object for the same player removes the entry too.
    if (toRemove) members.Remove(toRemove->ServerId);
}

std::vector<std::shared_ptr<Profile>> Guild::GetMembers() const {
    std::vector<std::shared_ptr<Profile>> list;
    list.reserve(members.size());
    // Only the pointers are copied: members may change while a caller walks the result, but the
    // profiles stay shared.
    for (const auto& entry : members) list.push_back(entry.second);
    return list;
}

void Guild::MergeInvites(const engine::Json& invitesToParse) {
    std::vector<std::shared_ptr<GuildJoinRequest>> requests;
    if (invitesToParse.is_array()) {
        for (const engine::Json& entry : invitesToParse) {
            if (!entry.is_object()) continue;
            auto request = std::make_shared<GuildJoinRequest>();
            request->sender = std::make_shared<Profile>();
            if (auto membership = entry.find("membership"); membership != entry.end() && membership->is_object())
                request->sender->Decode(*membership, TemplateModel::Server);
            // A missing id does not drop the request; its ServerId just keeps the default.
            ReadId(entry, request->ServerId);
            // The guild must be owned by a shared_ptr, as Create arranges. Otherwise this pointer
            // is empty, and accepting or rejecting skips the guild's part.
            request->requestedGuild = weak_from_this();
            requests.push_back(std::move(request));
        }
    }
    // Runs for input that is not a list as well, which then clears the pending requests.
    pendingRequests = std::move(requests);
}

void Guild::MergeChat(const engine::Json& toParse) { FillConversation(chat, toParse); }

void Guild::MergeLog(const engine::Json& toParse) { FillConversation(log, toParse); }

void Guild::RemoveInvite(const GuildJoinRequest* toRemove) {
    auto it = std::find_if(pendingRequests.begin(), pendingRequests.end(),
                           [toRemove](const auto& r) { return r.get() == toRemove; });
    if (it != pendingRequests.end()) pendingRequests.erase(it);
}

int Guild::GetRankInGuildById(int id) const {
    std::vector<const Profile*> order;
    for (const auto& entry : members)
        if (entry.second) order.push_back(entry.second.get());
    // More points come first, then more coins, and full ties keep the list's order. Points 50, 80
    // and 80 with coins 10, 5 and 9 give the ranks 3, 2 and 1.
    std::stable_sort(order.begin(), order.end(), [](const Profile* a, const Profile* b) {
        if (a->leaguePoints != b->leaguePoints) return a->leaguePoints > b->leaguePoints;
        return a->GetLeagueCoins() > b->GetLeagueCoins();
    });
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->ServerId == id) return static_cast<int>(i) + 1;
    // Ranks start at 1, so 0 tells the caller that the id is not among the members.
    return 0;
}

std::string Guild::ToString() const { return "[Guild: " + Encode(TemplateModel::Server).dump() + "]"; }

// ---- Guilds ----

std::shared_ptr<Guild> Guilds::Find(int id) const {
    for (const auto& [key, guild] : entries_)
        if (key == id) return guild;
    return nullptr;
}

void Guilds::AddGuild(int id, const std::shared_ptr<Guild>& toAdd) {
    if (!toAdd) return;
    // The key is the id passed in, not the guild's own ServerId. A known guild keeps its object
    // and only takes in the new data.
    if (auto known = Find(id)) {
        if (known != toAdd) known->Merge(*toAdd);
        return;
    }
    entries_.emplace_back(id, toAdd);
}

void Guilds::Update(const engine::Json& guilds, TemplateModel fromModel) {
    if (!guilds.is_array()) return;
    for (const engine::Json& entry : guilds) {
        int id = 0;
        // An entry without an integer id has no key to be held under, so it is skipped and the
        // rest are still read.
        if (!entry.is_object() || !ReadId(entry, id)) continue;
        auto guild = std::make_shared<Guild>();
        guild->Decode(entry, fromModel);
        AddGuild(id, guild);
    }
}

void Guilds::RemoveKnownGuild(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
    // Gives up only the reference held here; other owners keep their guild. An unknown id changes
    // nothing.
    if (it != entries_.end()) entries_.erase(it);
}

}  // namespace MXR::Social::Leagues
