#pragma once
// Registers the templates of the windows that the automatic popups and the
// title rules open while their features are not built: each is the shared
// placeholder layout with the feature's own window class where it has one.
void RegisterPopupWindowTemplates();
