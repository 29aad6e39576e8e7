#pragma once
// Shortcut tweens on transforms and UI components (namespace engine::tween).
// Each targets its component: Tweens::Kill(&component) stops it, and it stops
// by itself, untouched, once the component is destroyed. Start values are read
// when the tween starts (after its delay), unless From() was used.
//
// Punches and shakes run around the start value and end exactly on it. Their
// `vibrato` is swings per second (at least one swing; a shake at least two
// points); `elasticity` (0..1) is how far a punch swings back past the start;
// `randomness` (0..180 degrees) is how far each shake point may turn from the
// opposite of the previous one. Shakes draw from Random::Shared() when made.
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;

namespace tween {

// ---- colour and alpha ----
// The graphic's own colour (images, texts, raw images); not its renderer tint.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween ColorTo(Graphic& graphic, Color color, float duration);
Tween FillAmount(Image& image, float amount, float duration);

// ---- transforms ----
Tween Move(Transform& transform, Vector3 position, float duration);  // world position
Tween MoveX(Transform& transform, float x, float duration);
Tween MoveY(Transform& transform, float y, float duration);
Tween LocalMove(Transform& transform, Vector3 position, float duration);
Tween LocalMoveX(Transform& transform, float x, float duration);
Tween LocalMoveY(Transform& transform, float y, float duration);
Tween Scale(Transform& transform, Vector3 scale, float duration);  // local scale
Tween Scale(Transform& transform, float scale, float duration);    // all three axes
Tween ScaleX(Transform& transform, float x, float duration);
Tween ScaleY(Transform& transform, float y, float duration);
// Euler angles in degrees, the short way round unless relative.
Tween Rotate(Transform& transform, Vector3 euler, float duration);  // world rotation
Tween LocalRotate(Transform& transform, Vector3 euler, float duration);
Tween LocalRotateZ(Transform& transform, float degrees, float duration);

// ---- rect transforms ----
Tween AnchorPos(RectTransform& rect, Vector2 position, float duration);
Tween AnchorPosX(RectTransform& rect, float x, float duration);
Tween AnchorPosY(RectTransform& rect, float y, float duration);
Tween SizeDelta(RectTransform& rect, Vector2 size, float duration);

// ---- punches: out in the punch's direction, swinging back to the start ----
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);  // local position
Tween PunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1,
                     bool snapping = false);
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// ---- shakes: random points around the start, back on it at the end ----
Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);  // local position
Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(RectTransform& rect, float duration, float strength = 100, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
// Local euler angles; a single strength shakes about Z, the viewing axis.
Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// ---- jumps: to `end` in `jumps` hops of `height` (y up) ----
Tween Jump(Transform& transform, Vector3 end, float height, int jumps, float duration,
           bool snapping = false);  // world position
Tween LocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration, bool snapping = false);
Tween JumpAnchorPos(RectTransform& rect, Vector2 end, float height, int jumps, float duration,
                    bool snapping = false);

}  // namespace tween
}  // namespace engine
