/*
 * Shows one field's stored values in List1, with the number of entries holding each beside it in
 * List3, and lets the user pick, add or remove a value. An opener such as openForField sets the
 * captions of Label2 (the file) and Label3 (the field) before LoadPickList runs, because loading,
 * saving and picking take their file and field from those captions. Row n of List1 and row n of
 * List3 belong together, so every change keeps the two in step. What a load leaves out of the
 * lists waits in beyondLimit_ and afterEnd_ until SavePickList hands it back to the file.
 */
#include "velmora/selection/Cidadefrm.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/WindowDrag.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/PickListFile.h"
#include "velmora/settings/Message.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

// keyPreview lets the form's own key handler see Escape whichever control has the focus. With
// border style 0 there is no title bar to move the window by, which is why the constructor
// installs WindowDrag.
const FormDesign kForm{
    .name = "Cidadefrm", .width = 4320, .height = 4620, .borderStyle = 0, .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label2", .left = 60, .top = 60, .width = 2700, .height = 225, .caption = "Filename", .foreColor = 0x808080},
    {.kind = Kind::Label, .name = "Label3", .left = 2820, .top = 60, .width = 1440, .height = 225, .caption = "Label3", .fontSize = 7, .alignment = 1},
    {.kind = Kind::ListBox, .name = "List1", .left = 60, .top = 300, .width = 3420, .height = 2370, .tabIndex = 0},
    {.kind = Kind::ListBox, .name = "List3", .left = 3480, .top = 300, .width = 780, .height = 2370, .tabIndex = 6},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 60, .top = 2730, .width = 2070, .height = 330, .caption = "Auswählen", .tabIndex = 7, .visible = false},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 2190, .top = 2730, .width = 2070, .height = 330, .caption = "Laden", .tabIndex = 5},
    {.kind = Kind::Label, .name = "Label1", .left = 60, .top = 3150, .width = 4200, .height = 225, .caption = "Feldtext hinzufügen:"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 60, .top = 3390, .width = 4200, .height = 315, .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 60, .top = 3840, .width = 1350, .height = 375, .caption = "Hinzufügen", .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 1485, .top = 3840, .width = 1350, .height = 375, .caption = "Löschen", .tabIndex = 3},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 2910, .top = 3840, .width = 1350, .height = 375, .caption = "Abbrechen", .tabIndex = 4},
};
// clang-format on

// The main window's boxes in the order a chosen value is offered to them.
constexpr int kBoxOrder[] = {5, 4,  6,  8,  10, 7,  0,  1,  2,  3,  12, 11,
                             9, 20, 19, 21, 22, 14, 15, 17, 13, 18, 16};

// Label2 shows a file name with its extension, while filePath expects the bare name. Only the part
// after the last dot is cut: "a.b.c" gives "a.b".
QString pickListPath(const QString& fileName) {
    return PickListFile::filePath(vm().WorkDir, QFileInfo(fileName).completeBaseName());
}

} // namespace

Cidadefrm::Cidadefrm() : Form(kForm, kControls) {
    onLoad = [this] {
        // Centred over the main window until the opener places it.
        if (Form* hm = app().loadedByName(QStringLiteral("Hauptmaske"))) {
            // With the main window at top 1000 and 9000 high, the picker's top is 1000 + 4500 -
            // 2310 = 3190.
            setTop(hm->top() + hm->height() / 2 - height() / 2);
            setLeft(hm->left() + hm->width() / 2 - width() / 2);
        }
    };
    onActivate = [this] { activate(); };
    onKeyDown = [this](int& key, int) {
        if (key == vbKeyEscape)
            unload();
    };
    List1.onClick = [this] { list1Click(); };
    List1.onDblClick = [this] { ChoosePickedValue(); };
    List1.onKeyPress = [this](int& key) {
        if (key == 13)
            ChoosePickedValue();
    };
    // The pick and the deletion read List1's index alone, so a click on a count has to move the
    // selection there.
    List3.onClick = [this] { List1.setListIndex(List3.listIndex()); };
    List3.onDblClick = [this] { ChoosePickedValue(); };
    Command5.onClick = [this] { ChoosePickedValue(); };
    Command1.onClick = [this] { SavePickList(); };
    Text1.onKeyDown = [this](int& key, int) {
        if (key == 13)
            SavePickList();
    };
    Command3.onClick = [this] { deleteValue(); };
    // Reads the file afresh with the limit of 10000 instead of the opener's 1000, so rows removed
    // but not yet saved come back.
    Command4.onClick = [this] { LoadPickList(kFullLimit); };
    Command2.onClick = [this] { unload(); };
    WindowDrag::install(*this);
}

// Both tails are replaced on each load, so they fit the rows now listed. For a file of 1200 values
// without an empty one, limit 1000 lists 1000 and keeps 200 in beyondLimit_; limit 10000 lists all
// 1200 and keeps none.
void Cidadefrm::LoadPickList(int limit) {
    List1.clear();
    List3.clear();
    const auto contents = PickListFile::read(pickListPath(Label2.caption()), limit);
    beyondLimit_ = contents.beyondLimit;
    afterEnd_ = contents.afterEnd;
    // The counts come back in the order of the values, which is what lets one index serve both
    // lists below.
    const auto counts = PickListFile::count(vm().AddressRs, Label3.caption(), contents.values);
    for (int i = 0; i < contents.values.size(); ++i) {
        List1.addItem(contents.values[i]);
        List3.addItem(QStringLiteral(" %1").arg(counts[i]));
    }
}

