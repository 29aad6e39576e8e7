#pragma once
// What the portrait collection screens and buttons share: the player's
// profile picture, the picture configurations, the ending of every picture
// change, the event's timer text and where a screen opens the next one.
#include <memory>
#include <string>

#include "engine/text/DateTime.h"
#include "social/leagues/LeaguesTracker.h"

class ButtonPlayGame;
class MXRWindow;
namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine
namespace MXR::Social {
class AvatarConfig;
class Profile;
}  // namespace MXR::Social

namespace PortraitScreens {

constexpr const char* kAvatarChanged = "OnAvatarChanged";
constexpr const char* kTimerFormat = "{0}d {1}h {2}m {3}s";
// How often the popups' timers and the lobby button look again.
constexpr int kTimerFrames = 30;
constexpr int kLobbyButtonFrames = 20;

// The leagues profile of the player, or none before the leagues know it.
MXR::Social::Profile* MyProfile();
// The leagues UI's member pictures (cells, rows, buttons and bars).
std::shared_ptr<MXR::Social::AvatarConfig> MemberPictures();
// The profile editor's pictures (the player's own picture, the unlocked portrait).
std::shared_ptr<MXR::Social::AvatarConfig> ProfilePictures();
// The player's picture: the portrait in use, else the avatar.
std::string ProfileSprite(const std::shared_ptr<MXR::Social::AvatarConfig>& pictures);
bool PortraitInUse();

// After the profile was written: sends it, counts the change for `entryPoint`
// and tells every open portrait screen and button.
void FinishPictureChange(MXR::Social::Leagues::LeaguesTracker::PortraitChangeEntryPoints entryPoint);

// "{0}d {1}h {2}m {3}s" of a span.
std::string TimerText(const engine::TimeSpan& left);
// The localised collection name in capitals.
std::string CollectionTitle(const std::string& collection);

// A level-complete screen of the running title shows in the main queue: the
// phrase title's popup, or the main quiz's window.
bool LevelCompleteShowing();
// Opens a window of the type as a flyout or in the main queue.
MXRWindow* Open(const std::string& windowType, bool flyout);
// The window was shown by the flyout queue.
bool InFlyoutQueue(const MXRWindow& window);

// The lobby is the active scene.
bool InLobby();
// What every portrait popup does with its play button's result: short of
// coins in the lobby, the store that opened brings the collection screen back
// when it closes; the popup closes in every case.
void OnPressPlayResult(MXRWindow& popup, bool started);
// The running title's play button (with its entry cost) for a popup, at `y`
// above the bottom of `parent`.
ButtonPlayGame* PlayButton(engine::GameObject& parent, float y);

// Puts a sprite into an image, keeping the image's colour.
void ShowSprite(engine::Image* image, const std::string& sprite);

// Starts or stops `observer` hearing kAvatarChanged; `observing` records the
// state so repeated calls (enable after start, disable then destroy) are no-ops.
void ObserveAvatarChanges(engine::Component* observer, bool on, bool& observing);

}  // namespace PortraitScreens
