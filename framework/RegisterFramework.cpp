#include "framework/RegisterFramework.h"

#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/popups/PopupPriorityQueue.h"

void RegisterFramework() {
    GameEcon::ResetStatics();
    PopupPriorityQueue::Register();
    OMBMetaGameBehavior::ResetStatics();
    CVNMetaGameBehavior::ResetStatics();
}
