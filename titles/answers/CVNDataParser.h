#pragma once
// The guess-the-answers title's question data.
#include <string>

class CVNDataParser {
public:
    // The question language and region ("en-us", ...).
    static inline std::string desiredLocale;
};
