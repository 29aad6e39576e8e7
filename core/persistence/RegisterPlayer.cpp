/*
 * Resets the wallet and credential statics and registers CurrencyBalance by name. It drops an
 * installed credential storage, so Install() must come later.
 */
#include "core/persistence/RegisterPlayer.h"

#include "core/persistence/CurrencyBalance.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/ProtectedCredentials.h"
#include "engine/object/TypeRegistry.h"

void RegisterPlayer() {
    CurrencyController::ResetStatics();
    ProtectedCredentials::ResetStatics();
    engine::TypeRegistry::Register<CurrencyBalance>("CurrencyBalance");
}
