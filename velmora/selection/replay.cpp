/*
 * Shows a list of address entries read from a history file and brings the main window to the one
 * clicked. Opening a file turns each stored value into a line of text, made from the address
 * table, and a number kept as the line's item data; jump works from that number, not from the
 * text. Removing and clearing change only the list on screen, while saving asks before it replaces
 * a file. The text is made at load time, so later changes to the table show up only when a list is
 * read again.
 */
#include "velmora/selection/replay.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/HistoryListFile.h"
#include "velmora/selection/SelectionCommon.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "replay",
                       .caption = "Verlauf",
                       .left = 12000,
                       .top = 1200,
                       .width = 4875,
                       .height = 4650,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 12, .width = 795, .height = 585, .caption = "Zuletzt"},
    {.kind = Kind::Command3D, .name = "Command3D5", .left = 810, .width = 795, .height = 585, .caption = "Öffnen"},
    {.kind = Kind::Command3D, .name = "Command3D2", .left = 1605, .width = 795, .height = 585, .caption = "Sichern"},
    {.kind = Kind::Command3D, .name = "Command5", .left = 2400, .width = 795, .height = 585, .caption = "Entfernen", .enabled = false},
    {.kind = Kind::Command3D, .name = "Command3d4", .left = 3210, .width = 795, .height = 585, .caption = "Leeren"},
    {.kind = Kind::Command3D, .name = "Command3D6", .left = 4020, .width = 795, .height = 585, .caption = "Schliessen"},
    {.kind = Kind::Label, .name = "Label1", .left = 60, .top = 660, .width = 4716, .height = 252, .caption = "Ausgewählte Einträge"},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .left = 36, .top = 900, .width = 4785, .height = 3345},
    {.kind = Kind::Panel3D, .name = "Panel3D1", .top = 4380, .width = 4875, .height = 270, .alignment = 1},
    {.kind = Kind::Label, .name = "Label2", .left = 5232, .top = 6192, .width = 108, .height = 192, .caption = "0"},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

constexpr double kMinSize = 5000;

// Control name and the hint shown in Panel3D1 while the mouse is over it. The names are looked up
// with ctl, so they must match kControls, including the small d in Command3d4.
const char* const kHints[][2] = {
    {"Command3D1", "Letzten Verlauf öffnen"},
    {"Command3D2", "Daten speichern"},
    {"Command3D5", "Verlaufsdatei öffnen"},
    {"Command3d4", "Alle Einträge aus der Liste löschen"},
    {"Command5", "Ausgewählten Eintrag aus der Liste löschen"},
    {"Command3D6", "Verlauf schliessen"},
};

QString lastUserPath() {
    return plat::sys::Folders::join(vm().WorkDir, QStringLiteral("lastuser.dat"));
}

} // namespace

replay::replay() : Form(kForm, kControls) {
    onLoad = [this] { openLast(); };
    Command3D1.onClick = [this] { openLast(); };
    Command3D5.onClick = [this] { openChosen(); };
    Command3D2.onClick = [this] { save(); };
    Command3d4.onClick = [this] { clearList(); };
    Command5.onClick = [this] { removeItem(); };
    Command3D6.onClick = [this] { closeWindow(); };
    closeBy(Command3D6);
    Schnelleauswahlliste.onClick = [this] { jump(); };
    onActivate = [this] {
        // The serial-letter list gives the colours.
        if (Form* w = app().byName(QStringLiteral("mala"))) {
            const Control* letters = w->control(QStringLiteral("Schnelleauswahlliste"));
            Schnelleauswahlliste.setBackColor(letters->backColor());
            Schnelleauswahlliste.setForeColor(letters->foreColor());
        }
    };
    onResize = [this] { keepSize(); };
    // Escape hides the window without storing its place and size; closeWindow does that.
    onKeyDown = [this](int& key, int) {
        if (key == vbKeyEscape) {
            key = 0;
            hide();
        } else if (key == vbKeyF1) {
            MsgBox(QStringLiteral("ESC = Sair \r"), vbOKOnly);
        }
    };
    for (const auto& h : kHints) {
        const QString text = QString::fromUtf8(h[1]);
        ctl<Control>(QString::fromLatin1(h[0])).onMouseMove = [this, text](int, int, double, double) {
            Panel3D1.setCaption(text);
        };
    }
    Schnelleauswahlliste.onMouseMove = [this](int, int, double, double) {
        if (Schnelleauswahlliste.listCount() > 0)
            Panel3D1.setCaption(QStringLiteral("Eintrag auswählen"));
    };
    onMouseMove = [this](int, int, double, double) { Panel3D1.setCaption(QString()); };
}

