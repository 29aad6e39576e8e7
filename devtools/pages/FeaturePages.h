#pragma once
// The events, tournaments, friend-inviter and leagues pages of the debug
// options: they reach into the live-event handlers and the social features by
// hand. The first three return to the title page, the leagues page to the
// root page.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_GameEvents : public MaxaroonSROptionsParent<SROptions_GameEvents> {
public:
    static constexpr const char* kLevelRow = "DebugLevel";
    static constexpr const char* kSingleEventRow = "HackingSingleEvent";
    static constexpr const char* kBetRow = "BetDismissalCount";
    static constexpr const char* kNoPiggyBankError = "Piggy Bank needs to be initialized to use this hack";
    static constexpr const char* kEventsHudTitle = "Current Events HUD";
    SROptions_GameEvents();

    // "Event Unlock Level " with the economy's value, then per handler its
    // type, its debug text and an empty line.
    static std::string GetEventsInfo();
    // The first ordered handler's countdown and type; rebuilt at most once a
    // second, the last text kept in between. No row shows it.
    std::string GetCurrentEventInfo();
    static std::string BetEventText();
    // Every current handler hears `levels` added levels; "current:" re-reads.
    void AddLevels(int levels);

private:
    std::string currentEventInfo_;
    double currentEventInfoBuiltAt_ = -1;
};

class SROptions_Tournaments : public MaxaroonSROptionsParent<SROptions_Tournaments> {
public:
    SROptions_Tournaments();
};

class SROptions_FriendInviter : public MaxaroonSROptionsParent<SROptions_FriendInviter> {
public:
    SROptions_FriendInviter();
    // The stored reward progression pretty-printed; empty without it, and the
    // stored text as it is when it is no JSON.
    static std::string ProgressionText();
    void AddFakeInvites(int count);
};

class SROptions_Leagues : public MaxaroonSROptionsParent<SROptions_Leagues> {
public:
    static constexpr const char* kQueuedWindowsTitle = "Queued Windows";
    SROptions_Leagues();
    // Only while the leagues scene's window manager exists; the panel stays open.
    static void ShowQueuedWindows();
};
