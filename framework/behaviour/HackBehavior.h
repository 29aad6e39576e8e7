#pragma once
// The hooks the debug tools call for the running title.
class HackBehavior {
public:
    virtual ~HackBehavior() = default;
};
