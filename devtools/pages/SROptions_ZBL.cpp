/*
 * Builds the quiz title page, with a static row builder that another edition can call with a flag
 * to leave some rows out. Rows read and write preferences, static hack flags or the quiz managers
 * directly, so the page has no copies to keep in step. Managers are looked up at each use and may
 * be absent. Where an action changes what another row shows, it announces that row by its member
 * name, which must match the name the row was added under.
 */
#include "devtools/pages/SROptions_ZBL.h"

#include "core/persistence/CPlayerPrefs.h"
#include "devtools/pages/SROptions_Locales_ZBL.h"
#include "devtools/pages/SROptions_ZBLCategoryHack.h"
#include "devtools/pages/TitlePageRows.h"
#include "devtools/panel/DebugPages.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/economy/GiftRewardSource.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLStreakManager.h"
#include "trivia/quiz/ZBLTimerDisplay.h"

namespace {

using MaxaroonPage = MaxaroonSROptionsParent<>;
using title_pages::AddLink;
using title_pages::AddTextWindow;

// The key is captured as a bare pointer, so it has to outlive the page; the callers pass string
// literals. Each read goes back to the preferences.
void AddPrefSwitch(MaxaroonPage& page, const std::string& member, const std::string& caption, const char* key) {
    page.AddSwitch(member, caption, "Game", 0, [key] { return CPlayerPrefs::GetBool(key); },
                   [key](bool on) { CPlayerPrefs::SetBool(key, on); });
}

// Both lambdas hold a reference to the flag, so it must live as long as the page. Static members
// qualify, while a local variable would dangle.
void AddFlagSwitch(MaxaroonPage& page, const std::string& member, const std::string& caption,
                   const std::string& category, std::optional<int> sort, bool& flag) {
    page.AddSwitch(member, caption, category, sort, [&flag] { return flag; }, [&flag](bool on) { flag = on; });
}

void AddExpertCards(int count) {
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    if (!experts) return;
    // These two exist because the call takes them; nothing here reads them afterwards.
    bool readyToUpgrade = false;
    std::vector<const ZBLExpert*> readyToUnlock;
    experts->DetermineExpertCards(GiftRewardSource::ChapterReward, readyToUpgrade, readyToUnlock, count, "Not Tracked");
}

// Missions rows act only on an unlocked missions manager.
ZBLMissionsManager* UnlockedMissions() {
    ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
    // Null stands for both "no manager" and "still locked", so callers need a single test.
    return missions && missions->IsUnlocked() ? missions : nullptr;
}

// Rounds to the nearest whole percent in integers, with exact halves going to the even number. 2
// of 3 gives 66 rest 2, and twice the rest exceeds 3, so 67. 1 of 8 is 12.5 and stays at 12, while
// 3 of 8 is 37.5 and goes to 38.
int RoundedPercent(int correct, int seen) {
    // Nothing seen counts as 0 percent, which also avoids a division by zero.
    if (seen <= 0) return 0;
    // Widened before multiplying, as a 32-bit int would overflow once correct passes 21474836.
    const long long scaled = static_cast<long long>(correct) * 100;
    long long whole = scaled / seen;
    const long long twiceRest = 2 * (scaled % seen);
    if (twiceRest > seen || (twiceRest == seen && whole % 2 != 0)) ++whole;
    return static_cast<int>(whole);
}

}  // namespace

// For 3 and 8 the text is "3 / 8 = 38"; no percent sign is added.
std::string SROptions_ZBL::AnswerPercentText(int correct, int seen) {
    return std::to_string(correct) + " / " + std::to_string(seen) + " = " + std::to_string(RoundedPercent(correct, seen));
}

// Turning auto answer on turns fast mode on too, but turning it off leaves fast mode alone: on and
// then off ends with fast mode still set. The FastMode row is announced because its flag may have
// changed without that row being touched.
void SROptions_ZBL::SetAutoAnswer(MaxaroonPage& page, bool on) {
    ZBLMainController::QAHACK_CORRECT = on;
    ZBLMainController::QAHACK_HURRY = ZBLMainController::QAHACK_HURRY || on;
    page.DoOnPropertyChanged("FastMode");
}

