/*
 * One call here makes the edition's live events available by running the registration of its three
 * event modules.
 */
#include "titles/editions/HVSEventsRegistration.h"

#include "titles/editions/HVSEventButtons.h"
#include "titles/editions/HVSPromoCategories.h"
#include "titles/editions/WeekendWorshipEventHandler.h"

namespace HVSEditionEvents {

void Register() {
    WeekendWorshipEvent::Register();
    HVSEventButtons::Register();
    HVSPromoCategories::Register();
}

}  // namespace HVSEditionEvents