void Cidadefrm::SavePickList() {
    const QString typed = Text1.text();
    // A quote would end the value early in the file and change what is read back.
    if (typed.contains(QLatin1Char('"'))) {
        MsgBox(
            QStringLiteral("Ein Wert mit Anführungszeichen (\") kann nicht in die Liste aufgenommen werden."),
            vbOKOnly + vbExclamation);
        // The window stays open with the text in place, so the user can correct it.
        return;
    }
    QStringList values;
    for (int i = 0; i < List1.listCount(); ++i)
        values << List1.list(i);
    QString error;
    const QString path = pickListPath(Label2.caption());
    // The values come from List1 as it stands, which is how a deletion reaches the file. Both
    // tails must go along, or saving a list cut at the limit would lose the rest.
    if (!PickListFile::write(path, values, beyondLimit_, typed, afterEnd_, &error))
        MsgBox(QStringLiteral(
                   "Die Liste %1 konnte nicht gespeichert werden; die bisherige Datei bleibt erhalten.")
                   .arg(QFileInfo(path).fileName()),
               vbOKOnly + vbExclamation);
    unload();
}

// Without a selected row the value is empty, and the target box is emptied with it.
void Cidadefrm::ChoosePickedValue() {
    const QString value = List1.listIndex() >= 0 ? List1.list(List1.listIndex()) : QString();
    Form* selection = app().loadedByName(QStringLiteral("Selektierung"));
    // The selection window takes the value only while it is shown; if it is merely loaded, the
    // value goes to the main window. Its box is reached by name, so this code needs nothing of
    // that window's class.
    if (selection && selection->isShown()) {
        if (Control* box = selection->control(QStringLiteral("Wert1")))
            box->set(QStringLiteral("Text"), value);
    } else if (auto* hm = app().peek<Hauptmaske>()) {
        // The loop does not stop at a match: each box whose description resolves to this field
        // gets the value.
        for (int k : kBoxOrder)
            if (PickListFile::fieldName(hm->beschreibung(k).caption()) == Label3.caption())
                hm->feld(k).setText(value);
    }
    unload();
}

// Only the lists change here; the file keeps the value until Command1 saves, and Escape or
// Command2 drops the deletion.
void Cidadefrm::deleteValue() {
    const int row = List1.listIndex();
    if (row >= 0) {
        List1.removeItem(row);
        List3.removeItem(row);
    }
    // Another deletion needs a new click in List1, which enables the button again. Text1 is
    // emptied and locked so that the save, now labelled OK, adds no text.
    Command3.setEnabled(false);
    Command1.setCaption(QStringLiteral("OK"));
    Text1.setText(QString());
    Text1.setEnabled(false);
}

void Cidadefrm::list1Click() {
    if (List1.listCount() > 0)
        Command3.setEnabled(true);
    Command5.setVisible(List1.listIndex() >= 0);
    // An index of -1 passes this test too, so List3 follows when List1 has no selection.
    if (List1.listIndex() < List3.listCount())
        List3.setListIndex(List1.listIndex());
}

void Cidadefrm::activate() {
    app().unload<Message>();
    // Opened from the main window, the picker may find no selection window loaded; the panel is
    // then left alone.
    if (Form* selection = app().loadedByName(QStringLiteral("Selektierung")))
        if (Control* busy = selection->control(QStringLiteral("SSPanel1")))
            busy->setVisible(false);
}

void Cidadefrm::openForField(int i) {
    auto& app = Application::current();
    auto* hm = app.peek<Hauptmaske>();
    if (!hm)
        return;
    // ChoosePickedValue compares names made by the same fieldName call, so both places must derive
    // the name alike or a picked value finds no box.
    const QString name = PickListFile::fieldName(hm->beschreibung(i).caption());
    const QString path = PickListFile::filePath(vm().WorkDir, name);
    auto& picker = app.get<Cidadefrm>();
    picker.Label2.setCaption(QFileInfo(path).fileName());
    picker.Label3.setCaption(name);
    picker.LoadPickList(kMainWindowLimit);
    // Selecting the first row lets Enter in the list pick at once; an empty list has no row 0 to
    // select.
    if (picker.List1.listCount() > 0)
        picker.List1.setListIndex(0);
    picker.Label1.setCaption(QStringLiteral("Hinzufügen ") + name);
    picker.setCaption(name);
    picker.Text1.setText(hm->feld(i).text());
    bool ok = false;
    const auto& s = vm().Settings;
    // Set after the centring in onLoad, so a stored place wins. Each axis stands alone: if setting
    // 160 is a number and 161 is empty, the top is the stored one and the left stays centred.
    // fitToScreen comes last, as it has to work on the final place.
    if (const double top = s[160].trimmed().toDouble(&ok); ok)
        picker.setTop(top);
    if (const double left = s[161].trimmed().toDouble(&ok); ok)
        picker.setLeft(left);
    picker.fitToScreen();
    picker.show();
}

} // namespace velmora
