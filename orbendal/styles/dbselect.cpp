/*
 * Holds the choice in three labels: readIni fills them from the INI file, the folder and file
 * lists overwrite the first two, and both action buttons write the labels back before doing
 * anything else. Auswaehlen then ends the program, while Kompaktieren reads the keys again and
 * works on the path they give. The private members keep what readIni last read, not what was
 * clicked since, so code that uses them must call readIni first.
 */
#include "orbendal/styles/dbselect.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/core/Startup.h"
#include "orbendal/settings/Message.h"
#include "orbendal/styles/PlannerCompaction.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/WaitShown.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbendal {

using namespace plat::forms;
using plat::sys::Folders;

namespace {

constexpr const char* IniFile = "PLENVO.INI";
// Shared by the design of Image1 and by fitPicture, so the picture's box and the scaling change
// together.
constexpr double PictureWidth = 1692, PictureHeight = 1164;

const FormDesign kForm{.name = "dbselect",
                       .caption = "",
                       .width = 6960,
                       .height = 4500,
                       .backColor = RGB(192, 192, 192),
                       .fontName = "MS Sans Serif",
                       .fontSize = 8.25,
                       .fontBold = true,
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false};

// The places and the folder are paths: in regular weight, as the stand-in's bold "/" leaves
// a gap that reads as a blank.
// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::DriveListBox, .name = "Drive1", .left = 120, .top = 120, .width = 3120, .height = 840, .fontBold = false},
    {.kind = Kind::DirListBox, .name = "Dir1", .left = 120, .top = 1050, .width = 3120, .height = 1800},
    {.kind = Kind::FileListBox, .name = "File1", .left = 120, .top = 2940, .width = 3120, .height = 1440, .extra = "Pattern=*.mdb"},
    {.kind = Kind::Image, .name = "Image1", .left = 3420, .top = 120, .width = PictureWidth, .height = PictureHeight, .stretch = true},
    {.kind = Kind::Label, .name = "label1", .left = 3420, .top = 1800, .width = 3420, .height = 480, .caption = "label1", .foreColor = RGB(0, 0, 128), .fontBold = false, .extra = "WordWrap=1"},
    {.kind = Kind::Label, .name = "Label2", .left = 3420, .top = 2340, .width = 3420, .height = 240, .caption = "Label2", .foreColor = RGB(0, 0, 128)},
    {.kind = Kind::Label, .name = "Label3", .left = 3420, .top = 2640, .width = 3420, .height = 240, .caption = "Label3", .foreColor = RGB(0, 0, 128)},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 3420, .top = 3120, .width = 1650, .height = 375, .caption = "Auswählen"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 5190, .top = 3120, .width = 1650, .height = 375, .caption = "Kompaktieren"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 5190, .top = 4005, .width = 1650, .height = 375, .caption = "Schliessen"},
};
// clang-format on

// The place of the drive list that holds folder: the longest one it lies in.
QString placeOf(const QString& folder) {
    QString best;
    for (const QString& place : DriveListBox::places()) {
        // The closing slash keeps "/media/usb" from claiming "/media/usb2/x"; the root already
        // ends in one. As the prefix no longer fits the place itself, equality is tested
        // separately. For "/media/usb/db" both "/" and "/media/usb" fit, and the longer wins. The
        // result is empty when none fits.
        const QString prefix = place.endsWith(QLatin1Char('/')) ? place : place + QLatin1Char('/');
        if ((folder == place || folder.startsWith(prefix)) && place.size() > best.size())
            best = place;
    }
    return best;
}

bool writeKey(const char* key, const QString& value) {
    return plat::sys::ProfileFile::writeString(QString::fromLatin1(IniFile), QStringLiteral("Databases"),
                                               QString::fromLatin1(key), value);
}

QString notWritten() {
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
        .arg(QDir::toNativeSeparators(Folders::join(Folders::windowsDir(), QString::fromLatin1(IniFile))));
}

} // namespace

// The base class is built first and gets the control designs, since the reference members then
// look up their controls by the names given there.
dbselect::dbselect() : Form(kForm, kControls) {}

