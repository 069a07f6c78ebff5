#pragma once

#include <QString>

namespace orbendal {

class Hauptmaske;

// The picture of the day in the main window: while an edit is open the picture button
// chooses or removes it; the two window-size buttons fill the screen and give the window
// its place back.
class DayPicture {
public:
    // Where the Open dialog starts for the stored path P.
    struct DialogStart {
        QString fileName;
        QString folder;
        int filterIndex = 0; // 0: the dialog keeps its own
    };
    static DialogStart dialogStart(const QString& stored, const QString& workDir);

    // desenho: the month overview while browsing, the picture while editing.
    static void desenhoClicked(Hauptmaske& w);
    static void insert(Hauptmaske& w);
    static void remove(Hauptmaske& w);
    // Image11 and Image12.
    static void fillScreen(Hauptmaske& w);
    static void restoreWindow(Hauptmaske& w);

    static constexpr const char* Filter =
        "Bitmap (*.bmp)|*.bmp|Metafile(*.wmf)|*.wmf|Icone(*.ico)|*.ico|JPEG (*.jpg)|*.jpg|";
};

} // namespace orbendal
