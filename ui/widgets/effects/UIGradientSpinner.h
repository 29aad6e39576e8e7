#pragma once
// Turns the gradient on its image in steps: after a random start wait (so
// neighbouring spinners do not move in step), `angleIncrement` degrees every
// 0.15 s, kept within -180..180. Stops while disabled; starts over on enable.
#include <functional>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Gradient;
class Image;
}

class UIGradientSpinner : public engine::Behaviour {
public:
    static constexpr float kStepSeconds = 0.15f;

    float angleIncrement = 10;
    // The start wait in seconds; null draws it between 0 and 1 from the shared
    // random source.
    std::function<float()> startWait;

    // Adds one increment to the gradient's angle and rebuilds the image.
    void StepAngle();
    // One step of the angle: `angle` + `increment`, less 360 from 180 on.
    static float NextAngle(float angle, float increment);

    engine::Gradient* gradient();
    engine::Image* image();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Spin(float wait);

    engine::Ref<engine::Gradient> gradient_;
    engine::Ref<engine::Image> image_;
    engine::RoutineHandle spin_;
};
