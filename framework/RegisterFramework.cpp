#include "framework/RegisterFramework.h"

void RegisterFramework() {
}
