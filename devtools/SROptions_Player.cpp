/*
 * Builds the player page and carries out its cheats on the live player and the managers around it.
 * A button reads the current value when pressed, works out the new one and hands it to a static
 * method, which changes the state, then posts notifications and refreshes the rows by member name.
 * The singletons are fetched anew on every use and tested for null, so the page can be opened
 * before a player or an economy exists. The account reset is the one path that also touches files,
 * and its folder removal is kept apart in RemoveFoldersUnder.
 */
#include "devtools/SROptions_Player.h"

#include <cmath>
#include <iterator>
#include <system_error>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/text/DateTime.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "platform/debugconsole/OptionContainer.h"
#include "store/currency/GoldenApplesManager.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

namespace fs = std::filesystem;
using engine::Decimal;

// The notification goes out with a null sender; without a notification center it is dropped.
void Post(const char* name) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(nullptr, name);
}

HackBehavior* Hooks() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->hackBehavior.get() : nullptr;
}

// Uses the economy's integer format, so amounts look as they do under that setting; until an
// economy exists, plain thousands grouping stands in.
std::string Amount(const Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

Decimal Coins() {
    Player* player = App::Player();
    return player ? player->credits : Decimal();
}

// Without an economy a hint costs zero, so the hint buttons then write back the balance they read.
Decimal HintCost() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->HintCost() : Decimal();
}

int CurrentLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

void Refresh(const char* member) { SROptions_Player::NotifyPropertyChanged(member); }

}  // namespace

std::string SROptions_Player::CoinsText() { return Amount(Coins()); }

std::string SROptions_Player::GemsText() {
    Player* player = App::Player();
    return Amount(Decimal(player ? player->gems : 0));
}

std::string SROptions_Player::ChapterText() {
    HackBehavior* hooks = Hooks();
    return hooks ? hooks->SR_ChapterName() : std::string();
}

// The absolute value makes a clock that runs ahead count like one that runs behind. The comparison
// is strict: 12.5 hours either way gives true, exactly 12 gives false.
bool SROptions_Player::TimeTraveler() {
    const double hours = (engine::DateTime::UtcNow() - ServerHandler::ServerTime()).TotalHours();
    return std::fabs(hours) > kTimeTravelHours;
}

// The balance is stored and saved before anyone is told, so listeners that read it back find the
// new amount. With 30 coins and a hint cost of 100, "-1 hint" asks for -70 and the player ends at
// 0.
void SROptions_Player::SetCoins(const Decimal& amount) {
    Player* player = App::Player();
    if (!player) return;
    player->SetCredits(amount.IsNegative() ? Decimal() : amount);
    player->SaveState();
    Post("UpdatePlayerStats");
    CurrencyController::HandleBalanceChanged(CurrencyType::credits);
    Refresh("Credits");
    Refresh("Chapter");
}

// The minus buttons come through here too, with a negative amount. Saving comes before the
// notifications, as in SetCoins.
void SROptions_Player::AddGems(int amount) {
    Player* player = App::Player();
    if (!player) return;
    player->AddGems(amount, kGemSource, "");
    player->SaveState();
    Post("UpdatePlayerStats");
    CurrencyController::HandleBalanceChanged(CurrencyType::gems);
    Refresh("Gems");
}

// The new bucket must be on the player before the scene loads, since the layout depends on it.
// Outside the game scene nothing is reloaded.
void SROptions_Player::SetBucket(const std::string& bucket) {
    Player* player = App::Player();
    if (!player) return;
    player->playerBucket = bucket;
    Refresh("Bucket");
    // The game scene lays itself out by bucket: it loads again, in its turn.
    if (SceneDictator* scenes = SceneDictator::Instance(); scenes && scenes->IsInGameScene())
        MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
}

void SROptions_Player::SetLevel(int level) {
    // The floor is applied here, so callers may pass any number: stepping by -10 from level 5 asks
    // for -5 and gives 1.
    MetaGameBehavior::Current().SetPlayerLevel(level < 1 ? 1 : level);
    if (Player* player = App::Player()) player->SaveState();
    Post("OnLevelUp");
    Post("OnDeferredReady");
}

// SetLevel does the clamping, saving and first notifications. The events controller receives the
// step as asked and not the difference after clamping. The last post repeats "OnDeferredReady" so
// that listeners also run once the events have taken the step.
void SROptions_Player::StepLevel(int d) {
    SetLevel(CurrentLevel() + d);
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->HackAddLevels(d);
    Refresh("Level");
    Refresh("Chapter");
    Post("OnDeferredReady");
}

bool SROptions_Player::WriteLevelText(const std::string& text) {
    const std::optional<int> level = platform::debugconsole::ParseInteger(text);
    // Text that does not parse and a number equal to the current level end the same way: the row
    // is refreshed, which puts the real level back in place of what was typed.
    if (!level || *level == CurrentLevel()) {
        Refresh("SetLevel");
        return false;
    }
    SetLevel(*level);
    DebugMessageDisplay::DisplayMessage("Set Player Level to " + std::to_string(*level), 3);
    Refresh("Level");
    Refresh("SetLevel");
    Post("OnDeferredReady");
    return true;
}

