/*
 * Shows the player's club chat or club log as one rich-text block and sends typed messages. Start
 * wires the buttons, the input and two notifications; a notification, a toggle or a send then
 * leads to SetTextBlock, which rebuilds the whole text from the club's stored lines. Sent texts
 * wait in unsentMessages until OnMessageResponse reports success, and are drawn after the club's
 * own lines meanwhile. A failure of the newest one sets blockSendMessages, which holds SEND back
 * until the next chat update clears it.
 */
#include "social/leagues/LeaguesUIChatView.h"

#include <algorithm>

#include "core/app/NotificationCenter.h"
#include "core/util/MetricSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "social/leagues/Guild.h"
#include "social/leagues/GuildTier.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/Profile.h"

namespace MXR::Social::Leagues {

namespace {

// Null while there is no LeaguesManager, so callers test the result before they use it.
LeaguesDataController* Data() { return LeaguesManager::Instance() ? LeaguesManager::DAO() : nullptr; }

// Text made up only of spaces, tabs and line breaks comes back empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

using engine::rich_text::Literal;

// What "<.*>" leaves: on each line, everything from the first "<" to the last
// ">" after it goes (greedy, as the sender's tag strip has always been).
std::string WithoutTags(const std::string& text) {
    // For example "a <b>x</b> c" becomes "a  c": the x between the tags goes too. A line such as
    // "1 > 0 < 2" stays whole, because its last ">" comes before its first "<".
    std::string out;
    size_t start = 0;
    // The test is <= so that text ending in a line break gets one more pass over its empty last
    // line; start then moves past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (const size_t open = line.find('<'); open != std::string::npos)
            if (const size_t close = line.rfind('>'); close != std::string::npos && close > open)
                line.erase(open, close - open + 1);
        out += line;
        // Puts back the break that find() split on; the last line had none, so the number of lines
        // is unchanged.
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

// Start and OnDestroy both walk this list, which keeps adding and removing in step. A type added
// here also needs its handler in Register.
constexpr LeaguesNotifyType kObserved[] = {LeaguesNotifyType::OnMyGuildChatUpdate,
                                           LeaguesNotifyType::OnMyGuildLogsUpdate};

}  // namespace

void LeaguesUIChatView::Start() {
    started_ = true;
    // The Format calls put these texts into color tags, so they must be ready before the first
    // SetTextBlock at the end of Start. They replace the defaults of the hex fields.
    hex_color_tag = MetricSystem::ColorToHex(color_tag);
    hex_color_text = MetricSystem::ColorToHex(color_text);
    hex_color_log = MetricSystem::ColorToHex(color_log);
    hex_color_unsent = MetricSystem::ColorToHex(color_unsent);
    // observing_ is set only once the observers are really added, and OnDestroy relies on it to
    // know whether there is anything to remove.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter(); center && !observing_) {
        for (LeaguesNotifyType type : kObserved) center->AddObserver(this, LeaguesNotifyName(type));
        observing_ = true;
    }
    engine::Ref<LeaguesUIChatView> self(this);
    // Both buttons run the same toggle, since only the one for the current view is active at a
    // time.
    for (auto* toggle : {chatsButton.get(), logsButton.get()})
        if (toggle)
            toggle->onClick().AddListener([self] {
                if (self) self->ToggleChatsLogs();
            });
    if (textInput)
        textInput->onValueChanged().AddListener([self](const std::string& text) {
            if (self) self->OnChatTextEntered(text);
        });
    if (sendButton)
        sendButton->onClick().AddListener([self] {
            if (self) self->SendChatMessage();
        });
    if (retryButton) {
        retryButton->onClick().AddListener([self] {
            if (self) self->OnRetryMessage();
        });
        // There is nothing to retry until a send fails; OnMessageResponse enables the button.
        retryButton->SetInteractable(false);
    }
    if (chatsButton) chatsButton->gameObject().SetActive(showingChat);
    if (logsButton) logsButton->gameObject().SetActive(!showingChat);
    // Gives SEND its first state from whatever the input already holds, as no change event has
    // come yet.
    OnChatTextEntered(textInput ? textInput->text() : std::string());
    SetTextBlock();
}

void LeaguesUIChatView::OnEnable() {
    // Asks for the chat each time the view is shown. The block below is drawn from the lines held
    // at that moment, and OnMyGuildChatUpdate redraws it later.
    if (LeaguesDataController* data = Data()) data->GetGuildChat();
    // The colours' texts are made at start; before it the block waits.
    if (started_) SetTextBlock();
}

void LeaguesUIChatView::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (LeaguesNotifyType type : kObserved) center->RemoveObserver(this, LeaguesNotifyName(type));
    observing_ = false;
}

// Without a club the result is empty, and unsent messages are left out as well.
std::string LeaguesUIChatView::FormatChatMessages() const {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!mine) return {};
    std::string out;
    for (const std::string& line : mine->chat) {
        // The bar is tested before the colon, so a notice that contains a colon is not taken for a
        // sender and a text. Only the part after the bar is shown.
        if (const auto bar = line.find('|'); bar != std::string::npos) {
            out += engine::Format("<color=#{0}><i><b>{1}</b></i></color>", hex_color_log,
                                  Literal(Trimmed(line.substr(bar + 1))));
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            // Splits at the first colon only: "Ann: at 10:30" gives the sender "Ann" and the text
            // " at 10:30", whose own leading space separates the two.
            out += engine::Format("<color=#{0}>{1}:</color><color=#{2}>{3}</color>", hex_color_tag,
                                  Literal(line.substr(0, colon)), hex_color_text, Literal(line.substr(colon + 1)));
        } else {
            // Neither a notice nor a sender: the whole line as text.
            out += engine::Format("<color=#{0}>{1}</color>", hex_color_text, Literal(line));
        }
        out += "\n\n";
    }
    // Unsent texts hold no sender, so the player's own name is put before them, or an empty one
    // while the profile is not there.
    const std::string me = data->HasMyProfile() ? data->MyProfile().Name : std::string();
    for (const std::string& text : unsentMessages)
        out += engine::Format("<color=#{0}>{1}: </color><color=#{2}>{3}</color>", hex_color_tag, Literal(me),
                              hex_color_unsent, Literal(text)) +
               "\n\n";
    return out;
}

