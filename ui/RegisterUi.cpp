#include "ui/RegisterUi.h"

void RegisterUi() {
}
