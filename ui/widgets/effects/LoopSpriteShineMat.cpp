/*
 * Each frame adds the frame time to a running progress value, wraps it and writes it to the
 * image's material.
 */
#include "ui/widgets/effects/LoopSpriteShineMat.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/media/Material.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"

float LoopSpriteShineMat::Advance(float progress, float deltaTime) {
    const float v = progress + deltaTime;
    // Subtracting the floor keeps what runs past 1, so 0.95 + 0.1 goes on at 0.05.
    return engine::Mathf::Clamp01(v - std::floor(v));
}

void LoopSpriteShineMat::Update() {
    f = Advance(f, engine::Time::deltaTime());
    // The material the image draws with, shared or its own.
    if (img) img->sharedMaterial()->SetFloat(kProgressProperty, f);
}
