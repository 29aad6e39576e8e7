/*
 * Lets a spawner add its record while no sale handler is current, gives that record the handler's
 * own id and tracking name, and registers both spawner classes.
 */
#include "offers/progressive/ProgressiveIAPSpawner.h"

#include "engine/object/TypeRegistry.h"
#include "offers/progressive/ZBLProgressiveIAPHandler.h"

template <class T>
bool ProgressiveIAPSpawnerBase<T>::CanAddProxyEvent() {
    return ZBLProgressiveIAPHandler::Instance == nullptr;
}

template <class T>
std::string ProgressiveIAPSpawnerBase<T>::GetProxyEventID() {
    return ZBLProgressiveIAPHandler::kEventId;
}

template <class T>
std::string ProgressiveIAPSpawnerBase<T>::GetProxyEventTrackingName() {
    return ZBLProgressiveIAPHandler::kTrackingId;
}

// The member bodies above live in this source file, so each spawner class needs its instantiation
// here to link.
template class ProgressiveIAPSpawnerBase<ProgressiveIAPSpawner>;
template class ProgressiveIAPSpawnerBase<ZBLProgressiveIAPSpawner>;

void ProgressiveIAPSpawner::Register() {
    engine::TypeRegistry::Register<ProgressiveIAPSpawner>("ProgressiveIAPSpawner");
    engine::TypeRegistry::Register<ZBLProgressiveIAPSpawner>("ZBLProgressiveIAPSpawner");
}
