#include "devtools/SRDebugger_Instantiator.h"

#include "core/app/CompanyDevices.h"
#include "engine/object/GameObject.h"

void SRDebugger_Instantiator::Start() {
    if (hasInited) return;
    hasInited = true;
    CompanyDevices* devices = CompanyDevices::Instance();
    if (!devices || !devices->CompanyDevice()) {
        engine::Destroy(&gameObject());
        return;
    }
    // The debug panel and its system-information rows arrive with the
    // developer tools; on a test device the object stays for them.
}
