#pragma once
// The religious edition's meta behaviour; it answers as the main quiz unless its
// issue overrides an answer.
#include "framework/behaviour/ZBLMetaGameBehavior.h"

class HVSMetaGameBehavior : public ZBLMetaGameBehavior {};
