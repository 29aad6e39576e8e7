#pragma once
// Mark of a member that is copied under `serializedName` into the dictionary the
// user sync sends (EasySaver).
#include <string>

struct HardSaved {
    std::string serializedName;
};