// Command5 is set apart from the others: even when all is enabled it needs a marked line to
// remove.
void replay::enableCommands(bool on) {
    for (CommandButton* b : {&Command3D1, &Command3D2, &Command3d4, &Command3D5, &Command3D6})
        b->setEnabled(on);
    Schnelleauswahlliste.setEnabled(on);
    Command5.setEnabled(on && Schnelleauswahlliste.listIndex() >= 0);
}

// Builds one list line, its parts separated by tabs. The table is opened afresh for each value.
// When the database, the table or the entry cannot be had, the value itself is returned with a
// remark, so a missing entry still takes a line: " 17 " becomes 17, a tab and "(kein Eintrag)".
QString replay::itemText(const QString& value) {
    Velmora& s = vm();
    const QString missing = value.trimmed() + QStringLiteral("\t(kein Eintrag)");
    if (!s.AddressDb.isOpen())
        return missing;
    auto table = s.AddressDb.openRecordset(s.AddressTableName);
    if (!table || !SelectionCommon::findEntry(*table, value))
        return missing;
    const QString number = table->text(QStringLiteral("Laufendenummer"));
    // Only a null Firma gives the dashes; an empty text goes on to the full line, where it leaves
    // nothing between two tabs.
    if (table->value(QStringLiteral("Firma")).isNull())
        return number + QStringLiteral("\t------------------------");
    return QStringList{number, table->text(QStringLiteral("Firma")), table->text(QStringLiteral("Vorname")),
                       table->text(QStringLiteral("Nachname"))}
        .join(QLatin1Char('\t'));
}

// Fills the list from the given file. The commands are off meanwhile, so none can change the list
// half way through, and turning them on again also works out Command5 for the new list.
void replay::LoadHistoryListFile(const QString& path) {
    enableCommands(false);
    setMousePointer(vbHourglass);
    Schnelleauswahlliste.clear();
    for (const QString& value : HistoryListFile::read(path)) {
        qint64 n = 0;
        // A value that is no whole number keeps its place with the number 0.
        if (!SelectionCommon::wholeNumber(value, n))
            n = 0;
        Schnelleauswahlliste.addItem(itemText(value));
        // newIndex names the line just added, so this must follow addItem directly; jump later
        // reads the number from here.
        Schnelleauswahlliste.setItemData(Schnelleauswahlliste.newIndex(), n);
    }
    enableCommands(true);
    setMousePointer(vbDefault);
}

// The path also goes into the dialog state, where the next open or save dialog finds it.
void replay::openLast() {
    CMDialog1.state().fileName = lastUserPath();
    LoadHistoryListFile(lastUserPath());
}

void replay::prepareDialog(const QString& filter, const QString& title) {
    auto& st = CMDialog1.state();
    st.filter = filter;
    st.filterIndex = 2;
    st.flags = 4;
    st.dialogTitle = title;
    if (st.initDir.isEmpty())
        st.initDir = vm().WorkDir;
}

void replay::openChosen() {
    prepareDialog(QStringLiteral("Verlaufslisten (*.dat)|*.dat|"), QStringLiteral("Liste laden"));
    // Cancelled: the list stays as it is.
    if (!CMDialog1.showOpen() || CMDialog1.fileName().isEmpty())
        return;
    LoadHistoryListFile(CMDialog1.fileName());
}