// Either manager may be absent, and the other still gets the amount. The player is saved after
// both have been given it and before the balance listeners are called. Negative amounts, as from
// "-50% Apples", take the same path.
void SROptions_Player::GrantApples(int amount) {
    if (ZBLStarsManager* stars = ZBLStarsManager::Instance()) stars->AwardStar(amount, kSource, "", nullptr);
    if (GoldenApplesManager* apples = GoldenApplesManager::Instance())
        apples->CreditBalance(amount, kSource, false, "", false, nullptr);
    Post("OnStarsChanged");
    if (Player* player = App::Player()) player->SaveState();
    Post(GoldenApplesManager::ON_BALANCE_UPDATE);
    CurrencyController::HandleBalanceChanged(CurrencyType::goldenCurrency);
    Refresh("Stars");
}

// Handles each name on its own: one that is unsuitable, missing or fails to delete does not stop
// the ones after it. Filesystem errors are collected in the error code and not thrown, apart from
// what building paths and strings may throw.
std::vector<fs::path> SROptions_Player::RemoveFoldersUnder(const fs::path& root, const std::vector<std::string>& names) {
    std::vector<fs::path> removed;
    std::error_code ec;
    // Resolves links in the root itself, so the targets are built on its real location. An empty
    // base must end the call here: joined to it, a name would become a path relative to the
    // working directory.
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec || base.empty()) return removed;
    for (const std::string& name : names) {
        // Fixed names only: one plain path piece, nothing that climbs out.
        const fs::path piece(name);
        // "config_files" passes; "a/b" is refused because it has a parent part, and "." and ".."
        // because they would mean the root or the folder above it.
        if (name.empty() || piece.has_parent_path() || piece.is_absolute() || name == "." || name == "..") continue;
        const fs::path target = base / piece;
        // symlink_status describes the entry itself. Plain status would follow a link and report
        // its target, and the link branch below would never be taken.
        const fs::file_status status = fs::symlink_status(target, ec);
        if (ec || !fs::exists(status)) continue;
        if (fs::is_symlink(status)) {
            // The link goes; whatever it points at stays.
            if (fs::remove(target, ec)) removed.push_back(target);
            continue;
        }
        // An ordinary file that happens to have the name is left alone.
        if (!fs::is_directory(status)) continue;
        // remove_all removes links inside without following them.
        fs::remove_all(target, ec);
        // A failed removal may already have deleted part of the contents, so the folder is logged
        // and left out of the result.
        if (ec)
            engine::Log::Warning("Player reset could not remove " + target.string() + ": " + ec.message());
        else
            removed.push_back(target);
    }
    return removed;
}

// The wipe goes from the hack hooks through the preferences and folders to the player object, then
// a data flush is requested from the server. The exit starts last, so it does not run ahead of the
// earlier steps. Without a panel the wipe still happens, but no exit is started from here.
void SROptions_Player::ResetPlayer() {
    if (HackBehavior* hooks = Hooks()) hooks->ResetPlayer();
    engine::PlayerPrefs::DeleteAll();
    RemoveFoldersUnder(engine::Application::persistentDataPath(),
                       std::vector<std::string>(std::begin(kResetFolders), std::end(kResetFolders)));
    if (Player* player = App::Player()) player->HardReset();
    if (ServerHandler* server = ServerHandler::Existing()) server->RequestDataFlush(false, true);
    if (DebugPanelInstantiator* panel = DebugPanelInstantiator::Instance()) panel->StartExitApp();
}

