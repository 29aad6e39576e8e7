#pragma once
// The store window as the shared buttons open it. Its content comes with the store.
#include "ui/windows/MXRWindow.h"

class KVStoreProxy : public MXRWindow {};
