#include "titles/answers/CVNEcon.h"

// The title's own keys come with its issue.
void CVNEcon::ReadFromKnobs() { GameEcon::ReadFromKnobs(); }
