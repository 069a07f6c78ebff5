/*
 * Runs the dialog in which the user picks where a database backup goes, and supplies the steps a
 * deriving program builds its backup() from. Loading fills Text3 and Text2 from settings 41 and
 * 42, targetPath() joins them into the destination, and cancel() writes them back. The protected
 * steps cover asking before a replacement, making the folder, reporting a failure and closing with
 * a notice. A folder failure is already reported inside prepareTarget(), so its caller only has to
 * stop, while finishWithNotice() ends the whole application.
 */
#include "platform/shared/BackupWindow.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/shared/NoticeWindow.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/Texts.h"

#include <QDir>
#include <QFileInfo>

namespace plat::shared {

using namespace plat::forms;

namespace {

// Red sits in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is blue.
constexpr OleColor kGrey = 0xC0C0C0;
constexpr OleColor kRed = 0x0000FF;
constexpr OleColor kBlue = 0xFF0000;
constexpr OleColor kDarkBlue = 0xC00000; // RGB(0, 0, 192)

const FormDesign kForm{.name = "Form5",
                       .width = 5400,
                       .height = 2880,
                       .backColor = kGrey,
                       .borderStyle = 0,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label5", .width = 5400, .height = 600, .caption = "Programm beenden ?", .foreColor = 0xFFFFFF, .backColor = kDarkBlue, .fontName = "Arial", .fontSize = 1.5, .fontBold = true, .alignment = 2},
    {.kind = Kind::Label, .name = "Label7", .left = 240, .top = 780, .width = 2400, .height = 255, .caption = "Laufwerk:", .backColor = kGrey},
    {.kind = Kind::DriveListBox, .name = "Drive1", .left = 240, .top = 1050, .width = 2400, .height = 915},
    {.kind = Kind::Label, .name = "Label3", .left = 2880, .top = 780, .width = 2280, .height = 255, .caption = "Verzeichniss", .backColor = kGrey},
    {.kind = Kind::TextBox, .name = "Text3", .left = 2880, .top = 1050, .width = 2280, .height = 285},
    {.kind = Kind::TextBox, .name = "Text2", .left = 2880, .top = 1365, .width = 2280, .height = 285},
    {.kind = Kind::Label, .name = "Label1", .left = 2880, .top = 1680, .width = 2280, .height = 285, .backColor = kGrey},
    {.kind = Kind::Label, .name = "Label4", .left = 240, .top = 2700, .width = 900, .height = 150, .caption = "00:00:00", .visible = false},
    {.kind = Kind::Label, .name = "Label2", .left = 5340, .top = 2820, .width = 30, .height = 30, .caption = "0"},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 240, .top = 2130, .width = 2400, .height = 495, .caption = "Kopieren + Beenden"},
    {.kind = Kind::Command3D, .name = "Command3D3", .left = 2880, .top = 2130, .width = 2280, .height = 495, .caption = "Abbrechen"},
};
// clang-format on

QString damagedCopyWords() {
    return QStringLiteral("Achtung: Die Datenbank ist beschädigt, die Kopie ist keine intakte Sicherung!");
}

} // namespace

BackupWindow::BackupWindow() : Form(kForm, kControls) {
    onLoad = [this] {
        Label2.setCaption(plat::sys::Folders::join(workDir(), dbFileName()));
        const Screen& screen = app().screen();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        Label4.setCaption(plat::sys::Texts::timeText(plat::sys::Clock::time()));
        Text3.setText(setting(41));
        Text2.setText(setting(42));
    };
    // Both runs let events through, so the user can close the window while they play. The second
    // call then still sets caption and colour, but returns at its first size step.
    onActivate = [this] {
        animateHeading(QStringLiteral("Sicherheitskopie !"), kRed, 12, true);
        animateHeading(QStringLiteral("Sicherheitskopie ?"), kRed, 12, true);
    };
    onKeyDown = [this](int& key, int) {
        // Escape only hides the window. Unlike cancel(), this branch does not store the place and
        // folder in the settings.
        if (key == vbKeyEscape)
            hide();
        else if (key == vbKeyF1)
            MsgBox(QStringLiteral(" \r \rESC = Beenden \r"), vbOKOnly);
    };
    Drive1.onChange = [this] {
        Text3.setText(Drive1.drive());
        showFolder();
    };
    // Has to follow the assignment above, since it takes over the handler set there. Entering the
    // list therefore puts its current drive into Text3, even over a place typed by hand.
    Drive1.onGotFocus = Drive1.onChange;
    Text3.onChange = [this] {
        Drive1.setDrive(Text3.text()); // an unknown place leaves the list as it is
        showFolder();
    };
    Command3D1.onClick = [this] { backup(); };
    Command3D1.onMouseMove = [this](int, int, double, double) {
        setStatus(QStringLiteral("Datenbank in dieses Verzeichniss kopieren: ") + targetPath(QString()));
    };
    Command3D3.onClick = [this] { cancel(); };
    Command3D3.onMouseMove = [this](int, int, double, double) {
        setStatus(QStringLiteral("Fenster schliessen"));
    };
}

QString BackupWindow::TargetFolder() const {
    return Text2.text().isEmpty() ? QString() : Text2.text() + QLatin1Char('/');
}

// With "/mnt/usb" in Text3 and "backup" in Text2, the name "a.db" is joined as "/mnt/usb" and
// "backup/a.db". An empty Text3 stands for the root, and an empty Text2 puts the file directly
// into the place.
QString BackupWindow::targetPath(const QString& fileName) const {
    const QString place = Text3.text().isEmpty() ? QStringLiteral("/") : Text3.text();
    return plat::sys::Folders::join(place, TargetFolder() + fileName);
}

