/*
 * Passes share, message, clipboard and browser requests on to the matching device service, and
 * escapes text for use in addresses. Nothing is cached: the platform and then its service are
 * fetched and null-checked on each call. Only OpenURL reports an outcome; the others drop the
 * request silently when a service is missing.
 */
#include "services/SharePlugin.h"

#include <cctype>

#include "platform/Platform.h"
#include "platform/system/DeviceServices.h"

namespace harbrook::plugins {

namespace {
platform::Platform* Device() { return platform::Platform::Current(); }
}  // namespace

void SharePlugin::Share(const std::string& text, const std::string& url, const std::string& subject,
                        const std::string& emailBody, const std::string& imgPath) {
    if (auto* p = Device())
        if (auto* sheet = p->Share()) sheet->ShareContent(text, url, subject, emailBody, imgPath);
}

void SharePlugin::SendEmail(const std::string& subject, const std::string& emailBody, const std::string& url,
                            const std::string& imgPath) {
    // The argument order differs from ShareContent, and since all are strings a mix-up would still
    // compile.
    if (auto* p = Device())
        if (auto* sheet = p->Share()) sheet->SendEmail(subject, emailBody, url, imgPath);
}

void SharePlugin::SendSMS(const std::string& text, const std::string& url) {
    if (auto* p = Device())
        if (auto* sheet = p->Share()) sheet->SendSms(text, url);
}

void SharePlugin::CopyToClipBoard(const std::string& text, const std::string& label) {
    if (auto* p = Device())
        if (auto* clip = p->Clip()) clip->CopyToClipboard(text, label);
}

bool SharePlugin::OpenURL(const std::string& url) {
    auto* p = Device();
    auto* browser = p ? p->Browser() : nullptr;
    return browser && browser->OpenUrl(url);
}

std::string SharePlugin::EscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a multi-byte UTF-8 character becomes several escapes: C3 A9 turns into
    // "%C3%A9". The unsigned type keeps the shift below within the 16 hex digits.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else if (ch == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: "&" is 0x26, so 2 and then 6 are appended, giving "%26".
            out += kHex[ch >> 4];
            out += kHex[ch & 15];
        }
    }
    return out;
}

void SharePlugin::SendWhatsApp(const std::string& text) {
    // A literal "+" was escaped to "%2B" above, so every "+" left is a space.
    std::string escaped = EscapeURL(text), address = "whatsapp://send?text=";
    // "1 + 1" arrives here as "1+%2B+1" and leaves as "1%20%2B%201".
    for (char ch : escaped) {
        if (ch == '+')
            address += "%20";
        else
            address += ch;
    }
    OpenURL(address);
}

}  // namespace harbrook::plugins
