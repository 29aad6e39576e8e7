#pragma once
// The media components' part of the frame loop. Installed on the running engine
// the first time a media component is enabled (a new engine gets it anew). After
// every Update it advances, in this order: animators, timelines, skeletal
// tracks, particle systems, video players, then audio sources and the mixer.
//
// A component started during a frame (Play, SetAnimation, ...) first advances on
// the next frame, so something played between two frames or inside one has run
// exactly its length when the engine clock has moved by that length.
namespace engine {

class MediaSystem {
public:
    static void Install();
    static bool installed();

    // Type names for lookups by name (AddComponentByName, GetComponentByName).
    static void RegisterTypes();

    // Frames handed out so far; what "started this frame" is measured against.
    static int frame();
    // This frame's time step in full precision (scaled or unscaled).
    static double DeltaTime(bool unscaled);
    // `t` folded into [0, length): a time that reached the end within rounding
    // counts as the next cycle's start.
    static double Wrap(double t, double length);
};

}  // namespace engine
