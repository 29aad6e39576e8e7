/*
 * Answers each sign-in inside the call from scripted state on one shared instance, and counts the
 * attempt even without a callback.
 */
#include "platform/signin/PlatformSignIn.h"

namespace platform {

PlatformSignIn& PlatformSignIn::Current() {
    static PlatformSignIn service;
    return service;
}

void PlatformSignIn::Reset() { Current() = PlatformSignIn(); }

void PlatformSignIn::SignIn(Done done) {
    ++signInCalls_;
    if (!done) return;
    // An empty scripted id counts as failure, so success always carries an id.
    if (!Available() || fails_ || scriptedUser_.empty()) return done(false, {});
    done(true, scriptedUser_);
}

}  // namespace platform
