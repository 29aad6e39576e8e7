#pragma once
// One club as the leagues server sends it. Least form: its server id; the
// leagues issue gives it the rest of its fields.
#include <string>

namespace MXR::Social::Leagues {

class Guild {
public:
    int ServerId = 0;
    std::string Name;
};

}  // namespace MXR::Social::Leagues
