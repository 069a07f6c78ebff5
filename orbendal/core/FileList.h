#pragma once

namespace orbendal {

// A window that keeps a list read from the planner's day file: hits, dated or sorted days,
// with their counts and sums. Its lines name days by running number or place, which are
// other days, or none, in another file: the list belongs to the file it was read from.
class FileList {
public:
    virtual ~FileList() = default;
    // The file the list was read from is left: the list empties with its counts and sums.
    virtual void fileLeft() = 0;
    // Every loaded window that keeps such a list is told (Orbendal::leaveFile, whichever way
    // the file is left).
    static void tellEvery();
};

} // namespace orbendal
