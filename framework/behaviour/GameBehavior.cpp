#include "framework/behaviour/GameBehavior.h"

#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"

// The titles' strategy classes join the selection as their subsystems arrive.
GameBehavior::GameBehavior(Kavelin::GameNames) {}

GameBehavior::~GameBehavior() = default;
