#pragma once
// A crossword board: letters on a padded array, a growing window of used cells
// within the largest width and height, and the cells where a new word may cross.
#include <map>
#include <string>
#include <vector>

namespace CrosswordCreator::Crossword {

// One placed word: the cell of its first letter and its direction (0 across, 1 down).
struct WordTuple {
    std::string word;
    int x = 0;
    int y = 0;
    int dir = 0;
};

class Crossword {
public:
    static constexpr char EMPTY = ' ';
    // Step per letter by direction: across moves x, down moves y.
    static constexpr int HORIZGAIN[2] = {1, 0};
    static constexpr int VERTGAIN[2] = {0, 1};

    // A cell where a new word may cross a placed one, in the direction `dir`.
    // The list is class-wide, so only one board is filled at a time.
    struct Crosspoint {
        int x = 0;
        int y = 0;
        char l = EMPTY;
        int dir = 0;

        static std::vector<Crosspoint> All;
        static void Add(int x, int y, char l, int dir);
        // Throws std::out_of_range for an index past the list.
        static const Crosspoint& Get(int index);
        // The first at the cell, or nullptr.
        static const Crosspoint* GetAt(int x, int y);
        // Removes the first at the cell, if any.
        static void Remove(int x, int y);
        static void Clear();
        static int Count();
    };

    Crossword(int maxWidth, int maxHeight);

    int wMax = 0;
    int hMax = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xWindow = 1;
    int yWindow = 1;
    int wDataMax = 0;
    int hDataMax = 0;
    // board[x][y] and isAvail[x][y], in array cells.
    std::vector<std::vector<char>> board;
    std::vector<std::vector<bool>> isAvail;
    std::map<std::string, WordTuple> WordTuples;

    void Reset();

    bool IsValidPosition(int x, int y) const;
    bool CanPlaceWord(const std::string& word, int x, int y, int dir, int letterindex) const;
    // Places the word crossing a placed one (the first word at the window's
    // corner); false when it fits nowhere.
    bool AddWord(const std::string& word);
    void PlaceWord(const WordTuple& wt);
    void ExtendWindow(int x, int y);
    void MarkUnavailable(int x, int y);
    bool IsLettercorner(int x, int y) const;
    bool IsSandwiched(int x, int y, int dir) const;
    // No word yet, or a crosspoint left.
    bool HasAvailableCrosspoints() const;

    // Word positions count from the window's corner; a window taller than wide
    // is turned across, letters and words together.
    void Trim();

    // The cell (i, j) of the window, through the offset. Reads outside the
    // array give EMPTY; writes there throw std::out_of_range.
    char operator()(int i, int j) const;
    void Set(int i, int j, char letter);
    int Width() const { return xWindow; }
    int Height() const { return yWindow; }
    std::string ToString() const;
    int CountFreeSpaces() const;

    // Array cells, EMPTY / unavailable outside the array.
    char LetterAt(int x, int y) const;
    bool AvailableAt(int x, int y) const;

private:
    bool InArray(int x, int y) const { return x >= 0 && y >= 0 && x < wDataMax && y < hDataMax; }
    void Transpose();
};

}  // namespace CrosswordCreator::Crossword
