/*
 * Disables its own component in Awake, not the game object.
 */
#include "core/persistence/CurrencyBalance.h"

void CurrencyBalance::Awake() { SetEnabled(false); }
