#pragma once
// My club's chat and log in one rich-text block, with the text input, SEND,
// RETRY for messages that failed, and the CHAT/LOG switch. Names and texts of
// players show as typed; only the view's own colour and style tags are markup.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

class Notification;

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUIChatView : public engine::Behaviour {
public:
    static constexpr const char* kLastMessageSeenKey = "leagues_last_message_seen";

    engine::Ref<engine::Text> chatTextBlock;
    engine::Ref<engine::InputField> textInput;
    engine::Ref<engine::Button> chatsButton;
    engine::Ref<engine::Button> logsButton;
    engine::Ref<engine::Button> sendButton;
    engine::Ref<engine::Button> retryButton;

    engine::Color color_tag{1, 0.969f, 0.6f, 1};
    engine::Color color_text{1, 1, 1, 1};
    engine::Color color_log{1, 1, 1, 1};
    engine::Color color_unsent{1, 1, 1, 1};
    std::string hex_color_tag = "FFF799FF";
    std::string hex_color_text = "FFFFFF";
    std::string hex_color_log = "808080ff";
    std::string hex_color_unsent = "808080ff";

    bool showingChat = true;
    bool blockSendMessages = false;
    std::vector<std::string> unsentMessages;

    void SendChatMessage();
    void OnRetryMessage();
    void ToggleChatsLogs();
    void OnMessageResponse(bool success, const std::string& message);
    void OnChatTextEntered(const std::string& text);
    std::string FormatChatMessages() const;
    std::string FormatLogMessages() const;
    void SetTextBlock();

    void OnMyGuildChatUpdate(const Notification& notification);
    void OnMyGuildLogsUpdate(const Notification& notification);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool started_ = false;
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
