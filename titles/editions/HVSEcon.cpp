#include "titles/editions/HVSEcon.h"

void HVSEcon::ReadFromKnobs() { ZBLEcon::ReadFromKnobs(); }
