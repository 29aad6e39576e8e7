#pragma once
// Small device services the game calls: the clipboard, opening an address,
// the share sheet and message composers, and the launch loading view. Each
// records what it was asked, for tests and the debug pages.
#include <string>
#include <vector>

namespace platform {

class Clipboard {
public:
    void CopyToClipboard(const std::string& text, const std::string& label) {
        text_ = text;
        label_ = label;
        ++copies_;
    }
    std::string Text() const { return text_; }
    std::string Label() const { return label_; }
    int CopyCount() const { return copies_; }

private:
    std::string text_, label_;
    int copies_ = 0;
};

// Opens addresses in the system browser. Every address is recorded; only when
// launching is switched on (the window build) are http and https addresses
// handed to `xdg-open`, as one argument, without a shell.
class UrlOpener {
public:
    // True when the address was handed to the system.
    bool OpenUrl(const std::string& url);

    void SetLaunchExternal(bool on) { launch_ = on; }
    const std::vector<std::string>& Opened() const { return opened_; }
    // The check applied before launching: http(s), no spaces or control characters.
    static bool IsLaunchable(const std::string& url);

private:
    bool launch_ = false;
    std::vector<std::string> opened_;
};

class ShareSheet {
public:
    struct Record {
        std::string kind;  // "share", "email", "sms"
        std::vector<std::string> fields;
    };
    void ShareContent(const std::string& text, const std::string& url, const std::string& subject,
                      const std::string& emailBody, const std::string& imagePath) {
        records_.push_back({"share", {text, url, subject, emailBody, imagePath}});
    }
    void SendEmail(const std::string& subject, const std::string& emailBody, const std::string& url,
                   const std::string& imagePath) {
        records_.push_back({"email", {subject, emailBody, url, imagePath}});
    }
    void SendSms(const std::string& text, const std::string& url) { records_.push_back({"sms", {text, url}}); }
    const std::vector<Record>& Records() const { return records_; }

private:
    std::vector<Record> records_;
};

// The device's vibration motor: counts how often it was asked to buzz.
class Vibrator {
public:
    void Vibrate() { ++calls_; }
    int Calls() const { return calls_; }

private:
    int calls_ = 0;
};

// The native view shown while the app starts; the game removes it once.
class LoadingDialog {
public:
    void RemoveView() {
        showing_ = false;
        ++removeCalls_;
    }
    bool Showing() const { return showing_; }
    int RemoveCalls() const { return removeCalls_; }

private:
    bool showing_ = true;
    int removeCalls_ = 0;
};

}  // namespace platform
