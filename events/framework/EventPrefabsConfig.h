#pragma once
// The live events' shared templates, held by the event controller. Empty so
// far; the event button panel brings its template and its fields.
#include "engine/object/Component.h"

class EventPrefabsConfig : public engine::Behaviour {};
