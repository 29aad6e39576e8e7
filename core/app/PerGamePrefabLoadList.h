#pragma once
// A per-title list of templates kept with a scene as a record; nothing reads it
// at run time.
#include <string>
#include <vector>

#include "engine/object/Component.h"

class PerGamePrefabLoadList : public engine::Behaviour {
public:
    std::string description;
    std::string prefabPrefix;
    std::string subPath = "ui";
    std::vector<engine::Ref<engine::GameObject>> prefabList;
};