// Unlike in the chat, both sides of the bar are shown and the bar itself is dropped: "Ann|joined"
// gives "Ann" in the tag colour and "joined" in the text colour.
std::string LeaguesUIChatView::FormatLogMessages() const {
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    if (!mine) return {};
    std::string out;
    for (const std::string& line : mine->log) {
        if (const auto bar = line.find('|'); bar != std::string::npos)
            out += engine::Format("<color=#{0}>{1}</color><color=#{2}>{3}</color>", hex_color_tag,
                                  Literal(line.substr(0, bar)), hex_color_text, Literal(line.substr(bar + 1)));
        else
            out += engine::Format("<color=#{0}>{1}</color>", hex_color_tag, Literal(line));
        out += "\n";
    }
    return out;
}

void LeaguesUIChatView::SetTextBlock() {
    if (chatTextBlock) chatTextBlock->SetText(showingChat ? FormatChatMessages() : FormatLogMessages());
    LeaguesDataController* data = Data();
    Guild* mine = data ? data->MyGuild() : nullptr;
    // Remembers the newest chat line across sessions; an empty chat leaves the stored value as it
    // was.
    if (mine && !mine->chat.empty()) engine::PlayerPrefs::SetString(kLastMessageSeenKey, mine->chat.back());
}

void LeaguesUIChatView::OnChatTextEntered(const std::string& text) {
    if (!sendButton) return;
    // The block counts only while something is unsent: once the list is empty, SEND again depends
    // just on whether there is text.
    if (blockSendMessages && !unsentMessages.empty())
        sendButton->SetInteractable(false);
    else
        sendButton->SetInteractable(!text.empty());
}

void LeaguesUIChatView::SendChatMessage() {
    if (!textInput) return;
    const std::string text = WithoutTags(textInput->text());
    // Writes the stripped text back, so input that was nothing but tags visibly empties before the
    // return below. Without a data controller the text also stays in the input.
    textInput->SetText(text);
    if (text.empty()) return;
    LeaguesDataController* data = Data();
    if (!data) return;
    engine::Ref<LeaguesUIChatView> self(this);
    data->SendChatMessage(text, [self](bool success, const std::string& message) {
        if (self) self->OnMessageResponse(success, message);
    });
    unsentMessages.push_back(text);
    textInput->SetText("");
    SetTextBlock();
}

void LeaguesUIChatView::OnMessageResponse(bool success, const std::string& message) {
    if (success) {
        // Messages are matched by their text, so of two equal ones waiting, a success removes the
        // earlier entry and leaves the other.
        if (auto it = std::find(unsentMessages.begin(), unsentMessages.end(), message); it != unsentMessages.end())
            unsentMessages.erase(it);
        return;
    }
    // Only the last message's failure blocks; an earlier one changes nothing.
    if (unsentMessages.empty() || unsentMessages.back() != message) return;
    if (retryButton) retryButton->SetInteractable(true);
    blockSendMessages = true;
    SetTextBlock();
}

void LeaguesUIChatView::OnRetryMessage() {
    // Disabled at once so that a second press cannot send the same messages again while these are
    // under way; a failure of the last one enables it again.
    if (retryButton) retryButton->SetInteractable(false);
    LeaguesDataController* data = Data();
    if (!data) return;
    engine::Ref<LeaguesUIChatView> self(this);
    // Works on a copy, because a response that arrives during the loop would erase from
    // unsentMessages while it is being walked. The texts are not added again: they are still in
    // the list.
    const std::vector<std::string> again = unsentMessages;
    for (const std::string& text : again)
        data->SendChatMessage(text, [self](bool success, const std::string& message) {
            if (self) self->OnMessageResponse(success, message);
        });
}

void LeaguesUIChatView::ToggleChatsLogs() {
    showingChat = !showingChat;
    if (chatsButton) chatsButton->gameObject().SetActive(showingChat);
    if (logsButton) logsButton->gameObject().SetActive(!showingChat);
    SetTextBlock();
}

void LeaguesUIChatView::OnMyGuildChatUpdate(const Notification&) {
    if (retryButton) retryButton->SetInteractable(false);
    // Must be cleared before OnChatTextEntered below, which reads it; otherwise SEND would stay
    // disabled while unsent messages remain.
    blockSendMessages = false;
    SetTextBlock();
    OnChatTextEntered(textInput ? textInput->text() : std::string());
}

void LeaguesUIChatView::OnMyGuildLogsUpdate(const Notification&) { SetTextBlock(); }

// Ties each notification name to its member function for the whole class; Start then adds the
// single view as an observer of the same names.
void LeaguesUIChatView::Register() {
    using V = LeaguesUIChatView;
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildChatUpdate),
                                           &V::OnMyGuildChatUpdate);
    NotificationCenter::RegisterHandler<V>(LeaguesNotifyName(LeaguesNotifyType::OnMyGuildLogsUpdate),
                                           &V::OnMyGuildLogsUpdate);
}

}  // namespace MXR::Social::Leagues