void BackupWindow::showFolder() {
    // The folder keeps its case: on this system it names another folder otherwise.
    Label1.setCaption(QStringLiteral("/") + Text2.text());
}

void BackupWindow::animateHeading(const QString& caption, OleColor back, double upTo, bool letEventsRun) {
    Label5.setCaption(caption);
    Label5.setFontSize(1);
    Label5.setBackColor(back);
    // Counts whole tenths so that no rounding error builds up: upTo 12 runs from 10 to 120, which
    // is 111 sizes from 1.0 to 12.0.
    for (int tenth = 10; tenth <= int(upTo * 10); ++tenth) {
        if (letEventsRun)
            app().doEvents();
        if (!isShown() && letEventsRun)
            return; // a button pressed meanwhile has closed the window
        Label5.setFontSize(tenth / 10.0);
    }
}

// The blank takes the place a minus sign would have: 12 becomes " 12" in the LeadingBlank style,
// while -1 stays "-1".
QString BackupWindow::sizeText(qint64 kilobytes, SizeStyle style) {
    const bool blank = style == SizeStyle::LeadingBlank && kilobytes >= 0;
    return (blank ? QStringLiteral(" ") : QString()) + QString::number(kilobytes);
}

int BackupWindow::askReplace(const QString& source, const QString& target, SizeStyle style) {
    const qint64 targetSize = BackupCopy::kilobytes(target);
    // Covers a missing target (-1) as well as an empty one (0); neither holds anything worth
    // asking about. A single byte already counts as 1 kb and leads to the question.
    if (targetSize <= 0)
        return 0;
    const QString question = QStringLiteral("   Soll die externe Datei: ") + target + QStringLiteral(" (") +
                             sizeText(targetSize, style) +
                             QStringLiteral(" kb) ?\rdurch die aktuelle Datei: ") + source +
                             QStringLiteral(" (") + sizeText(BackupCopy::kilobytes(source), style) +
                             QStringLiteral(" kb) ersetzt werden ?\r");
    const int answer = MsgBox(question, vbYesNo, QStringLiteral("Aktuelle Datenbank kopieren ?"));
    // Only the heading changes here. The caller has to check the answer and leave out the copy
    // itself.
    if (answer == vbNo)
        Label5.setCaption(QStringLiteral("User abbruch !"));
    return answer;
}

bool BackupWindow::prepareTarget(SizeStyle style) {
    // A folder that is there already is no error.
    const QString folder = targetPath(QString());
    // Must be read before ensureFolder(), because afterwards the folder exists in either case.
    const bool existed = QFileInfo(folder).isDir();
    int noRoom = 0;
    if (const auto made = BackupCopy::ensureFolder(folder, &noRoom); made != BackupCopy::Error::None) {
        // No source is needed: ensureFolder() fails only with NotAccessible or DiskFull, and
        // neither message names one. The false keeps reopenAfterFailure() from running, as this
        // step has closed no databases.
        copyFailed(made, false, style, QString(), noRoom);
        return false;
    }
    if (!existed)
        Label5.setCaption(QStringLiteral("Verzeichniss wurde erstellt !"));
    Label5.setCaption(QStringLiteral("Kopiere Dateien..."));
    return true;
}

// The message box comes first, so the databases are taken up again only after the user has
// answered it. Pass handlesClosed as true only when they really were closed.
void BackupWindow::copyFailed(BackupCopy::Error error, bool handlesClosed, SizeStyle style,
                              const QString& source, int noRoom) {
    MsgBox(BackupCopy::message(error, style == SizeStyle::LeadingBlank, source, noRoom), vbOKOnly);
    Label5.setCaption(QStringLiteral("Kopierfehler !"));
    if (handlesClosed)
        reopenAfterFailure();
}

void BackupWindow::finishWithNotice(NoticeWindow& notice, const QString& target, SizeStyle style,
                                    const QString& tail, bool sourceDamaged) {
    // These controls start out invisible in the notice. The casts give the braced list a single
    // element type; labels and a button together would not compile here.
    for (Control* c : {static_cast<Control*>(&notice.Label2), static_cast<Control*>(&notice.Label4),
                       static_cast<Control*>(&notice.Label5), static_cast<Control*>(&notice.Command1)})
        c->setVisible(true);
    notice.Label2.setCaption(QStringLiteral("Zieldatei: ") + target);
    // The size is measured on the written target, not taken from the source.
    notice.Label4.setCaption(QStringLiteral("mit ") + sizeText(BackupCopy::kilobytes(target), style) +
                             QStringLiteral(" Kb wurde erfolgreich gespeichert.") + tail);
    // The copy is the damaged file byte for byte: the user must not take it for a sound one.
    notice.Label5.setCaption(sourceDamaged ? damagedCopyWords() : QString());
    // Empties the panel that holds the labels, so that its own caption does not show behind them.
    notice.label1.setCaption(QString());
    notice.show(vbModal);
    // Reached only when the modal notice has closed, so the user can read the result before the
    // program ends.
    app().end();
}

void BackupWindow::cancel() {
    // Runs without letting events through, so no second click can be handled during the animation.
    animateHeading(QStringLiteral("Zurück zum Velmora..."), kBlue, 12, false);
    // Stored before unload(), while the text boxes still hold what the user entered; onLoad reads
    // both values back.
    setSetting(41, Text3.text());
    setSetting(42, Text2.text());
    unload();
}

} // namespace plat::shared
