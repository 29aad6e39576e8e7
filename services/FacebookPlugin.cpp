#include "services/FacebookPlugin.h"

// The social SDK stand-in and the token upload come with the plugins subsystem;
// until then the SDK has no session, so nothing is asked or sent.
void FacebookPlugin::init(const std::string& objectName, const std::string& gameName) {
    if (initialized_) return;
    objectName_ = objectName;
    gameName_ = gameName;
    initialized_ = true;
}

void FacebookPlugin::requestAppUserId() {}

void FacebookPlugin::SendAccessToken() {}

void FacebookPlugin::ResetStatics() {
    initialized_ = false;
    objectName_.clear();
    gameName_.clear();
}