// The page is held by reference in several rows, so it must outlive them. The order of the calls
// is the order in which the rows are added.
void SROptions_ZBL::AddQuizRows(MaxaroonPage& page, bool religiousEdition) {
    title_pages::AddErrorLogRows(page);
    title_pages::AddSharedLinks(page);
    page.AddAction("LocaleSettings", "Locale Settings", "Language/Locale", 0,
                   [&page] { SROptions_Locales_ZBL::OpenFrom(page); }, platform::debugconsole::RowKind::Link);

    AddPrefSwitch(page, "HighlightCorrectAnswer", "HighlightCorrectAnswer", "hackAnswer");
    title_pages::AddDisplayCardValueSwitch(page);
    AddPrefSwitch(page, "TryForcePictureQuestions", "Try Force Picture Questions", "pictureQuestionForce");
    if (!religiousEdition)
        AddFlagSwitch(page, "DontExitQuestionOnTimeOut", "Don't Exit Question On Time Out", "Game", std::nullopt,
                      ZBLTimerDisplay::QAHACK_NO_TIMER_END);
    // Writes the flag alone, so fast mode can be switched off while auto answer stays on.
    AddFlagSwitch(page, "FastMode", "Fast Mode", "Game", 113, ZBLMainController::QAHACK_HURRY);
    page.AddSwitch("AutoAnswer", "Auto Answer", "Game", 113, [] { return ZBLMainController::QAHACK_CORRECT; },
                   [&page](bool on) { SetAutoAnswer(page, on); });
    page.AddValue("AnswerPercent", "Answer %", "Game", 113, [] {
        const ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
        // Without a save the row shows "0 / 0 = 0", the same as for a save with no questions seen.
        return save ? AnswerPercentText(save->totalCorrectQuestions, save->totalSeenQuestions)
                    : AnswerPercentText(0, 0);
    });
    // Its text builder comes with the UIs page; without one the window stays as it is.
    AddTextWindow(page, "CurrentLevelInfo", "Current Level Info", "Game", 113, "Current Level Info", nullptr);
    AddLink(page, "CategoryHack", "Category Hack", "Game", 113,
            []() -> MaxaroonPage& { return SROptions_ZBLCategoryHack::Instance(); });

    AddLink(page, "DailyBonus", "Daily Bonus", "Features", 113,
            []() -> MaxaroonPage& { return SROptions_DailyBonus::Instance(); });
    if (!religiousEdition) {
        AddLink(page, "LowBalanceGift", "Low Balance Gift", "Features", 113,
                []() -> MaxaroonPage& { return SROptions_LowBalanceGift::Instance(); });
        AddLink(page, "NewUserRewards", "New User Rewards", "Features", 113,
                []() -> MaxaroonPage& { return SROptions_NewUserRewards::Instance(); });
    }
    AddLink(page, "Events", "Events", "Features", 24,
            []() -> MaxaroonPage& { return SROptions_GameEvents::Instance(); });
    AddLink(page, "Tournaments", "Tournaments", "Features", 25,
            []() -> MaxaroonPage& { return SROptions_Tournaments::Instance(); });

    page.AddAction("Add10ExpertCards", "Add 10 Expert Cards", "Experts", 113, [] { AddExpertCards(10); });
    page.AddAction("Add100ExpertCards", "Add 100 Expert Cards", "Experts", 113, [] { AddExpertCards(100); });
    page.AddAction("Add10000ExpertCards", "Add 10000 Expert Cards", "Experts", 113, [] { AddExpertCards(10000); });

    page.AddValue("CurrentStreak", "Current Streak", "Streaks", 114, [] {
        ZBLStreakManager* streaks = ZBLStreakManager::Instance();
        // Empty text means there is no streak manager, while a streak of zero shows as "0".
        return streaks ? std::to_string(streaks->currentStreak()) : std::string();
    });
    page.AddAction("Add10Streaks", "Add 10 Streaks", "Streaks", 114, [&page] {
        ZBLStreakManager* streaks = ZBLStreakManager::Instance();
        if (!streaks) return;
        streaks->AddHackedStreaks(10);
        // Reached only after streaks were added; without a manager nothing is announced.
        page.DoOnPropertyChanged("CurrentStreak");
    });

    // Everything in this block is for the main quiz only.
    if (!religiousEdition) {
        AddFlagSwitch(page, "OnlyImageQuestions", "Only Image Questions (if any)", "Special Categories", 113,
                      ZBLPromoCategoriesHandler::QAHACK_OnlyShowPicQuestions);
        // The text is shown for a locked manager too; only the two actions below ask for an
        // unlocked one.
        page.AddValue("CurrentMission", "Current Mission", "Missions", 115, [] {
            ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
            return missions ? missions->GetMissionText() : std::string();
        });
        page.AddAction("CompleteMission", "Complete Mission", "Missions", 115, [] {
            if (ZBLMissionsManager* missions = UnlockedMissions()) missions->Hack_CompleteMission();
        });
        page.AddAction("NextMission", "Next Mission", "Missions", 115, [&page] {
            ZBLMissionsManager* missions = UnlockedMissions();
            if (!missions) return;
            missions->Hack_AssignNextMission();
            // Announced after the new mission is assigned, so a fresh read of the row gets that
            // mission's text.
            page.DoOnPropertyChanged("CurrentMission");
        });
        AddTextWindow(page, "PromoCategoriesLogicHUD", "Promo Categories Logic HUD", "Game", 400,
                      "Promo Categories HUD", [] { return ZBLPromoCategoriesHandler::GetLogicLog(); });
    }
    title_pages::AddBannerSwitch(page, "DynamicLogBanner", "Dynamic Log Banner");
}

// Passing false keeps the timer, gift, mission, picture and promo rows.
SROptions_ZBL::SROptions_ZBL() { AddQuizRows(*this, false); }
