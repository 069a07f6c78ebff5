/*
 * Builds one borderless window that serves as splash and as about box. The static functions fetch
 * it from the running application and write to the same labels, picture, bar and timer, so
 * whatever one of them sets stays until another call replaces it. Label5 is the shared progress
 * state: Progress() widens it while files load, and countdown() shrinks it again until the window
 * closes. The onLoad handler fills in the clock and the names held by vm(), centres the window and
 * shows it.
 */
#include "velmora/settings/AboutBox.h"

#include "platform/forms/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "velmora/core/IniFile.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using namespace plat::forms;

namespace {

// With no border, caption or control box, the user closes the window through the click handlers
// and the countdown wired in the constructor.
const FormDesign kForm{
    .name = "AboutBox", .caption = "", .width = 7500, .height = 4200, .borderStyle = 0, .controlBox = false};

// Label5 uses this as both text and background colour and has no caption, so it shows as a plain
// block whose width is the progress.
constexpr OleColor kBar = RGB(0, 0, 192);

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "Shape2", .width = 7500, .height = 4200},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 0},
    {.kind = Kind::Label, .name = "Label3", .container = "Shape2", .left = 270, .top = 105, .width = 4200, .height = 600, .caption = "Velmora", .foreColor = RGB(128, 128, 128), .fontName = "Arial", .fontSize = 28, .fontBold = true},
    {.kind = Kind::Label, .name = "Label1", .container = "Shape2", .left = 240, .top = 120, .width = 4200, .height = 600, .caption = "Velmora", .foreColor = RGB(0, 0, 255), .fontName = "Arial", .fontSize = 28, .fontBold = true},
    {.kind = Kind::Label, .name = "Label2", .container = "Shape2", .left = 240, .top = 780, .width = 4200, .height = 240, .caption = "Adressverwaltung"},
    {.kind = Kind::Label, .name = "Label11", .container = "Shape2", .left = 240, .top = 1050, .width = 4200, .height = 240, .caption = "Ausgabe 1.0"},
    {.kind = Kind::Image, .name = "Image1", .container = "Shape2", .left = 6600, .top = 120, .width = 480, .height = 480},
    {.kind = Kind::Image, .name = "Image3", .container = "Shape2", .left = 4800, .top = 780, .width = 2160, .height = 1425},
    {.kind = Kind::Label, .name = "uhr", .container = "Shape2", .left = 4800, .top = 2430, .width = 1200, .height = 240, .caption = "00:00:00"},
    {.kind = Kind::Label, .name = "Datum", .container = "Shape2", .left = 6000, .top = 2430, .width = 1200, .height = 240, .caption = "16.04.2001"},
    {.kind = Kind::Line, .name = "Line1", .container = "Shape2", .left = 240, .top = 2340, .width = 7000, .height = 2340},
    {.kind = Kind::Label, .name = "Label13", .container = "Shape2", .left = 240, .top = 2430, .width = 900, .height = 240, .caption = "Datei:"},
    {.kind = Kind::Label, .name = "Label7", .container = "Shape2", .left = 1200, .top = 2430, .width = 3480, .height = 240, .caption = "Hauptbase", .foreColor = RGB(0, 0, 255)},
    {.kind = Kind::Label, .name = "Label14", .container = "Shape2", .left = 240, .top = 2670, .width = 900, .height = 240, .caption = "Tabelle:"},
    {.kind = Kind::Label, .name = "Label9", .container = "Shape2", .left = 1200, .top = 2670, .width = 3480, .height = 240, .caption = "Table"},
    {.kind = Kind::Label, .name = "Label8", .container = "Shape2", .left = 240, .top = 2910, .width = 900, .height = 240, .caption = "Path:"},
    {.kind = Kind::Label, .name = "Label10", .container = "Shape2", .left = 1200, .top = 2910, .width = 6000, .height = 240, .caption = "homepath"},
    {.kind = Kind::Label, .name = "Label12", .container = "Shape2", .left = 4800, .top = 2670, .width = 1500, .height = 240, .caption = "Programmstarts:", .visible = false},
    {.kind = Kind::Label, .name = "Label4", .container = "Shape2", .left = 6300, .top = 2670, .width = 900, .height = 240, .visible = false},
    {.kind = Kind::Label, .name = "Label5", .container = "Shape2", .left = 240, .top = 3480, .width = 495, .height = 210, .foreColor = kBar, .backColor = kBar},
    {.kind = Kind::Label, .name = "Label6", .container = "Shape2", .left = 240, .top = 3720, .width = 7000, .height = 240, .foreColor = vbBlack, .backColor = vbWhite},
};
// clang-format on

} // namespace

// Timer1 is designed with interval 0, so the countdown waits until a click gives it an interval of
// 500. The handlers capture this and live in the form's own members.
AboutBox::AboutBox() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    Timer1.onTimer = [this] { countdown(); };
    // The date, the time, the bar and the panel start the closing countdown; the window,
    // the picture and the names close at once.
    for (Control* c : {static_cast<Control*>(&Datum), static_cast<Control*>(&uhr),
                       static_cast<Control*>(&Label5), static_cast<Control*>(&Shape2)})
        c->onClick = [this] { Timer1.setInterval(500); };
    // The casts give the braced list one common element type; without them the range loop could
    // not deduce a type from an image and labels together.
    for (Control* c :
         {static_cast<Control*>(&Image3), static_cast<Control*>(&Label2), static_cast<Control*>(&Label3)})
        c->onClick = [this] { unload(); };
    onClick = [this] { unload(); };
}

