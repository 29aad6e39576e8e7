/*
 * Gives the page its single row, a way back to the title.
 */
#include "devtools/pages/SROptions_DailyBibleVerse.h"

SROptions_DailyBibleVerse::SROptions_DailyBibleVerse() { AddBackRow("DAILY BIBLE VERSE", BackTarget::TitlePage); }
