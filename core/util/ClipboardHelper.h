#pragma once
// The system clipboard (the platform's clipboard service). Without one, reads
// give "" and writes are dropped.
#include <string>

class ClipboardHelper {
public:
    static std::string clipBoard();
    static void SetClipBoard(const std::string& text);
};