void dbselect::install(dbselect& w) {
    w.onLoad = [&w] { w.load(); };
    // A new drive moves the folder list, whose own change handler carries the folder on to the
    // file list and to label1, the text that gets recorded.
    w.Drive1.onChange = [&w] { w.Dir1.setPath(w.Drive1.drive()); };
    w.Dir1.onChange = [&w] {
        w.File1.setPath(w.Dir1.path());
        w.label1.setCaption(w.Dir1.path());
    };
    w.File1.onClick = [&w] {
        // A click that hits no file keeps the name already shown.
        if (!w.File1.fileName().isEmpty())
            w.Label2.setCaption(w.File1.fileName());
    };
    w.File1.onDblClick = [&w] { w.Command1.click(); };
    w.Command1.onClick = [&w] { w.Auswaehlen(); };
    w.Command2.onClick = [&w] { w.hide(); };
    w.Command4.onClick = [&w] { w.Kompaktieren(); };
    // Its title-bar close hides it too: a second showing keeps what was chosen.
    w.closeBy(w.Command2);
}

QSizeF dbselect::fitPicture(QSizeF natural) {
    // A picture without a size would lead to a division by zero below, so it gets the whole box.
    if (natural.width() <= 0 || natural.height() <= 0)
        return {PictureWidth, PictureHeight};
    // The factor by which the width exceeds the box. A picture of 3384 by 2000 gives 2 and becomes
    // 1592 by 900; one of 1692 by 1692 gives 1, becomes 1592 by 1592, is too high and ends at
    // 1432.8 by 1432.8.
    const double t = natural.width() / PictureWidth;
    QSizeF size(natural.width() / t - 100, natural.height() / t - 100);
    if (size.height() > PictureHeight)
        size *= 0.9;
    return size;
}

void dbselect::readIni() {
    section_ = QStringLiteral("Databases");
    fileName_ = GetINIString(QStringLiteral("Filename"), QStringLiteral("Plenvo.mdb"));
    workDir_ = Folders::normalize(GetINIString(QStringLiteral("Workdir"), Folders::programDir()));
    tableName_ = GetINIString(QStringLiteral("DbPlenvo"), QStringLiteral("Plenvo"));
    label1.setCaption(workDir_);
    Label2.setCaption(fileName_);
    Label3.setCaption(tableName_);
}

void dbselect::load() {
    // Centred and rounded down: on a screen 15361 wide, 8401 / 2 = 4200.5 becomes 4200.
    move(std::floor((app().screen().width() - width()) / 2),
         std::floor((app().screen().height() - height()) / 2));
    readIni();
    // From here on a step that fails is left out and the next one runs.
    if (QFileInfo(workDir_).isDir()) {
        // The drive goes before the folder, because its change handler puts the drive's own path
        // into Dir1 and would overwrite a folder set earlier.
        if (const QString place = placeOf(workDir_); !place.isEmpty())
            Drive1.setDrive(place);
        Dir1.setPath(workDir_);
        File1.setPath(workDir_);
        // The settings file is looked for in the current directory below, so this decides which
        // one is read. When the working folder does not exist, the directory stays as it was.
        QDir::setCurrent(workDir_);
    }
    // The first nine settings items, the personal picture among them; an unreadable file
    // leaves them as they were.
    PlannerSettingsArray fromFile;
    const QString cfg =
        Folders::findCaseInsensitive(QDir::currentPath(), QString::fromLatin1(PlannerSettingsFile::FileName));
    if (PlannerSettingsFile::read(cfg, fromFile))
        for (int i = 1; i <= 9; ++i)
            om().PlannerSettings[i] = fromFile[i];
    // Comes last, as the picture's path is item 9, which may just have been replaced.
    showPicture();
}

void dbselect::showPicture() {
    Image1.setPicture(QImage());
    Image1.setVisible(false);
    // Without stretching, the control takes the size of the loaded picture, which is what
    // fitPicture needs. Stretching goes back on only after the fitted size is set, so that the
    // picture then fills it.
    Image1.setStretch(false);
    const QString file = om().PlannerSettings[9];
    if (!file.isEmpty() && Image1.loadPicture(Folders::normalize(file))) {
        const QSizeF shown = fitPicture(QSizeF(Image1.width(), Image1.height()));
        Image1.setWidth(shown.width());
        Image1.setHeight(shown.height());
    }
    Image1.setStretch(true);
    Image1.setVisible(true);
}

