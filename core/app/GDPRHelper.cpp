#include "core/app/GDPRHelper.h"

#include "engine/prefs/PlayerPrefs.h"

// The request itself comes with the consent issue; an install that already has
// the answer never asks again.
void GDPRHelper::RequestLocation() {
    if (engine::PlayerPrefs::HasKey(kRequestKey)) return;
}

void GDPRHelper::AddRequestListener(std::function<void(bool)> listener) {
    OnRequestCompled = std::move(listener);
    if (OnRequestCompled) OnRequestCompled(false);
}
