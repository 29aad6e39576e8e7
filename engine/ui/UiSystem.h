#pragma once
// The UI's part of the frame loop, and its drawing.
//
// Installed on the running engine the first time a UI component is enabled (or
// by Install). Each frame it advances cross-fades (Tweens stage), fits root
// canvases to the screen and runs pending layout (Layout stage), then builds one
// draw list of every enabled canvas in draw order and hands it to the renderer
// (Render stage). Without a renderer nothing is drawn, but draw order (Graphic::
// depth, the lists below) is still kept for raycasts, and walked again only
// when the object tree or a canvas or camera sorting key changed.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

namespace render {
class DrawList;
class Renderer;
}  // namespace render

class Canvas;
class Graphic;

class UiSystem {
public:
    // Adds the stage hooks to the running engine once (a new engine gets them anew).
    static void Install();
    static bool installed();

    // Not owned; null turns drawing off. The frame is Screen::width() x height().
    static void SetRenderer(render::Renderer* renderer);
    static render::Renderer* renderer();
    // Cleared to this where no camera clears (no cameras, overlay-only scenes).
    static void SetClearColor(Color c);
    static Color clearColor();

    // Layout, then the draw list of the current tree (what the Render stage submits).
    static void BuildDrawList(render::DrawList& out);
    // Fits canvases, runs pending layout and updates the draw order, without drawing.
    static void UpdateLayoutAndOrder();
    // The frame's UI update as the Layout and Render stages run it.
    static void RenderFrame();

    // From the last frame (or UpdateLayoutAndOrder): canvases in draw order
    // (back to front) and every graphic they drew, back to front. Graphics that
    // are transparent are listed (they still take raycasts); graphics under a
    // disabled canvas or inactive objects are not.
    static const std::vector<Canvas*>& canvasesInDrawOrder();
    static const std::vector<Graphic*>& graphicsInDrawOrder();
    // How many times the canvases were walked for their order (tests): without
    // a renderer only a change of the tree or of a sorting key walks them again.
    static long orderWalkCount();

    // Writes the renderer's last frame as PNG; false (and a log line) when
    // there is no renderer or the write fails.
    static bool SaveScreenshot(const std::string& path);

    // Names of the UI component types for lookups by type name.
    static void RegisterTypes();
    // Sprite names that are not generated or added resolve to packaged pictures
    // of the running engine's content (e.g. "UI/Lobby/icon_store").
    static void UsePackagedPictures();

    // Drops the renderer and draw state (tests, engine teardown).
    static void Reset();
};

}  // namespace engine
