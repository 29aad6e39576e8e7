/*
 * Extends the base style with a chapter background fetched by name, which GetTexture then hands to
 * raw images.
 */
#include "ui/themes/HVSHotSwapLookup.h"

#include "engine/base/Log.h"

void HVSHotSwapLookup::DoBeginLogic() {
    ZBLHotSwapLookup::DoBeginLogic();
    // The base logic runs first; an empty name requests no download.
    if (!chapterBackground.empty()) DownloadImage(chapterBackground, IntoSlot(&ZBLHotSwapLookup::gameplayBackground));
}

HBHotSwapLookup::Texture HVSHotSwapLookup::GetTexture(HotSwapSpriteType type) {
    if (type == HotSwapSpriteType::chapterBackground)
        return chapterBackground.empty() ? nullptr : GetImage(chapterBackground);
    // Only the chapter slot has a texture here.
    engine::Log::Error("HBHotSwapLookup: no texture for type: " + std::string(HotSwapSpriteTypeName(type)));
    return nullptr;
}
