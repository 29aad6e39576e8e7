#pragma once
// The experts a player owns (a scene singleton). Least form: the owned-expert
// map, none until the progression issue loads it.
#include <map>
#include <memory>
#include <string>

#include "core/app/Singletons.h"

class ZBLExpertsController : public MonoSingleton<ZBLExpertsController> {
public:
    // Expert id to its level; null until loaded.
    std::shared_ptr<std::map<std::string, int>> myExperts;
};
