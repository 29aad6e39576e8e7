#pragma once
// The bridge to the device's share sheet, message composers, clipboard and
// browser. Each call looks the device object up anew and does nothing when it
// is missing.
#include <string>

namespace harbrook::plugins {

class SharePlugin {
public:
    static void Share(const std::string& text, const std::string& url, const std::string& subject,
                      const std::string& emailBody, const std::string& imgPath);
    static void SendEmail(const std::string& subject, const std::string& emailBody, const std::string& url,
                          const std::string& imgPath);
    static void SendSMS(const std::string& text, const std::string& url);
    static void CopyToClipBoard(const std::string& text, const std::string& label);
    // Opens the address in the device browser; false when none took it.
    static bool OpenURL(const std::string& url);
    // Opens the messenger's send address with the text escaped, spaces as "%20".
    static void SendWhatsApp(const std::string& text);
    // Form escaping: unreserved characters stay, a space becomes "+", the rest "%XX".
    static std::string EscapeURL(const std::string& text);
};

}  // namespace harbrook::plugins
