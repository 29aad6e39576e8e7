#include "devtools/RegisterDevtools.h"

#include "devtools/SRDebugger_Instantiator.h"
#include "engine/object/TypeRegistry.h"

void RegisterDevtools() {
    SRDebugger_Instantiator::ResetStatics();
    engine::TypeRegistry::Register<SRDebugger_Instantiator>("SRDebugger_Instantiator");
}
