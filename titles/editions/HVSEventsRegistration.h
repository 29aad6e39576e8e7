#pragma once
// The religious edition's live-event pieces: the weekend event, the event
// buttons and the special categories' classes, windows and lobby pieces.
namespace HVSEditionEvents {
void Register();
}
