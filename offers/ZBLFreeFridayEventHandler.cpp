/*
 * Answers whether quiz entry is free; a player exactly at the unlock level does not qualify.
 */
#include "offers/ZBLFreeFridayEventHandler.h"

#include "trivia/quiz/ZBLDataParser.h"

bool ZBLFreeFridayEventHandler::AllowFreeCost() const {
    return eventValid && !eventCompleted && ZBLDataParser::PlayerLevel() > popupUnlockLevel;
}
