#include "titles/editions/BKVEcon.h"

void BKVEcon::ReadFromKnobs() { ZBLEcon::ReadFromKnobs(); }
