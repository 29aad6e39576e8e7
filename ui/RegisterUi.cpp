#include "ui/RegisterUi.h"

#include "engine/object/TypeRegistry.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"
#include "ui/windows/MXRWindowSetting.h"

void RegisterUi() {
    engine::TypeRegistry::Register<MXRWindow>("MXRWindow");
    engine::TypeRegistry::Register<MXRWindowSetting>("MXRWindowSetting");
    engine::TypeRegistry::Register<KVAudioController>("KVAudioController");
    engine::TypeRegistry::Register<KVSoundController>("KVSoundController");
    KVMessagePopup::Register();
}
