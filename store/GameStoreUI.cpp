/*
 * Counts each forced close, then destroys the store's own game object.
 */
#include "store/GameStoreUI.h"

#include "engine/object/GameObject.h"

void GameStoreUI::ForceClose() {
    ++forceCloses;
    engine::Destroy(&gameObject());
}
