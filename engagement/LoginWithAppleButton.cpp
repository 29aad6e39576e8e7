/*
 * Shows the overlay if sign-in is unavailable when UpdateState runs, which happens on each enable,
 * and passes a click to the plugin's LogIn if the plugin exists.
 */
#include "engagement/LoginWithAppleButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "services/SignInWithApplePlugin.h"

void LoginWithAppleButton::Register() { engine::TypeRegistry::Register<LoginWithAppleButton>("LoginWithAppleButton"); }

void LoginWithAppleButton::UpdateState() {
    if (overlayButton) overlayButton->SetActive(!SignInWithApplePlugin::IsSignInAvailable());
}

void LoginWithAppleButton::OnClick() {
    if (SignInWithApplePlugin* plugin = SignInWithApplePlugin::Instance()) plugin->LogIn();
}
