#include "services/ApplovinMaxPlugin.h"

#include "ui/audio/KVAudioController.h"

void ApplovinMaxPlugin::PauseAudio(bool pause) {
    if (KVAudioController* audio = KVAudioController::Instance()) audio->ToggleMute(pause);
}
