/*
 * Builds a crossword one word at a time. AddWord matches a word's letters against the open
 * crosspoints, keeps the placements CanPlaceWord accepts and gives a random one to PlaceWord. That
 * writes the letters, widens the window, closes cells that can no longer be used and opens new
 * crosspoints for the next word. Trim comes after the last word and turns array positions into
 * window positions.
 */
#include "titles/phrase/crossword/Crossword.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/util/RandomSet.h"

namespace CrosswordCreator::Crossword {

// Constructing or resetting any board empties this list, including for a board still being filled.
std::vector<Crossword::Crosspoint> Crossword::Crosspoint::All;

void Crossword::Crosspoint::Add(int x, int y, char l, int dir) { All.push_back(Crosspoint{x, y, l, dir}); }

const Crossword::Crosspoint& Crossword::Crosspoint::Get(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("Crosspoint.Get: index " + std::to_string(index));
    return All[static_cast<size_t>(index)];
}

// The pointer leads into All, so a later Add, Remove or Clear can leave it dangling; use it at
// once.
const Crossword::Crosspoint* Crossword::Crosspoint::GetAt(int x, int y) {
    auto found = std::find_if(All.begin(), All.end(), [x, y](const Crosspoint& c) { return c.x == x && c.y == y; });
    return found == All.end() ? nullptr : &*found;
}

void Crossword::Crosspoint::Remove(int x, int y) {
    auto found = std::find_if(All.begin(), All.end(), [x, y](const Crosspoint& c) { return c.x == x && c.y == y; });
    if (found != All.end()) All.erase(found);
}

void Crossword::Crosspoint::Clear() { All.clear(); }

int Crossword::Crosspoint::Count() { return static_cast<int>(All.size()); }

// The padding leaves room to grow both ways from the middle. For a largest width of 10 the array
// has 27 columns and starts at 13; valid columns run from 4 to 22, with 4 spare on each side.
Crossword::Crossword(int maxWidth, int maxHeight)
    : wMax(maxWidth), hMax(maxHeight), wDataMax(2 * maxWidth + 7), hDataMax(2 * maxHeight + 7) {
    if (maxWidth < 1 || maxHeight < 1) throw std::invalid_argument("Crossword: the largest width and height must be at least 1");
    board.assign(static_cast<size_t>(wDataMax), std::vector<char>(static_cast<size_t>(hDataMax), EMPTY));
    isAvail.assign(static_cast<size_t>(wDataMax), std::vector<bool>(static_cast<size_t>(hDataMax), true));
    Reset();
}

// Starts again with a window of one empty cell in the middle of the array.
void Crossword::Reset() {
    xOffset = wDataMax / 2;
    yOffset = hDataMax / 2;
    xWindow = 1;
    yWindow = 1;
    for (auto& column : board) std::fill(column.begin(), column.end(), EMPTY);
    for (auto& column : isAvail) std::fill(column.begin(), column.end(), true);
    WordTuples.clear();
    Crosspoint::Clear();
}

char Crossword::LetterAt(int x, int y) const {
    return InArray(x, y) ? board[static_cast<size_t>(x)][static_cast<size_t>(y)] : EMPTY;
}

bool Crossword::AvailableAt(int x, int y) const {
    return InArray(x, y) && isAvail[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// A cell is valid if the window, stretched to that cell alone, stays within the largest size. With
// wMax 10 and a window over columns 13 to 16, x may run from 7 to 22: 7 to 16 and 13 to 22 are
// both 10 wide.
bool Crossword::IsValidPosition(int x, int y) const {
    return xOffset + xWindow - wMax <= x && x < xOffset + wMax && yOffset + yWindow - hMax <= y &&
           y < yOffset + hMax && AvailableAt(x, y);
}

// (x, y) is the cell that letter number letterindex lands on. "CAT" going down through (13, 13) at
// index 1 starts at (13, 12), and the cells before and after it are (13, 11) and (13, 15).
bool Crossword::CanPlaceWord(const std::string& word, int x, int y, int dir, int letterindex) const {
    const int h = HORIZGAIN[dir];
    const int v = VERTGAIN[dir];
    const int startX = x - letterindex * h;
    const int startY = y - letterindex * v;
    int cx = startX;
    int cy = startY;
    for (char letter : word) {
        if (!IsValidPosition(cx, cy)) return false;
        const char held = LetterAt(cx, cy);
        // A cell already holding the same letter is a crossing. It skips the side test below, as
        // the crossed word naturally fills its sides.
        if (held != EMPTY && held != letter) return false;
        // A new letter may not touch a parallel word on either side.
        if (held == EMPTY && (LetterAt(cx - v, cy - h) != EMPTY || LetterAt(cx + v, cy + h) != EMPTY)) return false;
        cx += h;
        cy += v;
    }
    // The word must not run on from another letter at either end. The cell after it must also be a
    // valid position, while the cell before it need only be empty.
    if (LetterAt(startX - h, startY - v) != EMPTY) return false;
    return IsValidPosition(cx, cy) && LetterAt(cx, cy) == EMPTY;
}

bool Crossword::AddWord(const std::string& word) {
    if (word.empty()) return false;
    // The first word has nothing to cross, so it skips CanPlaceWord and takes a random direction.
    if (WordTuples.empty()) {
        PlaceWord(WordTuple{word, xOffset, yOffset, RandomSet::singleInRange(0, 1)});
        return true;
    }
    std::vector<WordTuple> candidates;
    for (int k = 0; k < Crosspoint::Count(); ++k) {
        const Crosspoint cp = Crosspoint::Get(k);
        const int h = HORIZGAIN[cp.dir];
        const int v = VERTGAIN[cp.dir];
        // A repeated letter is tried at each of its places: "LEVEL" meets an L at index 0 and at
        // index 4. A placement running through several matching crosspoints is listed once for
        // each.
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            if (word[static_cast<size_t>(i)] != cp.l || !CanPlaceWord(word, cp.x, cp.y, cp.dir, i)) continue;
            candidates.push_back(WordTuple{word, cp.x - i * h, cp.y - i * v, cp.dir});
        }
    }
    if (candidates.empty()) return false;
    PlaceWord(candidates[static_cast<size_t>(RandomSet::singleInRange(0, static_cast<int>(candidates.size()) - 1))]);
    return true;
}

// Checks just that both ends lie on the array, and throws before anything is written. The crossing
// rules are CanPlaceWord's, so call that first.
void Crossword::PlaceWord(const WordTuple& wt) {
    const int h = HORIZGAIN[wt.dir];
    const int v = VERTGAIN[wt.dir];
    const int n = static_cast<int>(wt.word.size());
    const int endX = wt.x + (n - 1) * h;
    const int endY = wt.y + (n - 1) * v;
    if (!InArray(wt.x, wt.y) || !InArray(endX, endY)) throw std::out_of_range("Crossword.PlaceWord: " + wt.word + " leaves the board");

    // Crossings are gathered before any cell is closed, because MarkUnavailable removes the
    // crosspoints that identify them.
    std::vector<std::pair<int, int>> crossings;
    for (int i = 0; i < n; ++i) {
        const int x = wt.x + i * h;
        const int y = wt.y + i * v;
        board[static_cast<size_t>(x)][static_cast<size_t>(y)] = wt.word[static_cast<size_t>(i)];
        if (Crosspoint::GetAt(x, y)) crossings.emplace_back(x, y);
    }
    // The word is straight, so widening the window to its two ends covers every letter.
    ExtendWindow(wt.x, wt.y);
    ExtendWindow(endX, endY);
    // Closing the cells just before and after the word keeps later words from joining on to its
    // ends.
    MarkUnavailable(wt.x - h, wt.y - v);
    MarkUnavailable(endX + h, endY + v);

    for (auto [x, y] : crossings) {
        MarkUnavailable(x, y);
        // The corners go first: the sandwich tests that follow read the availability of these same
        // diagonal cells.
        for (int dx : {-1, 1})
            for (int dy : {-1, 1})
                if (IsLettercorner(x + dx, y + dy)) MarkUnavailable(x + dx, y + dy);
        // Cells above and below are tested across, left and right down.
        for (int dy : {-1, 1})
            if (IsSandwiched(x, y + dy, 0)) MarkUnavailable(x, y + dy);
        for (int dx : {-1, 1})
            if (IsSandwiched(x + dx, y, 1)) MarkUnavailable(x + dx, y);
    }

    // Done after the closing, so that crossings get no new crosspoint. An across word (0) offers
    // down crossings (1), and the other way round.
    for (int i = 0; i < n; ++i) {
        const int x = wt.x + i * h;
        const int y = wt.y + i * v;
        if (AvailableAt(x, y)) Crosspoint::Add(x, y, wt.word[static_cast<size_t>(i)], 1 - wt.dir);
    }
    // Keyed by the word's text: placing the same word again replaces its entry, while the earlier
    // letters stay on the board.
    WordTuples[wt.word] = wt;
}

// Closing a cell also drops its crosspoint, so AddWord stops offering it. Cells off the array are
// accepted, as a word at the edge has such a neighbour.
void Crossword::MarkUnavailable(int x, int y) {
    if (InArray(x, y)) isAvail[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
    Crosspoint::Remove(x, y);
}

// True when two letters touch the cell at a right angle, such as above and right; letters facing
// each other, above and below, are not enough.
bool Crossword::IsLettercorner(int x, int y) const {
    const bool above = LetterAt(x, y - 1) != EMPTY;
    const bool below = LetterAt(x, y + 1) != EMPTY;
    const bool left = LetterAt(x - 1, y) != EMPTY;
    const bool right = LetterAt(x + 1, y) != EMPTY;
    return (above && right) || (right && below) || (below && left) || (left && above);
}

// Looks at availability, not letters. Cells outside the array read as unavailable, so the edge
// counts as a closed side.
bool Crossword::IsSandwiched(int x, int y, int dir) const {
    const int h = HORIZGAIN[dir];
    const int v = VERTGAIN[dir];
    return !AvailableAt(x - h, y - v) && !AvailableAt(x + h, y + v);
}

void Crossword::ExtendWindow(int x, int y) {
    if (x < xOffset) {
        // The size grows before the offset moves, since it needs the old offset. From offset 13
        // and width 4, x = 11 gives width 6 and offset 11, and the right edge stays at 16.
        xWindow += xOffset - x;
        xOffset = x;
    } else if (x >= xOffset + xWindow) {
        xWindow = x - xOffset + 1;
    }
    if (y < yOffset) {
        yWindow += yOffset - y;
        yOffset = y;
    } else if (y >= yOffset + yWindow) {
        yWindow = y - yOffset + 1;
    }
}

// True does not promise that a given word fits; AddWord can still return false.
bool Crossword::HasAvailableCrosspoints() const { return WordTuples.empty() || Crosspoint::Count() > 0; }

void Crossword::Trim() {
    // Only the word list moves to window positions; the letters stay where they are and are read
    // through the offset. A second call would subtract the offset again, so run this once, when no
    // more words will be added.
    for (auto& [word, wt] : WordTuples) {
        wt.x -= xOffset;
        wt.y -= yOffset;
    }
    if (xWindow < yWindow) {
        std::swap(xWindow, yWindow);
        for (auto& [word, wt] : WordTuples) {
            std::swap(wt.x, wt.y);
            wt.dir = 1 - wt.dir;
        }
        Transpose();
    }
}

// Turns the arrays (and the crosspoints in them) with the words, so the board
// reads match the word list after a swap.
void Crossword::Transpose() {
    // The turned arrays have width and height exchanged, so they are built anew rather than
    // swapped in place.
    std::vector<std::vector<char>> letters(static_cast<size_t>(hDataMax), std::vector<char>(static_cast<size_t>(wDataMax)));
    std::vector<std::vector<bool>> avail(static_cast<size_t>(hDataMax), std::vector<bool>(static_cast<size_t>(wDataMax)));
    for (size_t x = 0; x < static_cast<size_t>(wDataMax); ++x)
        for (size_t y = 0; y < static_cast<size_t>(hDataMax); ++y) {
            letters[y][x] = board[x][y];
            avail[y][x] = isAvail[x][y];
        }
    board = std::move(letters);
    isAvail = std::move(avail);
    // The sizes change after the copy loops, which still need the old ones. The window's own sides
    // have already been swapped by Trim.
    std::swap(wDataMax, hDataMax);
    std::swap(xOffset, yOffset);
    for (auto& cp : Crosspoint::All) {
        std::swap(cp.x, cp.y);
        cp.dir = 1 - cp.dir;
    }
}

char Crossword::operator()(int i, int j) const { return LetterAt(i + xOffset, j + yOffset); }

// Changes the letter alone: availability, crosspoints, the window and the word list stay as they
// were.
void Crossword::Set(int i, int j, char letter) {
    const int x = i + xOffset;
    const int y = j + yOffset;
    if (!InArray(x, y)) throw std::out_of_range("Crossword.Set: cell outside the board");
    board[static_cast<size_t>(x)][static_cast<size_t>(y)] = letter;
}

// Rows run from the top, with a line break between them and none at the end: a window 3 wide and 2
// high gives 7 characters.
std::string Crossword::ToString() const {
    std::string text;
    for (int j = 0; j < yWindow; ++j) {
        if (j > 0) text += '\n';
        for (int i = 0; i < xWindow; ++i) text += (*this)(i, j);
    }
    return text;
}

// Counts inside the window only, so the array's padding does not add to the total.
int Crossword::CountFreeSpaces() const {
    int free = 0;
    for (int j = 0; j < yWindow; ++j)
        for (int i = 0; i < xWindow; ++i)
            if ((*this)(i, j) == EMPTY) ++free;
    return free;
}

}  // namespace CrosswordCreator::Crossword
