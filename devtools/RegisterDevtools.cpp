#include "devtools/RegisterDevtools.h"

#include "devtools/SRDebugger_Instantiator.h"
#include "devtools/SROptions_DateTime.h"
#include "devtools/SROptions_Player.h"
#include "engine/object/TypeRegistry.h"

void RegisterDevtools() {
    SRDebugger_Instantiator::ResetStatics();
    SROptions_Player::ResetStatics();
    SROptions_DateTime::ResetStatics();
    engine::TypeRegistry::Register<SRDebugger_Instantiator>("SRDebugger_Instantiator");
}
