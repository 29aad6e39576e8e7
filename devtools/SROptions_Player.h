#pragma once
// The player page of the debug options: the wallet (coins, gems, golden
// currency), the A/B bucket, the player level, the server's cheat flags and
// the account reset. Its Back row returns to the title page. Its rows re-read
// when a player value changes and the page is open.
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/panel/MaxaroonSROptionsParent.h"
#include "engine/text/Decimal.h"

class SROptions_Player : public MaxaroonSROptionsParent<SROptions_Player> {
public:
    static constexpr const char* kSource = "HACKS";
    static constexpr const char* kGemSource = "Not Tracked";
    // The folders under the persistent data folder that an account reset removes.
    static constexpr const char* kResetFolders[] = {"config_files", "scrapbooks"};
    // The device clock and the server's may differ this much before the
    // player counts as a time traveller.
    static constexpr double kTimeTravelHours = 12;

    SROptions_Player();

    // Coins become `amount` (never below 0), saved, and every coin view told.
    static void SetCoins(const engine::Decimal& amount);
    static void AddGems(int amount);
    static void SetBucket(const std::string& bucket);
    // The level becomes current + d (at least 1); the live events hear d.
    static void StepLevel(int d);
    // The level becomes `level`, at least 1, saved; "OnLevelUp" and "OnDeferredReady".
    static void SetLevel(int level);
    // The "Set Level" row: a whole number other than the current level sets it
    // and shows a toast; anything else changes nothing. True when it set one.
    static bool WriteLevelText(const std::string& text);
    // Golden currency granted (negative: taken) through whichever managers run.
    static void GrantApples(int amount);
    // Wipes the account and quits after the panel's countdown.
    static void ResetPlayer();
    // Removes each named folder directly under `root` with its contents, only
    // when it is a real directory there; a link of that name is removed
    // itself, never followed. The entries removed.
    static std::vector<std::filesystem::path> RemoveFoldersUnder(const std::filesystem::path& root,
                                                                 const std::vector<std::string>& names);

    // The value rows' texts.
    static std::string CoinsText();
    static std::string GemsText();
    static std::string ChapterText();
    static bool TimeTraveler();
};
