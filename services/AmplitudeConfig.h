#pragma once
// The product analytics' scene component. It carries no settings: its
// creation, start and focus steps do nothing. Registered by type name for the
// scenes that carry it.
#include "engine/object/Component.h"

class AmplitudeConfig : public engine::Behaviour {};
