/*
 * Turns a title number into the objects that carry the title's rules: one for play, one for the
 * surrounding game and one for debug hooks. The constructor does all the choosing, and the results
 * are held through base-class pointers. The concrete headers are needed here because the class
 * header only forward-declares the bases.
 */
#include "framework/behaviour/GameBehavior.h"

#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/CVNGameplayBehavior.h"
#include "framework/behaviour/CVNHackBehavior.h"
#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/HVSHackBehavior.h"
#include "framework/behaviour/HVSMetaGameBehavior.h"
#include "framework/behaviour/OMBGameplayBehavior.h"
#include "framework/behaviour/OMBHackBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/behaviour/WDMMetaGameBehavior.h"
#include "framework/behaviour/ZBLGameplayBehavior.h"
#include "framework/behaviour/ZBLHackBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"

GameBehavior::GameBehavior(Kavelin::GameNames game) {
    // The cast to int lets the cases be written as plain title numbers.
    switch (static_cast<int>(game)) {
        case 17:
            gameplayBehavior = std::make_shared<ZBLGameplayBehavior>();
            metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
            hackBehavior = std::make_shared<ZBLHackBehavior>();
            break;
        case 19:
            gameplayBehavior = std::make_shared<OMBGameplayBehavior>();
            metaGameBehavior = std::make_shared<OMBMetaGameBehavior>();
            hackBehavior = std::make_shared<OMBHackBehavior>();
            break;
        case 23:
            gameplayBehavior = std::make_shared<CVNGameplayBehavior>();
            metaGameBehavior = std::make_shared<CVNMetaGameBehavior>();
            hackBehavior = std::make_shared<CVNHackBehavior>();
            break;
        // This title, like 17, 25 and 26, plays by ZBLGameplayBehavior and differs in its meta
        // behaviour, so a change to the shared gameplay class reaches all four.
        case 24:
            gameplayBehavior = std::make_shared<ZBLGameplayBehavior>();
            metaGameBehavior = std::make_shared<WDMMetaGameBehavior>();
            hackBehavior = std::make_shared<ZBLHackBehavior>();
            break;
        case 25:
            gameplayBehavior = std::make_shared<ZBLGameplayBehavior>();
            metaGameBehavior = std::make_shared<HVSMetaGameBehavior>();
            hackBehavior = std::make_shared<HVSHackBehavior>();
            break;
        case 26:
            gameplayBehavior = std::make_shared<ZBLGameplayBehavior>();
            metaGameBehavior = std::make_shared<BKVMetaGameBehavior>();
            hackBehavior = std::make_shared<ZBLHackBehavior>();
            break;
        // All three pointers stay null here, so code that may run for another title must test them
        // before use.
        default:
            // The system is built for the six titles above; any other has no strategies.
            break;
    }
}

// Each shared pointer remembers how to delete the concrete type it was made with. A strategy that
// someone else still shares outlives this object.
GameBehavior::~GameBehavior() = default;