void AboutBox::load() {
    // The size is taken from the panel first because the centring below reads the form's own
    // height and width. On a screen 11520 high, the 4200 high box gets top 5760 - 2100 = 3660.
    setWidth(Shape2.width());
    setHeight(Shape2.height());
    setTop(app().screen().height() / 2 - height() / 2);
    setLeft(app().screen().width() / 2 - width() / 2);
    // One reading of the clock serves both labels, so time and date cannot come from different
    // sides of midnight.
    const QDateTime now = plat::sys::Clock::now();
    uhr.setCaption(now.time().toString(QStringLiteral("hh:mm:ss")));
    uhr.refresh();
    Datum.setCaption(now.date().toString(QStringLiteral("dd.MM.yyyy")));
    Datum.refresh();
    // Loaded again while a file loads (settings applied touch it), the box names the file,
    // its table and folder, never its design's placeholders.
    if (const Velmora& s = vm(); !s.DbFileName.isEmpty()) {
        // The colour follows the mode held by vm(), whereas ShowAbout() takes it from the INI
        // file.
        Label7.setForeColor(s.isReadOnly() ? kReadOnlyColor : kWritableColor);
        Label7.setCaption(s.DbFileName);
        Label10.setCaption(s.WorkDir);
        Label9.setCaption(s.AddressTableName);
    }
    show();
}

// Each tick takes 1000 off the bar and closes the box once 1000 or less is left. From the 7000 set
// by ShowAbout() the widths run 6000, 5000, 4000, 3000, 2000, 1000, so the sixth tick unloads it;
// a bar of 2000 or less closes on the first tick.
void AboutBox::countdown() {
    Label5.setWidth(Label5.width() - 1000);
    Label6.setCaption(QStringLiteral(" "));
    if (Label5.width() <= 1000)
        unload();
}

// File, folder, table and mode come from the caller and not from vm(), so the splash does not
// depend on vm() already naming the file.
void AboutBox::ShowSplash(const QString& fileName, const QString& workDir, const QString& table,
                          bool readOnly) {
    auto& box = Application::current().get<AboutBox>();
    box.Label7.setForeColor(readOnly ? kReadOnlyColor : kWritableColor);
    box.Label7.setCaption(fileName);
    box.Label10.setCaption(workDir);
    box.Label9.setCaption(table);
    box.show();
}

// The width is used as given, without a limit; the last step of the settings loader, 7000, is the
// full bar.
void AboutBox::Progress(int barWidth, const QString& status) {
    auto& box = Application::current().get<AboutBox>();
    box.Label5.setWidth(barWidth);
    // An empty status leaves the previous text standing, so a caller can move the bar alone.
    if (!status.isEmpty()) {
        box.Label6.setCaption(status);
        box.Label6.refresh();
    }
}

void AboutBox::ShowAbout(const QString& programStarts, int modal, const std::function<void()>& fitPicture) {
    auto& s = vm();
    auto& box = Application::current().get<AboutBox>();
    // A full bar gives the countdown its whole length, and interval 0 stops a countdown that an
    // earlier click left running, which would otherwise close the box under the reader.
    box.Label5.setWidth(7000);
    box.Timer1.setInterval(0);
    // Serves as the default for the three lookups below, so a key the INI file does not give shows
    // this text.
    const QString unregistered = QStringLiteral("nicht registriert");
    box.Label7.setCaption(GetINIString(QStringLiteral("Filename"), unregistered));
    box.Label10.setCaption(GetINIString(QStringLiteral("Workdir"), unregistered));
    box.Label9.setCaption(GetINIString(QStringLiteral("Dbvelmora"), unregistered));
    // Just the exact text "1" counts as read-only; a key that is not there falls back to "0" and
    // gets the writable colour.
    const bool readOnly = GetINIString(QStringLiteral("ReadOnly"), QStringLiteral("0")) == QLatin1String("1");
    box.Label7.setForeColor(readOnly ? kReadOnlyColor : kWritableColor);
    box.Label4.setCaption(programStarts);
    // The count and its caption are designed hidden and made visible here, which keeps them off
    // the splash during start-up.
    box.Label4.setVisible(true);
    box.Label12.setVisible(true);
    // With no picture set, Image3 keeps what it has and fitPicture is not called.
    if (!s.Settings[settings::item::Picture].isEmpty()) {
        box.Image3.loadPicture(plat::sys::Folders::normalize(s.Settings[settings::item::Picture]));
        // Calling an empty std::function would throw, and the parameter is empty by default.
        if (fitPicture)
            fitPicture();
    }
    // The box showed itself modeless when it loaded; a window already shown stays
    // modeless, and activating the main window closes it.
    box.show(box.isShown() ? vbModeless : modal);
}

} // namespace velmora
