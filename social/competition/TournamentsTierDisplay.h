#pragma once
// A tier's name in the single-tier layout: in the tier's colour, or in the
// decorated text for "Master".
#include "engine/object/Component.h"

namespace engine {
class Text;
}

class TournamentsTierDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tierText;
    engine::Ref<engine::Text> masterTierText;

    void RefreshDisplay(int tierIndex);
};
