#pragma once
// The low-balance coin gift: after a level, a player short of coins may be
// offered a coin gift. No scene makes one yet, so Instance() is null and the
// level-complete windows skip it.
class LowBalanceCoinGiftHandler {
public:
    static LowBalanceCoinGiftHandler* Instance() { return instance_; }

    // Opens the low-balance gift popup when the gift is on, in its time window
    // and the balance is under its threshold; nothing yet.
    void OnLevelComplete() {}

private:
    static inline LowBalanceCoinGiftHandler* instance_ = nullptr;
};
