#pragma once
// What a coin of a collect animation tells its owner.
class CollectAnimation {
public:
    virtual ~CollectAnimation() = default;
    virtual void OnSparkle() = 0;
    virtual void OnCoinDeposited() = 0;
};
