#include "core/RegisterCore.h"

void RegisterCore() {
}
