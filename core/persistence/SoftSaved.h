#pragma once
// Mark of a member that is written to the plain engine preference store under
// `serializedName` (EasySaver). High-priority members are also in the lite save.
#include <string>

struct SoftSaved {
    std::string serializedName;
    bool highPrioritySave = false;
};