// Declares the rows in groups by category. The handlers capture only small values or nothing, so
// they do not depend on the page object or on the local arrays below.
SROptions_Player::SROptions_Player() {
    using platform::debugconsole::Row;
    AddBackRow("Player", BackTarget::TitlePage);
    AddValue("SupportID", "ID", "Support ID", -2, [] {
        Player* player = App::Player();
        return player ? player->support : std::string();
    });

    const char* kCredits = "Credits";
    AddValue("Credits", "current:", kCredits, -1, [] { return CoinsText(); });
    AddAction("CreditsMinusHint", "-1 hint", kCredits, std::nullopt, [] { SetCoins(Coins() - HintCost()); });
    // Truncation keeps the balance whole: from 101 coins, "-50%" gives 50.5 and stores 50, and
    // "+50%" gives 151.5 and stores 151.
    AddAction("CreditsHalf", "-50%", kCredits, std::nullopt, [] { SetCoins(Decimal::Truncate(Coins() / 2)); });
    AddAction("CreditsInitial", "initial", kCredits, std::nullopt, [] {
        GameEcon* econ = App::getGameEcon();
        // Without an economy there is no starting amount to read, so the balance stays as it is.
        if (econ) SetCoins(econ->InitialPlayerCoins);
    });
    AddAction("CreditsPlusHalf", "+50%", kCredits, std::nullopt,
              [] { SetCoins(Decimal::Truncate(Coins() * Decimal(3) / 2)); });
    AddAction("CreditsPlusHint", "+1 hint", kCredits, std::nullopt, [] { SetCoins(Coins() + HintCost()); });
    AddAction("CreditsPlusTenHints", "+10 hint", kCredits, std::nullopt,
              [] { SetCoins(Coins() + HintCost() * 10); });

    const char* kGems = "Gems";
    AddValue("Gems", "current:", kGems, -1, [] { return GemsText(); });
    const std::pair<const char*, int> gemSteps[] = {
        {"+10 gems", 10}, {"+100 gems", 100}, {"+10000 gems", 10000}, {"-100 gems", -100}, {"-1000 gems", -1000}};
    for (const auto& [caption, amount] : gemSteps)
        AddAction(std::string("Gems") + caption, caption, kGems, std::nullopt, [amount = amount] { AddGems(amount); });

    const char* kBucket = "Bucket";
    AddValue("Bucket", "current:", kBucket, -1, [] {
        Player* player = App::Player();
        return player ? player->playerBucket : std::string();
    });
    const char* buckets[] = {"A", "B", "C", "D"};
    // The buckets take sort numbers 1 to 4. Each handler owns a copy of its letter.
    for (int i = 0; i < 4; ++i)
        AddAction(std::string("Bucket") + buckets[i], buckets[i], kBucket, i + 1,
                  [bucket = std::string(buckets[i])] { SetBucket(bucket); });

    const char* kLevel = "Level";
    AddValue("Level", "current:", kLevel, -1, [] { return std::to_string(CurrentLevel()); });
    const std::pair<const char*, int> levelSteps[] = {{"+1", 1}, {"+10", 10}, {"+100", 100},
                                                      {"-1", -1}, {"-10", -10}, {"-100", -100}};
    // The six steps use up sort numbers 1 to 6; the rows after them continue by hand with 7, 8 and
    // 10. A new step needs those moved along.
    int sort = 1;
    for (const auto& [caption, d] : levelSteps)
        AddAction(std::string("Level") + caption, caption, kLevel, sort++, [d = d] { StepLevel(d); });
    // The row shows the current level, and typed text goes to WriteLevelText, whose result is not
    // needed here.
    AddText("SetLevel", "Set Level", kLevel, 7, [] { return std::to_string(CurrentLevel()); },
            [](const std::string& text) { WriteLevelText(text); });
    AddValue("Chapter", "Chapter", kLevel, 8, [] { return ChapterText(); });
    AddAction("ResetPlayer", "Reset Player", kLevel, 10, [] { ResetPlayer(); });

    const char* kHacker = "Hacker";
    AddValue("IsHacker", "is a Hacker (from server)", kHacker, std::nullopt, [] {
        Player* player = App::Player();
        return std::string(player && player->isHacker ? "True" : "False");
    });
    AddValue("HackerType", "hacker type (from server)", kHacker, std::nullopt, [] {
        Player* player = App::Player();
        return player ? player->hackerType : std::string();
    });
    AddValue("TimeTraveler", "time traveler (if whitelisted)", kHacker, std::nullopt,
             [] { return std::string(TimeTraveler() ? "True" : "False"); });

    const char* kApples = "Stars/Apples";
    AddValue("Stars", "current:", kApples, 14, [] {
        Player* player = App::Player();
        return std::to_string(player ? player->stars() : 0);
    });
    // The first entry is added outside the loop because it has its own sort number, 15, and a
    // shorter member name, "Apples+10". The loop therefore starts at index 1.
    const std::pair<const char*, int> appleSteps[] = {
        {"+10 Apples", 10}, {"+100 Apples", 100}, {"+1000 Apples", 1000}, {"+10,000 Apples", 10000}};
    AddAction("Apples+10", appleSteps[0].first, kApples, 15, [] { GrantApples(10); });
    for (size_t i = 1; i < std::size(appleSteps); ++i)
        AddAction(std::string("Apples") + appleSteps[i].first, appleSteps[i].first, kApples, 16,
                  [n = appleSteps[i].second] { GrantApples(n); });
    // Doubling grants the present count once more: 250 becomes 250 + 250 = 500.
    AddAction("ApplesDouble", "+100% Apples", kApples, 16, [] {
        Player* player = App::Player();
        GrantApples(player ? player->stars() : 0);
    });
    // The half is rounded down before it is negated: with 7 the division gives 3, so 3 are taken
    // and 4 remain.
    AddAction("ApplesHalve", "-50% Apples", kApples, 16, [] {
        Player* player = App::Player();
        GrantApples(-((player ? player->stars() : 0) / 2));
    });
}
