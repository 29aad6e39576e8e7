#include "titles/RegisterTitles.h"

void RegisterTitles() {
}
