#pragma once
// The main trivia title's pieces of the game scene: the question bank with the
// trivia save, the question screen on its canvas, the hint reminder and the
// quiz controller, which starts the quiz the scene was entered for.

namespace ZBLGameScene {

// Registers them below the title's resources folder, where the game scene finds them.
void Register();

}  // namespace ZBLGameScene
