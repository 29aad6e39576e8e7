#pragma once
// A bundle download waiting for the one in progress.
#include <functional>
#include <string>

class AssetBundle;

struct DLCRequest {
    std::string asset;      // the bundle name
    std::string assetPath;  // the content-server folder
    int assetVersion = 0;
    std::function<void(AssetBundle*)> OnDownloadedCallback;
};
