#pragma once
// The theme handler: the chosen visual theme of titles that enable themes.
// App adds it to its own object at start.
#include "engine/object/Component.h"

class ThemesHandler : public engine::Behaviour {};
