/*
 * Component constructors and hooks append tagged strings such as "init:A" to one static,
 * mutex-guarded list, so a test can read the order of the start-up as text. The probe template
 * fixes name, thread choice and failure at compile time, which gives the application root a
 * distinct type for each entry of its component list. Journal::Clear has to run on the main thread
 * before the components start, because the ":main" and ":worker" tags come from a comparison with
 * the thread it recorded. The sync and economy doubles write to the same list, so their calls can
 * be placed among the component steps.
 */
#pragma once
// Test doubles of the start-up: components that write what happens to them into
// one journal, an application root that lists them, a user sync that counts its
// requests and an economy that notes its knob reads.
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/app/WordApp.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/WordPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "framework/economy/GameEcon.h"

namespace app_test {

struct Journal {
    static inline std::mutex mutex;
    static inline std::vector<std::string> lines;
    // Written by Clear under the mutex but read by onStartApp without it, so Clear must finish
    // before any worker starts. Until the first Clear it matches no running thread, and each start
    // would be tagged ":worker".
    static inline std::thread::id mainThread;
    static void Add(std::string line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }
    static void Clear() {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
        mainThread = std::this_thread::get_id();
    }
    // Compares whole lines: after "start:A:main" was added, Has("start:A") is still false.
    static bool Has(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

class ProbeComponent : public AppComponent {
public:
    ProbeComponent(std::string gameName, std::string objectName, std::string name, bool mainThread, bool throws)
        : AppComponent(std::move(gameName), std::move(objectName)), mainThread_(mainThread), throws_(throws) {
        componentName = std::move(name);
        Journal::Add("create:" + componentName);
    }
    bool RunInMainThread() const override { return mainThread_; }
    void initializeOnMainThread() override {
        initFrame = engine::Time::frameCount();
        Journal::Add("init:" + componentName);
        // Thrown after the frame and the journal line are recorded, so a failing probe still
        // leaves "init:T" and a set initFrame behind.
        if (throws_) throw std::runtime_error("probe failure in " + componentName);
    }
    void onStartApp() override {
        // The tag names the thread that really ran the hook, whatever RunInMainThread answered; a
        // probe W started on a worker gives "start:W:worker".
        Journal::Add("start:" + componentName +
                     (std::this_thread::get_id() == Journal::mainThread ? ":main" : ":worker"));
        // Each Add takes the lock separately, so lines of other threads may stand between a
        // probe's start and end.
        Journal::Add("end:" + componentName);
    }
    void onInitialServerUpdate() override { Journal::Add("first:" + componentName); }
    void onServerUpdate() override { Journal::Add("later:" + componentName); }
    void onApplicationPause(bool paused) override {
        Journal::Add(std::string(paused ? "pause:" : "resume:") + componentName);
    }

    int initFrame = -1;

private:
    bool mainThread_;
    bool throws_;
};

template <bool Main, bool Throws, const char* Name>
class Probe : public ProbeComponent {
public:
    Probe(std::string gameName, std::string objectName)
        : ProbeComponent(std::move(gameName), std::move(objectName), Name, Main, Throws) {}
};

// Named arrays, because a string literal cannot be a template argument; being inline, they give
// the same Probe types in each source file that includes the header.
inline constexpr char kA[] = "A";
inline constexpr char kW[] = "W";
inline constexpr char kT[] = "T";
inline constexpr char kB[] = "B";
using ProbeA = Probe<true, false, kA>;
using ProbeW = Probe<false, false, kW>;
using ProbeT = Probe<true, true, kT>;
using ProbeB = Probe<true, false, kB>;

// A title root whose start-up components are the probes: two main-thread ones
// around a worker and one whose start throws.
class ProbeApp : public WordApp {
public:
    std::vector<AppComponentType> GameComponents() const override {
        return {AppComponentType::Of<ProbeA>("A"), AppComponentType::Of<ProbeW>("W"),
                AppComponentType::Of<ProbeT>("T"), AppComponentType::Of<ProbeB>("B")};
    }
};

inline constexpr const char* kProbeTemplate = "Test/ProbeApp";
inline constexpr const char* kProbeNoConfigTemplate = "Test/ProbeAppNoConfig";

inline void RegisterProbeTemplates() {
    engine::Templates::Register(kProbeTemplate, [](engine::GameObject& root) {
        ProbeApp& app = root.AddComponent<ProbeApp>();
        app.appConfigs = std::make_shared<AppConfigs>();
        app.appConfigs->appConfig->gameName = "Probe Trivia";
        app.appConfigs->appConfig->gamePathName = "Probe";
        app.appConfigs->appConfig->ProductionServerURL = "http://127.0.0.1:9";
        app.playerData = std::make_shared<WordPlayer>();
    });
    // Leaves appConfigs unassigned, which is the one difference from the template above that a
    // start without configuration needs.
    engine::Templates::Register(kProbeNoConfigTemplate, [](engine::GameObject& root) {
        ProbeApp& app = root.AddComponent<ProbeApp>();
        app.playerData = std::make_shared<WordPlayer>();
    });
}

class CountingSync : public ServerHandler {
public:
    int flushes = 0;
    // Does not call the base, so a flush is counted and journaled but sends no request.
    void RequestDataFlush(bool, bool) override {
        ++flushes;
        Journal::Add("flush");
    }
};

// A user sync kept across scene loads, found by ServerHandler::Instance.
inline CountingSync& InstallCountingSync() {
    engine::GameObject* go = engine::GameObject::Create("Sync");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<CountingSync>();
}

class RecordingEcon : public GameEcon {
public:
    void ReadFromKnobs() override { Journal::Add("knobs"); }
};

}  // namespace app_test
