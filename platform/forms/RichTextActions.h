#pragma once

#include <QString>

namespace plat::forms {

class CommonDialog;
class RichTextBox;

// What the programs' note boxes offer on their mouse buttons: the font dialog for the
// selected text and printing the note (or its selection) with its formatting.
class RichTextActions {
public:
    // Presets the font dialog from the selection and gives the selection the chosen font;
    // false (nothing changed) when the dialog was cancelled.
    static bool chooseSelectionFont(RichTextBox& box, CommonDialog& dialog);

    enum class PrintResult { Printed, Cancelled, Failed };
    // Shows the print dialog with this title and prints the whole note on the chosen printer,
    // or its selection: the dialog offers it, preselected, when text is selected, and the user
    // may choose all there.
    static PrintResult print(RichTextBox& box, CommonDialog& dialog, const QString& title);
    // Why the last print failed, in the printer's words (a job with nowhere to go says how
    // to print into a PDF file).
    static QString printFailure();
};

} // namespace plat::forms
