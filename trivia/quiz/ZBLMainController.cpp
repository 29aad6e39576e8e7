#include "trivia/quiz/ZBLMainController.h"

ZBLMainControllerEntry ZBLMainController::entryType = ZBLMainControllerEntry::normal;
