#pragma once
// The sports edition's pieces under "game/Brockvale/": the lobby's play
// button and trivia save, the game scene's data parser, quiz controller,
// question screen and category icons, and the edition's windows.
namespace BKVGameScene {

constexpr const char* kTitleFolder = "game/Brockvale/";

void Register();

}  // namespace BKVGameScene
