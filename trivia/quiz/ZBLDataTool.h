#pragma once
// A marker component of the quiz scene's content; it has no fields and does nothing.
#include "engine/object/Component.h"

class ZBLDataTool : public engine::Behaviour {};
