#pragma once
// A progress record a feature keeps on the device by itself: each kind says
// where and in which form it is stored.
class EventProgression {
public:
    virtual ~EventProgression() = default;
    virtual void LoadFromJSON() {}
    virtual void SaveToJSON() {}
    virtual void Delete() {}
};
