#pragma once
// One ranked participant of the leaderboard event (and of the leaderboard
// manager's lists): rank, name, apples, avatar id (-1: none), portrait id and
// social-network id (empty: none). The accessors are virtual so the local
// player's entry can keep its values in the preferences.
#include <string>

class LeaderboardPlayerInfo {
public:
    LeaderboardPlayerInfo() = default;
    LeaderboardPlayerInfo(std::string name, int rank, int apples)
        : rank_(rank), name_(std::move(name)), apples_(apples) {}
    virtual ~LeaderboardPlayerInfo() = default;
    LeaderboardPlayerInfo(const LeaderboardPlayerInfo&) = default;
    LeaderboardPlayerInfo& operator=(const LeaderboardPlayerInfo&) = default;

    // ---- in slot order, getter before setter ----
    virtual int getRank() const { return rank_; }
    virtual void setRank(int value) { rank_ = value; }
    virtual std::string getName() const { return name_; }
    virtual void setName(const std::string& value) { name_ = value; }
    virtual int getApples() const { return apples_; }
    virtual void setApples(int value) { apples_ = value; }
    virtual int getAvatar() const { return avatar_; }
    virtual void setAvatar(int value) { avatar_ = value; }
    virtual std::string getPortrait() const { return portrait_; }
    virtual void setPortrait(const std::string& value) { portrait_ = value; }
    virtual std::string getFbid() const { return fbid_; }
    virtual void setFbid(const std::string& value) { fbid_ = value; }

private:
    int rank_ = 0;
    std::string name_;
    int apples_ = 0;
    int avatar_ = -1;
    std::string portrait_;
    std::string fbid_;
};

// The local player: rank and apples live in the preferences ("ldbd_rk",
// default -1; "ldbd_apple_ct", default 0), the name is the player's own.
class LeaderboardEventPlayerInfo_Self : public LeaderboardPlayerInfo {
public:
    static constexpr const char* kRankKey = "ldbd_rk";
    static constexpr const char* kApplesKey = "ldbd_apple_ct";
    static constexpr const char* kRewardedKey = "lbd_rw_plyr";

    int getRank() const override;
    void setRank(int value) override;
    std::string getName() const override;
    int getApples() const override;
    void setApples(int value) override;

    // The last data moved the player to a better rank.
    bool notifyRankup = false;
    // 1-based position of the player's entry in the ranked list.
    int rankIndex = 1;
    // The ranked list holds the player's own entry (the data's "index" points
    // into it), so no row of its own is added past the list.
    bool listed = false;
    int reward = 0;
    bool rewarded() const;
    void setRewarded(bool value);

    // Marks a better (smaller) rank than the stored one, then stores it.
    void UpdateRank(int rank);
    void ClearData();
    static void DeletePlayerPref(const std::string& key);
};
