#pragma once
// Brings back a new player who leaves before finishing two quizzes: one
// server-configured notification with a picture and a store link, posted on
// the first plain pause (or at quit) of a run. Main trivia title and its
// premium edition only.
#include <string>

#include "core/app/Singletons.h"

class Notification;

class InstallRecapture : public MonoSingleton<InstallRecapture> {
public:
    static constexpr const char* kTemplatePath = "Managers/InstallRecapture";
    static constexpr double kDelaySeconds = 5;

    bool isFeatureEnabled = false;
    int levelThreshold = 0;
    std::string urlImage;
    std::string message;
    std::string urlStore;
    bool notifBlasted = false;

    void OnServerSync(const Notification&);
    // Reads the "installrecapture" knob; true once it was found.
    bool ReadConfiguration();
    void BlastRecaptureNotification();

    void InitMonoSingleton() override;
    static void Register();

protected:
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
