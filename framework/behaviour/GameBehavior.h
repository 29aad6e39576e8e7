#pragma once
// Holds the running title's three strategy objects, chosen once from the title
// number. Titles without strategies leave them empty.
#include <memory>

#include "core/app/Kavelin.h"

class MetaGameBehavior;
class GameplayBehavior;
class HackBehavior;

class GameBehavior {
public:
    explicit GameBehavior(Kavelin::GameNames game);
    virtual ~GameBehavior();

    virtual bool RandomizedChallengeParsing() const { return true; }

    std::shared_ptr<GameplayBehavior> gameplayBehavior;
    std::shared_ptr<MetaGameBehavior> metaGameBehavior;
    std::shared_ptr<HackBehavior> hackBehavior;
};
