/*
 * Starts the SDL image and font libraries on first use and remembers the outcome, so later calls
 * cost little.
 */
#include "engine/render/SdlSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace engine::render::detail {

void EnsureImageCodecs() {
    // Pictures are also decoded on the HTTP worker thread.
    static std::once_flag once;
    std::call_once(once, [] {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns a mask of loaded codecs; both wanted bits must be set.
        if ((IMG_Init(want) & want) != want)
            Log::Warning(std::string("Image codecs partly unavailable: ") + IMG_GetError());
    });
}

bool EnsureTtf() {
    // A failure is remembered too, so it is logged once and not retried.
    static int state = 0;  // 0 untried, 1 ok, -1 failed
    if (state == 0) {
        state = TTF_Init() == 0 ? 1 : -1;
        if (state < 0) Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
    }
    return state > 0;
}

}  // namespace engine::render::detail
