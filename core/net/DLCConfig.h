#pragma once
// The title's downloadable content: which bundles it uses, at which version,
// and where the content server keeps them.
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"

class DLCConfig {
public:
    int version = 0;
    std::vector<std::string> packing_tags;
    std::vector<std::string> folders;
    // The content server's base address; empty: the game server's address + "/content".
    std::string contentServerURL;

    void Read(const engine::Json& json);
};
