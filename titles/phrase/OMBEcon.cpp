#include "titles/phrase/OMBEcon.h"

// The phrase game's own keys come with its issue.
void OMBEcon::ReadFromKnobs() { GameEcon::ReadFromKnobs(); }
