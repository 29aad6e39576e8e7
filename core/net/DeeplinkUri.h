#pragma once
// A deep-link address: the standard parse when the text is one, else (or when
// asked) a plain split at "://", "/" and "?".
#include <string>
#include <vector>

// `text` cut at every `sep`; empty pieces are kept.
std::vector<std::string> SplitLinkText(const std::string& text, char sep);

class DeeplinkUri {
public:
    // customOnly: skip the standard parse. `Valid` is false when neither works.
    explicit DeeplinkUri(const std::string& text, bool customOnly = false);

    bool Valid() const { return valid_; }
    const std::string& Scheme() const { return scheme; }
    const std::string& Host() const { return host; }
    // With its leading "?"; empty when none.
    const std::string& Query() const { return query; }
    const std::string& AbsolutePath() const { return absolutePath; }

    // The standard parse succeeded.
    bool normalUri = false;
    std::string scheme, host, query, absolutePath;

private:
    bool ParseStandard(const std::string& text);
    bool ParseCustom(const std::string& text);
    bool valid_ = false;
};
