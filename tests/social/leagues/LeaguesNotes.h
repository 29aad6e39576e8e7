#pragma once
// Hears every leagues notification, in the order they are posted.
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "social/leagues/GuildTier.h"

namespace leagues_test {

class NoteRecorder : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    void Heard(const Notification& n) { heard.push_back(n.name); }

    // A recorder observing every leagues notification name.
    static NoteRecorder& Make() {
        auto& recorder = engine::GameObject::Create("NoteRecorder")->AddComponent<NoteRecorder>();
        engine::Object::DontDestroyOnLoad(&recorder.gameObject());
        using MXR::Social::Leagues::LeaguesNotifyType;
        for (int t = 0; t <= static_cast<int>(LeaguesNotifyType::OnLoadingLeagues); ++t) {
            const char* name = MXR::Social::Leagues::LeaguesNotifyName(static_cast<LeaguesNotifyType>(t));
            NotificationCenter::RegisterHandler<NoteRecorder>(name, &NoteRecorder::Heard);
            NotificationCenter::DefaultCenter()->AddObserver(&recorder, name);
        }
        return recorder;
    }
    // What was heard since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

}  // namespace leagues_test
