/*
 * One call resets the static state of the economy and two title behaviours, and registers the
 * popup queue and the popup window templates.
 */
#include "framework/RegisterFramework.h"

#include "framework/behaviour/CVNMetaGameBehavior.h"
#include "framework/behaviour/OMBMetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "framework/popups/PopupWindowTemplates.h"

void RegisterFramework() {
    GameEcon::ResetStatics();
    PopupPriorityQueue::Register();
    RegisterPopupWindowTemplates();
    OMBMetaGameBehavior::ResetStatics();
    CVNMetaGameBehavior::ResetStatics();
}
