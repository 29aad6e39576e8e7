#pragma once
// The special-categories handler. Only its diagnostic log is here: lines that
// other features write on test devices, and its error line.
#include <string>

class ZBLPromoCategoriesHandler {
public:
    // On test devices: appends the line, coloured (six hex digits), to `log`
    // and, while logPromoLogic is set, writes it to the engine log. Nothing on
    // other devices.
    static void LogLogic(const std::string& text, const std::string& colour = "ffffff");
    // Always an engine error line; on test devices also appended in red.
    static void LogErrorFormat(const std::string& text);
    static void LogError(const std::string& text);

    static inline bool logPromoLogic = false;
    // The in-memory diagnostic log.
    static inline std::string log;
    static void ResetStatics() {
        logPromoLogic = false;
        log.clear();
    }
};
