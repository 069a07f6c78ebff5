/*
 * Lets the user choose, play and remove an entry's sound and video files, with one set of
 * functions serving both media. Two constant records hold the control names and texts in which
 * they differ, and installKind binds the handlers to one record each time. The path is kept in the
 * medium's text box, where chooseFile writes it and playing and removing read it. The play button
 * opens the file dialog during an edit and starts the registered program otherwise. A change of
 * the sound box can also start playback without a click.
 */
#include "velmora/pages/EntryMedia.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/pages/IniExtensions.h"
#include "velmora/pages/PageTexts.h"
#include "velmora/settings/Options.h"

namespace velmora {

using namespace plat::forms;

namespace {

// What the sound and the video differ in.
struct Kind {
    const char* box;
    const char* playButton;
    const char* removeButton;
    const char* programLabel;
    const char* commandLabel;
    const char* fileTitle;
    // Label and pattern pairs separated by bars. Their order has to match types, because a
    // position in types becomes the filter index.
    const char* filter;
    // Preselected filter entry per type; the last one stands for an empty path.
    const char* types[4];
    const char* programTitle;
    const char* question;
    const char* fileLine;
    const char* removeTitle;
    const char* removeHint;
};

const Kind kSound{"Text9",
                  "SSCommand4",
                  "SSCommand8",
                  "Soundlabel2",
                  "Soundlabel4",
                  "Audiodatei hinzufügen",
                  "Wavs (*.wav)|*.wav|MP3 (*.mp3)|*.mp3|Alle Dateien (*.*)|*.*|",
                  {".wav", ".mp3", nullptr, nullptr},
                  "Audioprogramm zur Verknüpfung auswählen",
                  "Audioeintrag von ",
                  "Sounddatei: ",
                  "Audioeintrag entfernen",
                  "Audiodateiinformation entfernen"};
const Kind kVideo{
    "Text10",
    "SSCommand6",
    "SSCommand9",
    "VideoLabel2",
    "VideoLabel4",
    "Videodatei hinzufügen",
    "AVI (*.avi)|*.avi|MPG (*.mpg)|*.mpg|MPEG (*.mpeg)|*.mpeg|MOV (*.mov)|*.mov|Alle Dateien (*.*)|*.*|",
    {".avi", ".mpg", ".mpeg", ".mov"},
    "Videoprogramm zur Verknüpfung auswählen",
    "Videoeintrag von ",
    "Videodatei: ",
    "Videoeintrag entfernen",
    "Videodateiinformation entfernen"};

QString text(const char* s) {
    return QString::fromUtf8(s);
}

TextBox& box(Hauptmaske& hm, const Kind& k) {
    return hm.ctl<TextBox>(text(k.box));
}

// The filter entry the path's type preselects; 0 leaves the dialog's own choice.
int filterFor(const Kind& k, const QString& path) {
    // Counts the types up to the first null. The bound of 4 is needed for the video, whose array
    // is full and has no null to stop at.
    int count = 0;
    while (count < 4 && k.types[count])
        ++count;
    // One past the types is the entry for all files: 3 for the sound, 5 for the video.
    if (path.isEmpty())
        return count + 1;
    // Filter indexes start at 1, hence i + 1: a video path ending in ".MPG" gives 2, one ending in
    // ".mpeg" gives 3.
    for (int i = 0; i < count; ++i)
        if (path.endsWith(text(k.types[i]), Qt::CaseInsensitive))
            return i + 1;
    return 0;
}

void chooseFile(Hauptmaske& hm, const Kind& k) {
    TextBox& b = box(hm, k);
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    CommonDialogState& d = dialog.state();
    // Set even when the box is empty, since both media share this dialog and the name from the
    // last use would otherwise be offered again.
    d.fileName = b.text();
    if (!b.text().isEmpty()) {
        const auto folder = FolderBeforeLastSeparator(b.text());
        if (!folder)
            return;
        d.initDir = *folder;
    }
    d.dialogTitle = text(k.fileTitle);
    d.filter = text(k.filter);
    if (const int index = filterFor(k, b.text()))
        d.filterIndex = index;
    d.flags = 4;
    // A cancelled dialog leaves the old path in the box.
    if (dialog.showOpen())
        b.setText(dialog.fileName());
}

void playButton(Hauptmaske& hm, const Kind& k) {
    if (MainWindowMode::editOpen(hm)) {
        chooseFile(hm, k);
        // Tests the box and not the dialog's result, so an older path kept after a cancel also
        // gets its remove button.
        if (!box(hm, k).text().isEmpty())
            hm.ctl<Control>(text(k.removeButton)).setVisible(true);
        return;
    }
    auto& program = hm.ctl<Label>(text(k.programLabel));
    auto& command = hm.ctl<Label>(text(k.commandLabel));
    // Cleared before the checks, so that an early return does not leave the program of the file
    // played before on display.
    program.setCaption(QString());
    command.setCaption(QString());
    // The file the entry names as the file holds it now, not what the box showed.
    if (!MainWindowServices::shownEntryNowOutsideInput() || box(hm, k).text().isEmpty())
        return;
    IniExtensions::StartWithRegisteredProgram(box(hm, k).text(), &program, &command);
}

void removeFile(Hauptmaske& hm, const Kind& k) {
    const QChar cr(13);
    // Character 13 breaks the lines: the heading, field 2, fields 5 and 4 side by side, a blank
    // line, the file heading, and the path with the question.
    const QString question = text(k.question) + cr + hm.feld(2).text() + cr + hm.feld(5).text() +
                             QLatin1Char(' ') + hm.feld(4).text() + cr + QLatin1Char(' ') + cr +
                             text(k.fileLine) + cr + box(hm, k).text() + QStringLiteral(" entfernen ?") + cr;
    // The second button, No, is the default, so pressing Enter by reflex keeps the path.
    if (MsgBox(question, vbYesNo + vbCritical + vbDefaultButton2, text(k.removeTitle)) != vbYes)
        return;
    // Only the path is taken out of the box; the file on disk is not touched.
    box(hm, k).setText(QString());
    hm.ctl<Control>(text(k.removeButton)).setVisible(false);
}

void installKind(Hauptmaske& hm, const Kind& k) {
    // The handlers keep k by reference. That holds because kSound and kVideo exist for the whole
    // run; a temporary Kind passed in here would leave them dangling.
    box(hm, k).onDblClick = [&hm, &k] { chooseFile(hm, k); };
    Control& play = hm.ctl<Control>(text(k.playButton));
    play.onClick = [&hm, &k] { playButton(hm, k); };
    // The right button is caught on the press; it registers a program for the type of the path now
    // in the box, while onClick serves to play or choose.
    play.onMouseDown = [&hm, &k](int Button, int, double, double) {
        if (Button == vbRightButton)
            IniExtensions::RegisterProgramForExtension(hm, box(hm, k).text(), text(k.programTitle));
    };
    Control& remove = hm.ctl<Control>(text(k.removeButton));
    remove.onClick = [&hm, &k] { removeFile(hm, k); };
    remove.onMouseMove = [&hm, &k](int, int, double, double) {
        MainWindowMode::setStatus(hm, text(k.removeHint));
    };
}

} // namespace

void EntryMedia::install(Hauptmaske& hm) {
    installKind(hm, kSound);
    installKind(hm, kVideo);
    // Set here and not in installKind because the two hints are built differently: this one
    // depends on whether an edit is open, the video's begins with the path.
    hm.SSCommand4.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, MainWindowMode::editOpen(hm)
                                          ? QStringLiteral("Audiodatei auswählen / Rechter Mousebutton - "
                                                           "Audioprogramm auswählen")
                                          : QStringLiteral("Audiodatei abspielen / Rechter Mousebutton - "
                                                           "Audioprogramm auswählen"));
    };
    hm.SSCommand6.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, hm.Text10.text() +
                                          QStringLiteral("/ Rechter Mousebutton - Videoprogramm auswählen"));
    };
    // Showing an entry with a sound plays it, when the user wants that.
    hm.Text9.onChange = [&hm] {
        // The two captions serve as the test that no input is under way, so changing either text
        // would stop the automatic playing. Without the test, a path set during an edit could
        // reach playButton's edit branch and open the file dialog. The empty number check leaves
        // out a mask that shows no entry.
        if (hm.NeueAdresse.caption() == QLatin1String("&Neu") &&
            hm.AdresseAendern.caption() == QLatin1String("&Bearbeiten") &&
            OptionChecked(QStringLiteral("SSCheck3")) && !hm.LaufendeNummer.caption().isEmpty())
            playButton(hm, kSound);
    };
}

} // namespace velmora
