#pragma once
// The club status changes shown to the player, detected by the data controller
// from one reply to the next and answered by the manager and the screen.
namespace MXR::Social::Leagues {

enum class GuildStateChange {
    joinGuild = 0,
    leaveGuild = 1,
    createGuild = 2,
    seasonRollover = 3,
    becameMaster = 4,
    bacameOfficer = 5,
    nowPendingInvite = 6,
    none = 7,
};

const char* GuildStateChangeName(GuildStateChange state);

}  // namespace MXR::Social::Leagues
