/*
 * Writes the extra-life text whenever the page is enabled, and leaves it untouched in other titles
 * or when no text is wired.
 */
#include "trivia/quiz/ZBLHowToPlayPage5Description.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "trivia/quiz/ZBLEcon.h"

void ZBLHowToPlayPage5Description::OnEnable() {
    const Kavelin::GameNames game = App::Game();
    const bool trivia = game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark ||
                        game == Kavelin::GameNames::Halvesta || game == Kavelin::GameNames::Brockvale;
    if (!trivia || !text) return;
    const ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    // Without an economy the default of a fresh ZBLEcon is used. A cool-down of 30 turns {0} into
    // "every 30 minutes".
    const int coolDown = econ ? econ->extraLifeCoolDown : ZBLEcon().extraLifeCoolDown;
    text->SetText(engine::Format(Localization::Localize("zbl_how_to_play_pg5",
                                                        "Use an Extra Life if you get a question wrong. Get a free "
                                                        "Extra Life every {0} minutes."),
                                 coolDown));
}
