#pragma once
// The level gates the lobby's unlockable buttons read.
class GameEcon;
class MetaGameBehavior;

namespace unlockable_rules {
// The level reaches `value` and the value is not the "off" value -1.
inline bool IsEnabledAndLevelMet(int level, int value) { return value != -1 && level >= value; }
// The running title's economy (null without one).
GameEcon* Econ();
// The running title's own notion of the player's level.
int TitleLevel();
}  // namespace unlockable_rules
