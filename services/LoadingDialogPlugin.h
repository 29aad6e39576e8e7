#pragma once
// The bridge to the native loading view shown at launch.
class LoadingDialogPlugin {
public:
    static void RemoveView();
};
