#pragma once

#include <QString>

namespace orbendal {

class Hauptmaske;

// Changing the shown day in place: edit and save, cancel, delete; the type boxes, the type
// names and the field boxes around an edit.
class DayEditing {
public:
    // The edit button: begins an edit, or saves the open one.
    static void editClicked(Hauptmaske& w);
    static void cancel(Hauptmaske& w);
    static void remove(Hauptmaske& w);

    // Whether a write into the day file may go ahead, told before anything is written:
    // while its whole-file check runs, or when it found damage, the user is told why not.
    static bool fileWritable();
    // The window once the open file was found damaged: no day shown, the entry commands off.
    static void leaveDamagedFile(Hauptmaske& w);

    // The seven type boxes can be ticked only while a day is open for editing.
    static void SetDayEditMode(Hauptmaske& w, bool flag);
    // True when a type box is ticked; otherwise says so and gives false.
    static bool CheckTypeMarked(Hauptmaske& w);

    // Type names: "Typ definieren", "OK", "Schliessen".
    static void defineTypeNames(Hauptmaske& w);
    static void takeTypeNames(Hauptmaske& w);
    static void discardTypeNames(Hauptmaske& w);
    // Opens or closes the type panel over the note's top right corner.
    static void toggleTypePanel(Hauptmaske& w);

    // Field boxes: focus, length limit, Enter.
    static void fieldGotFocus(Hauptmaske& w, int i);
    static void fieldLostFocus(Hauptmaske& w, int i);
    static void fieldChanged(Hauptmaske& w, int i);

    // The note's right button (font of the selection, during an edit) and middle button
    // (prints the note or its selection).
    static void noteMouseDown(Hauptmaske& w, int button);

    // The hour of the day in an hour-table note (stamped on today's day).
    static void acharhora(Hauptmaske& w);

    // Hint line texts of the field boxes and their free-field codes ("" = unchanged).
    static QString fieldHint(int i);
    static QString fieldCode(int i);
};

} // namespace orbendal
