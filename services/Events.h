#pragma once
// Analytics event names shared by several features.
class Events {
public:
    // A rewarded video watched from the automatic free-video offer.
    static constexpr const char* AD_SEEN_REW_VID_FTUX = "ad_seen_rewarded_video_auto";
    // A rewarded video watched from a free-video button.
    static constexpr const char* AD_SEEN_REW_VID_BUTTON = "ad_seen_rewarded_video_button";
};
