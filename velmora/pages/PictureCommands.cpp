/*
 * Lets the user choose, remove, enlarge and edit the pictures of the main window. The entry's
 * picture is named in feld(16), the personal one in the caption of Label17, and both choices
 * derive their starting folder and filter from the name already held there. A cancelled dialog
 * leaves that name as it was. The install call ties the commands to buttons and picture clicks,
 * and what a click does can depend on whether an edit is open. The commands change the controls of
 * the mask and do not write the record themselves.
 */
#include "velmora/pages/PictureCommands.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menu.h"
#include "platform/system/Folders.h"
#include "velmora/core/RunningNumber.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/pages/EntryPicture.h"
#include "velmora/pages/IniExtensions.h"
#include "velmora/pages/PageTexts.h"
#include "velmora/pages/PictureFile.h"
#include "velmora/pages/prever.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Options.h"
#include "velmora/settings/config.h"

namespace velmora {

using namespace plat::forms;

namespace {

const QChar kCr(13);

// Where a picture dialog opens and what it offers first.
struct PictureDialog {
    QString initDir;
    QString preset;
    QString typePattern; // "*" and the name's last four characters, "" for none
};

// A full name opens in its own folder, any other in the working folder. "/pics/haus.bmp" gives
// "/pics", the name itself and "*.bmp"; "haus.bmp" gives the working folder, the name joined to it
// and the same pattern.
PictureDialog pictureDialog(const QString& name) {
    const QString workDir = vm().WorkDir;
    if (name.isEmpty())
        return {workDir, QString(), QString()};
    // Four characters cover the dot and a three-letter type. "haus.jpeg" gives "*jpeg", which
    // matches no filter entry.
    const QString pattern = QLatin1Char('*') + name.right(4);
    if (IsAbsolutePictureName(name))
        return {FolderBeforeLastSeparator(name).value_or(workDir), name, pattern};
    return {workDir, plat::sys::Folders::join(workDir, name), pattern};
}

// The filter entry a type pattern preselects, 0 for none (compared exactly).
int preselection(const QString& pattern, std::initializer_list<const char*> entries) {
    // Each entry stands for one pair of the dialog's filter, in the same order and counted from 1.
    // Spellings separated by a comma share a number, so in the entry picture's list both "*.jpg"
    // and "*.JPG" give 4, while "*.Jpg" gives 0.
    int i = 1;
    for (const char* e : entries) {
        for (const QString& alt : QString::fromLatin1(e).split(QLatin1Char(',')))
            if (pattern == alt)
                return i;
        ++i;
    }
    return 0;
}

// The result can be null, so callers test it before they unload or hide the form.
Form* labelSheet(Hauptmaske& hm) {
    return hm.app().loadedByName(QStringLiteral("form4"));
}

void pictureButton(Hauptmaske& hm) {
    Control& button = hm.ctl<Control>(QStringLiteral("Command3D13"));
    if (MainWindowMode::privacyShown(hm))
        return;
    // Set after the early return above, which would otherwise leave the hourglass standing. The
    // branches below all run on to the line that sets the arrow again.
    button.setMousePointer(vbHourglass);
    // One button serves two purposes. Outside an edit it leads to the label configuration; during
    // an edit it offers to choose a picture and, when that is declined, to remove the present one.
    if (!MainWindowMode::editOpen(hm)) {
        if (Form* sheet = labelSheet(hm))
            hm.app().unload(*sheet);
        hm.ctl<Menu>(QStringLiteral("menuetqconf")).click();
    } else if (MsgBox(QStringLiteral("Bilddatei für den aktuellen Eintrag auswählen?") + kCr,
                      vbYesNo + vbQuestion, QStringLiteral("Bilddatei")) == vbYes) {
        PictureCommands::ChooseEntryPicture(hm);
    } else if (MsgBox(QStringLiteral("Aktuelles Bild entfernen ?") + kCr, vbYesNo + vbQuestion,
                      QStringLiteral("Bilddatei entfernen")) == vbYes) {
        PictureCommands::RemoveEntryPicture(hm);
    }
    button.setMousePointer(vbArrow);
}

void personalPicture(Hauptmaske& hm) {
    if (MsgBox(QStringLiteral("Persönliches Bild auswählen ?") + kCr, vbYesNo + vbQuestion,
               QStringLiteral("Persönliches Bild hinzufügen")) == vbYes)
        PictureCommands::ChoosePersonalPicture(hm);
    else if (MsgBox(QStringLiteral("Persönliches Bild entfernen ?") + kCr, vbYesNo + vbQuestion,
                    QStringLiteral("Bild entfernen")) == vbYes)
        PictureCommands::RemovePersonalPicture(hm);
    // The dialog control is shared, and a choice may have left it in a picture's folder, so it
    // goes back to the working folder whatever was answered.
    hm.ctl<CommonDialog>(QStringLiteral("CMDialog1")).state().initDir = vm().WorkDir;
}

// The text is passed as a function and asked anew at each mouse move, so a hint follows the
// present mode and options instead of those at installation.
void hint(Hauptmaske& hm, const char* control, std::function<QString()> text) {
    hm.ctl<Control>(QString::fromLatin1(control)).onMouseMove = [&hm, text](int, int, double, double) {
        MainWindowMode::setStatus(hm, text());
    };
}

} // namespace

void PictureCommands::ChooseEntryPicture(Hauptmaske& hm) {
    const PictureDialog p = pictureDialog(hm.feld(16).text());
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    CommonDialogState& d = dialog.state();
    d.initDir = p.initDir;
    d.fileName = p.preset;
    d.dialogTitle = p.initDir + QStringLiteral("   Bild zum aktuellen Eintrag hinzufügen...");
    d.filter =
        QStringLiteral("Bitmap (*.bmp)|*.bmp|Metafile(*.wmf)|*.wmf|Icone(*.ico)|*.ico|J-PEG(*.jpg)|*.jpg|");
    if (const int i =
            preselection(p.typePattern, {"*.bmp,*.BMP", "*.wmf,*.WMF", "*.ico,*.ICO", "*.jpg,*.JPG"}))
        d.filterIndex = i;
    d.flags = 4;
    // A cancelled choice leaves the name as it was.
    if (!dialog.showOpen() || dialog.fileName().isEmpty())
        return;
    // ShowEntryPicture is given no name, so the mask has to hold the new one before the call.
    hm.feld(16).setText(dialog.fileName());
    ShowEntryPicture();
    hm.Image1.setVisible(true);
}

void PictureCommands::RemoveEntryPicture(Hauptmaske& hm) {
    // Keeps the removed name in Text11. After the next line there would be just an empty text left
    // to keep.
    hm.Text11.setText(hm.feld(16).text());
    hm.feld(16).setText(QString());
    hm.Image1.setPicture(QImage());
    // Puts Label16 at the lower edge of the picture: a top of 100 and a height of 50 give 150.
    hm.Label16.setTop(hm.Image1.top() + hm.Image1.height());
    hm.Label16.setCaption(QString());
}

void PictureCommands::EnlargeEntryPicture(Hauptmaske& hm, bool fit) {
    if (hm.feld(16).text().isEmpty())
        return;
    // While form4 is shown, the call just hides it; enlarging the picture takes another one.
    if (Form* sheet = labelSheet(hm); sheet && sheet->isShown()) {
        sheet->hide();
        return;
    }
    auto& pv = hm.app().get<prever>();
    // Stretching is off before the picture is set because the window below takes its size from
    // Image1. The image stays hidden until its size and place are settled.
    pv.Image1.setStretch(false);
    pv.Image1.setVisible(false);
    const QImage picture = PictureFile::read(EntryPictureFile());
    pv.Image1.setPicture(picture);
    pv.move(0, 0);
    // A picture that could not be read is null; the window then keeps the size it had and is still
    // shown.
    if (!picture.isNull()) {
        pv.setWidth(pv.Image1.width());
        pv.setHeight(pv.Image1.height());
    }
    // Fitting follows the loading, since it works on the picture already in the preview. Without
    // it, the window keeps the size taken from Image1.
    if (fit) {
        pv.Image1.move(0, 0);
        FitPreviewPicture();
    }
    pv.Image1.setVisible(true);
    pv.show();
}

void PictureCommands::EditEntryPicture(Hauptmaske& hm, bool ask) {
    // A right click on the picture asks first, while the edit button passes false and goes
    // straight on.
    if (ask && MsgBox(QStringLiteral("Bild bearbeiten ?"), vbYesNo + vbQuestion,
                      QStringLiteral("Bild bearbeiten")) != vbYes)
        return;
    // The picture the entry names as the file holds it now.
    if (!ShownEntryNowOutsideInput() || hm.feld(16).text().isEmpty())
        return;
    const QString file = EntryPictureFile();
    // When no file name can be worked out, the name from the mask is passed on as it stands. No
    // labels are given, so the start shows no program or command line.
    IniExtensions::StartWithRegisteredProgram(file.isEmpty() ? hm.feld(16).text() : file, nullptr, nullptr);
}

void PictureCommands::ChoosePersonalPicture(Hauptmaske& hm) {
    const PictureDialog p = pictureDialog(hm.Label17.caption());
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    CommonDialogState& d = dialog.state();
    d.initDir = p.initDir;
    d.fileName = p.preset;
    d.dialogTitle = QStringLiteral("Bild auswählen");
    d.filter = QStringLiteral(
        "Bitmap (*.bmp)|*.bmp|Metafile(*.wmf)|*.wmf|Icone(*.ico)|*.ico|GIF(*.gif)|*.gif|JPEG(*.jpg)|*.jpg|");
    // These entries follow this dialog's own filter, where "*.gif" is 4 and "*.jpg" is 5, whereas
    // "*.jpg" is 4 for the entry picture. Changing the filter means changing this list in step.
    if (const int i = preselection(p.typePattern, {"*.bmp", "*.wmf", "*.ico", "*.gif", "*.jpg"}))
        d.filterIndex = i;
    d.flags = 4;
    if (!dialog.showOpen() || dialog.fileName().isEmpty()) {
        hm.Image2.setVisible(true);
        return;
    }
    hm.Label17.setCaption(dialog.fileName());
    // Hidden while the picture is replaced and fitted, so the unfitted state does not show.
    hm.Image2.setVisible(false);
    hm.Image2.setStretch(false);
    hm.Image2.setPicture(PictureFile::read(PictureFile::resolve(dialog.fileName(), vm().WorkDir)));
    FitEntryPicture();
    hm.Image2.setVisible(true);
}

void PictureCommands::RemovePersonalPicture(Hauptmaske& hm) {
    // With an empty caption, the next choice starts in the working folder and without a preset
    // name.
    hm.Label17.setCaption(QString());
    hm.Image2.setPicture(QImage());
}

void PictureCommands::ShowStandardEntry(Hauptmaske& hm) {
    hm.Label9.setCaption(QStringLiteral("REPLAY ON"));
    auto& rs = vm().AddressRs;
    // The number as typed: an empty one, or one that is no running number, names no entry.
    const QString number = hm.app().get<config>().Text1.text().trimmed();
    if (!FindRunningNumber(rs, number)) {
        MsgBox(QStringLiteral("Eintrag exsistiert nicht !"), vbOKOnly, hm.app().title());
        return;
    }
    // Copied before RecordToMask fills the mask with the found entry. When that entry is already
    // the shown one, dataold keeps its caption.
    if (hm.LaufendeNummer.caption() != number)
        hm.dataold.setCaption(hm.datalabel.caption());
    RecordToMask();
    ShowRecordPosition();
}

void PictureCommands::install(Hauptmaske& hm) {
    hm.ctl<Control>(QStringLiteral("Command3D13")).onClick = [&hm] { pictureButton(hm); };
    hm.Image1.onMouseDown = [&hm](int Button, int, double, double) {
        if (Button == vbLeftButton)
            EnlargeEntryPicture(hm, OptionChecked(QStringLiteral("SSCheck1")));
        else if (Button == vbRightButton)
            EditEntryPicture(hm, true);
    };
    hm.ctl<Control>(QStringLiteral("SSCommand10")).onClick = [&hm] {
        // The opposite of a left click on the picture: with SSCheck1 on, the picture click fits
        // the preview and this button shows the original size; with it off, they swap.
        EnlargeEntryPicture(hm, !OptionChecked(QStringLiteral("SSCheck1")));
    };
    hm.ctl<Control>(QStringLiteral("SSCommand11")).onMouseDown = [&hm](int Button, int, double, double) {
        if (Button == vbLeftButton) {
            EditEntryPicture(hm, false);
        } else if (Button == vbRightButton) {
            MsgBox(QStringLiteral("Zu verknüpfende Datei ") + hm.feld(16).text(), vbOKOnly, hm.app().title());
            IniExtensions::RegisterProgramForExtension(hm, hm.feld(16).text(),
                                                       QStringLiteral("Programm zur verknüpfung auswählen"));
        }
    };
    hm.Image2.onMouseDown = [&hm](int Button, int, double, double) {
        // Ignored during an edit, since a right click loads another entry into the mask and would
        // replace what is being typed.
        if (MainWindowMode::editOpen(hm))
            return;
        if (Button == vbLeftButton)
            personalPicture(hm);
        else if (Button == vbRightButton)
            ShowStandardEntry(hm);
    };

    hint(hm, "Command3D13", [&hm] {
        return MainWindowMode::editOpen(hm) ? QStringLiteral("Bild aussuchen")
                                            : QStringLiteral("Etiketten konfigurieren");
    });
    hint(hm, "Image1", [] {
        return OptionChecked(QStringLiteral("SSCheck1"))
                   ? QStringLiteral("Clicken um das Bild zu bearbeiten / Bild vergrössern und anpassen")
                   : QStringLiteral(
                         "Clicken um das Bild zu bearbeiten / Bild vergrössern auf Originalgrösse");
    });
    // The texts are the reverse of those for Image1, matching the negated option in this button's
    // click handler.
    hint(hm, "SSCommand10", [] {
        return OptionChecked(QStringLiteral("SSCheck1"))
                   ? QStringLiteral("Bild vergrössern auf Originalgrösse")
                   : QStringLiteral("Bild vergrössern und anpassen");
    });
    hint(hm, "SSCommand11", [] { return QStringLiteral("Bild bearbeiten"); });
    hint(hm, "Image2",
         [] { return QStringLiteral("Persönliches Bild auswählen / Standart Eintrag aktivieren"); });
}

} // namespace velmora
