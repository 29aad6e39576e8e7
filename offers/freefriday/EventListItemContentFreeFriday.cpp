/*
 * Setup passes the handler to the base class, then writes RowText into the text field if the row
 * has one; RowText joins three localised lines, each looked up with its own default, with line
 * breaks.
 */
#include "offers/freefriday/EventListItemContentFreeFriday.h"

#include "core/app/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

std::string EventListItemContentFreeFriday::RowText() {
    return engine::Format("{0}\n{1}\n{2}", Localization::Localize("free_friday_event_ln1", "It's FREE FRIDAY!"),
                          Localization::Localize("free_friday_event_ln2", "Play all you want for free"),
                          Localization::Localize("free_friday_event_ln3", "while the event lasts!"));
}

void EventListItemContentFreeFriday::Setup(KVEventHandler* eventHandler) {
    EventListItemContent::Setup(eventHandler);
    if (text) text->SetText(RowText());
}