void dbselect::Auswaehlen() {
    // The choice is recorded before an open edit is asked about: a choice that cannot be
    // recorded ends nothing and asks nothing. An edit kept open keeps the old choice too.
    const QString iniPath = plat::sys::ProfileFile::resolve(QString::fromLatin1(IniFile));
    // Decides how the choice is undone: an existing file gets its old bytes back, one created here
    // is removed.
    const bool existed = QFileInfo::exists(iniPath);
    QByteArray recorded;
    if (QFile before(iniPath); existed && before.open(QIODevice::ReadOnly))
        recorded = before.readAll();
    // Folder, file and day table come from the labels; the two telephone entries are fixed.
    const bool written = writeKey("Workdir", label1.caption()) && writeKey("Filename", Label2.caption()) &&
                         writeKey("Filenametel", QStringLiteral("Telephone.mdb")) &&
                         writeKey("DbPlenvo", Label3.caption()) &&
                         writeKey("DbTelephone", QStringLiteral("Telephone"));
    // The next start would open the old database again: say so and stay.
    if (!written) {
        MsgBox(notWritten() + QStringLiteral("\rDie Auswahl wurde nicht gespeichert."),
               vbOKOnly + vbExclamation);
        return;
    }
    if (!PlannerExit::mayLeaveFile()) {
        // True when the undo itself failed; only then is the user told that the new choice stands.
        if (existed ? !plat::sys::AtomicFile::writeAll(iniPath, recorded) : !QFile::remove(iniPath))
            MsgBox(notWritten() + QStringLiteral("\rDie neue Auswahl bleibt gespeichert."),
                   vbOKOnly + vbExclamation);
        return;
    }
    // The planner ends here without its closing steps (no settings file, no backup); its
    // day list and database are closed first.
    om().leaveFile();
    // Fetched before unload, so that ending the program no longer needs this form.
    auto& a = app();
    unload();
    a.end();
}

void dbselect::Kompaktieren() {
    // A failed write is told but does not stop the routine: the keys are read again next, so the
    // question names the database the file really holds.
    if (!(writeKey("Workdir", label1.caption()) && writeKey("Filename", Label2.caption()) &&
          writeKey("DbPlenvo", Label3.caption())))
        MsgBox(notWritten(), vbOKOnly + vbExclamation);
    readIni();
    const QString path = Folders::join(workDir_, fileName_);
    const QString shown = QDir::toNativeSeparators(path);
    const QChar CR(13);
    if (MsgBox(QStringLiteral("Wollen Sie die Datenbank") + CR + QStringLiteral(" kompaktieren ?") + CR +
                   shown,
               52, QStringLiteral("Datenbankkompaktierer ") + shown) != vbYes)
        return;
    // Leaving is asked about only when compacting this path means leaving the open file; a refusal
    // ends here with nothing compacted.
    if (PlannerCompaction::leavesOpenFile(path) &&
        !PlannerExit::mayLeaveFile(QStringLiteral("Datenbankkompaktierer ") + shown))
        return;
    plat::db::Status done;
    {
        // Lives only in this block, so the waiting notice is gone before the result is told; the
        // status is declared outside to outlast it.
        const plat::shared::WaitShown waiting(app().get<Message>(),
                                              QStringLiteral("Die Datenbank ") + shown + CR +
                                                  QStringLiteral("wird kompaktiert.") + CR +
                                                  QStringLiteral("Bitte warten..."));
        done = PlannerCompaction::compact(path);
    }
    if (!done) {
        MsgBox(QStringLiteral("Die Datenbank %1 wurde nicht kompaktiert: ").arg(shown) + done.message(),
               vbOKOnly + vbExclamation);
        return;
    }
    MsgBox(QStringLiteral("Die datenbank: ") + shown + CR + QStringLiteral("wurde erfolgreich kompaktiert !"),
           vbOKOnly);
}

} // namespace orbendal