void replay::save() {
    prepareDialog(QStringLiteral("Eintragsliste (*.dat)|*.dat|"), QStringLiteral("Liste speichern"));
    if (!CMDialog1.showSave() || CMDialog1.fileName().isEmpty())
        return;
    const QString path = CMDialog1.fileName();
    // Asked here, before anything is written; No is the default button, so a bare Enter keeps the
    // existing file.
    if (plat::sys::Files::exists(path)) {
        vm().MsgBoxAnswer =
            MsgBox(QStringLiteral("Bestehende Datei überschreiben ") + path + QStringLiteral(" ?"),
                   vbYesNo + vbDefaultButton2, QStringLiteral("Speichern unter"));
        if (vm().MsgBoxAnswer.toInt() == vbNo)
            return;
    }
    QString error;
    if (!HistoryListFile::write(path, HistoryListFile::listedNumbers(), plat::sys::Clock::now(), &error))
        MsgBox(QStringLiteral("Die Verlaufsliste konnte nicht gespeichert werden; die bisherige Datei bleibt "
                              "erhalten.\r") +
                   error,
               vbOKOnly + vbExclamation);
}

// Empties the list on screen after a Yes; the history file on disk is not touched.
void replay::clearList() {
    vm().MsgBoxAnswer = MsgBox(QStringLiteral("Gesamte Verlaufsliste löschen ?\r"), vbYesNo + vbQuestion,
                               QStringLiteral("Verlauf löschen"));
    if (vm().MsgBoxAnswer.toInt() != vbYes)
        return;
    Schnelleauswahlliste.clear();
    Command5.setEnabled(false);
}

void replay::removeItem() {
    if (Schnelleauswahlliste.listIndex() >= 0)
        Schnelleauswahlliste.removeItem(Schnelleauswahlliste.listIndex());
    Command5.setEnabled(Schnelleauswahlliste.listIndex() >= 0);
}

// Does nothing while an entry is open for input, so the entry being edited is not replaced.
void replay::jump() {
    if (SelectionCommon::editOpen() || Schnelleauswahlliste.listIndex() < 0)
        return;
    const qint64 n = Schnelleauswahlliste.itemData(Schnelleauswahlliste.listIndex());
    Command5.setEnabled(true);
    auto& hm = SelectionCommon::main();
    // Read before ShowEntryByNumber moves the main window, as the caption of the previous entry is
    // needed afterwards.
    const QString was = hm.datalabel.caption();
    qint64 shown = -1;
    const bool same = SelectionCommon::wholeNumber(hm.LaufendeNummer.caption(), shown) && shown == n;
    // An entry that is not in the main list (a number of an earlier session, one hidden by
    // the filters) leaves the main window as it was; a deleted or unreadable one has been said.
    if (n <= 0 || ShowEntryByNumber(n) != Reached::Yes)
        return;
    Label2.setCaption(QString::number(n));
    // dataold takes the caption from before the jump, but not when the entry was on view already:
    // that would put the same entry's own caption there.
    if (!same)
        hm.dataold.setCaption(was);
    ShowRecordPosition();
}

// Stores place and size as whole numbers, then hides the window; it is not unloaded here, so the
// list stays filled.
void replay::closeWindow() {
    auto& s = vm().Settings;
    s[114] = QString::number(qRound(top()));
    s[115] = QString::number(qRound(left()));
    s[116] = QString::number(qRound(height()));
    s[117] = QString::number(qRound(width()));
    hide();
}

void replay::keepSize() {
    if (windowState() != vbNormal)
        return;
    // The design size, 4875 by 4650, lies below this minimum, so a resize at that size grows the
    // window to 5000 by 5000.
    if (width() < kMinSize)
        setWidth(kMinSize);
    if (height() < kMinSize)
        setHeight(kMinSize);
    // The list follows the window: at 5000 by 5000, with Panel3D1 270 high and the list's top at
    // 900, it becomes 4750 wide and 5000 - (270 + 900 + 500) = 3330 high.
    Schnelleauswahlliste.setWidth(width() - 250);
    Schnelleauswahlliste.setHeight(height() - (Panel3D1.height() + Schnelleauswahlliste.top() + 500));
}

} // namespace velmora
