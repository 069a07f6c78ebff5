#pragma once

#include <QString>
#include <functional>

namespace velmora {

// What the main window's frame calls of the other subsystems of the address book. The
// subsystem that owns a routine sets it once (the program at start, a test in its set-up);
// a routine nobody has set is passed over, as a step that fails is.
struct MainWindowServices {
    // The entry mask and the history
    std::function<void()> RecordToMask;
    // Outside input, the entry shown read again as the file holds it, for a command on it;
    // false: why was said, and the command does nothing.
    std::function<bool()> ShownEntryNowOutsideInput;
    std::function<bool(QString* error)> WriteLastUserFile; // lastuser.dat from the history list
    // Entry editing
    std::function<void(bool on)> SetEditMode;
    std::function<void()> ReturnToLastEntry;
    std::function<void(const QString& path)> ReadFieldCaptionFile; // standart.den into the captions
    std::function<void()> playsomeditar;                           // the edit reminder
    // Pictures, linked documents
    std::function<void()> FitEntryPicture;
    std::function<void()> FitSplashPicture;
    std::function<void()> FitPanelPicture;
    std::function<void()> ShowEntryPicture;
    std::function<void()> ShowPreviewPicture;
    std::function<QString()> EntryPictureFile; // the file the entry's picture name stands for, "" when none
    // Database files
    std::function<void()> IncrementSessionCounter;
    std::function<void()> ReopenSecondDatabase; // the second handle sees the rows stored since
    // Label printing
    std::function<void()> PrintLabels;
    std::function<void()> RepaintLabelSheet; // the sheet preview drawn again for the entry shown
    // Serial letters: refills the serial-letter list
    std::function<void()> FillMailMergeList;

    static MainWindowServices& current();
    // ShownEntryNowOutsideInput when set; without it the boxes stand for the entry.
    static bool shownEntryNowOutsideInput() {
        const auto& now = current().ShownEntryNowOutsideInput;
        return !now || now();
    }
    // Calls the routine when it is set.
    template <class F, class... A> static void call(const F& routine, A&&... args) {
        if (routine)
            routine(std::forward<A>(args)...);
    }
};

} // namespace velmora
