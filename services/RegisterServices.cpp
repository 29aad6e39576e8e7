#include "services/RegisterServices.h"

void RegisterServices() {
}
