#pragma once
// The base of the gift reward managers: one instance per manager type, made
// on first use. The titles' managers draw and grant their own gifts; the two
// hooks here do nothing.
#include <memory>

template <class T>
class KVGiftRewardManager {
public:
    virtual ~KVGiftRewardManager() = default;

    static T* Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return instance_.get();
    }
    // Drops the instance (a fresh engine starts without one).
    static void ResetInstance() { instance_.reset(); }

    virtual void GenerateRewards() {}
    virtual void CollectRewards() {}

private:
    static inline std::unique_ptr<T> instance_;
};
