#pragma once
// One-time initialisation of the SDL add-on libraries this module uses.
// Internal to engine/render.
namespace engine::render::detail {

void EnsureImageCodecs();  // SDL_image PNG + JPEG
bool EnsureTtf();          // SDL_ttf; false when it cannot start

}  // namespace engine::render::detail
