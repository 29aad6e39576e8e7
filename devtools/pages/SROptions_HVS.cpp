/*
 * Builds a title page from the shared quiz rows and then appends rows of its own. The question
 * index hack lives on the current quiz save, not on the page, so what these rows show follows
 * whichever save is current.
 */
#include "devtools/pages/SROptions_HVS.h"

#include "devtools/pages/SROptions_DailyBibleVerse.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "devtools/pages/TitlePageRows.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"

SROptions_HVS::SROptions_HVS() {
    // Passing true skips the blocks that AddQuizRows keeps for the main quiz.
    SROptions_ZBL::AddQuizRows(*this, true);
    title_pages::AddLink(*this, "DailyBibleVerse", "Daily Bible Verse", "Features", 114,
                         []() -> MaxaroonSROptionsParent<>& { return SROptions_DailyBibleVerse::Instance(); });
    // The save is looked up on each read and write, and no pointer to it is kept. Without a save
    // the switch reads as off and a write is dropped.
    AddSwitch(
        "UseQuestionIndexHack", "Use Question Index Hack", "Question Index Hack", 0,
        [] {
            const ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
            return save && save->UseQuestionIndexHack;
        },
        [](bool on) {
            if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->UseQuestionIndexHack = on;
        });
    // Reads as empty text both when there is no save and when no id has been set.
    AddText(
        "QuestionID", "Question ID", "Question Index Hack", 5,
        [] {
            const ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
            return save ? save->QuestionIDHack : std::string();
        },
        [](const std::string& id) {
            if (ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave()) save->QuestionIDHack = id;
        });
    // Its text builder comes with the UIs page; without one the window stays as it is.
    title_pages::AddTextWindow(*this, "PiggyBankInfoHUD", "Piggy Bank Info HUD", "Piggy Bank", 115,
                               "Piggy Bank Info HUD", nullptr);
    AddAction("MaxOut", "Max out", "Piggy Bank", 116, [] {
        if (ZBLPiggyBankManager* piggy = ZBLPiggyBankManager::Instance()) piggy->HackMaxout();
    });
}
