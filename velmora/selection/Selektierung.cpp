/*
 * Lets the user collect conditions, each a table column plus a value chosen in a modal picker, and
 * select one of them or tick Check1 to combine them all. Each change goes to conditions_ first and
 * the visible list is refilled from it, so a list index is also a condition index. okClick
 * publishes the result to the main window and hides this one, which lets SelectionSwitch::run read
 * the selection afterwards. Meanwhile panelRule signals pending changes through the main window's
 * indicator.
 */
#include "velmora/selection/Selektierung.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/Cidadefrm.h"
#include "velmora/selection/PickListFile.h"
#include "velmora/selection/SelectionCommon.h"

#include <QApplication>

namespace velmora {

using namespace plat::forms;

namespace {

// Label4 and Operatoren start to the right of this width and Wert1 below this height, so they lie
// outside the form's area; Label4 and Wert1 pass the column and the value between the methods.
const FormDesign kForm{.name = "Selektierung",
                       .caption = "Selektierung gleicher Felder",
                       .width = 5595,
                       .height = 2655,
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 24, .top = 24, .width = 1476, .height = 192, .caption = "Felder"},
    {.kind = Kind::ListBox, .name = "Datenfelder", .left = 24, .top = 240, .width = 1785, .height = 1785},
    {.kind = Kind::Label, .name = "Label2", .left = 1824, .top = 24, .width = 2028, .height = 192, .caption = "Filterbeschreibung"},
    {.kind = Kind::Label, .name = "Label6", .left = 4392, .top = 24, .width = 696, .height = 192, .caption = "Filter:"},
    {.kind = Kind::Label, .name = "Label5", .left = 5112, .top = 24, .width = 408, .height = 192, .caption = "0"},
    {.kind = Kind::ListBox, .name = "Abfragetexte", .left = 1812, .top = 240, .width = 3720, .height = 1005},
    {.kind = Kind::CommandButton, .name = "Loeschen", .left = 1824, .top = 1416, .width = 1850, .height = 276, .caption = "Löschen"},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 3690, .top = 1410, .width = 1850, .height = 276, .caption = "Deaktivieren"},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 1872, .top = 1752, .width = 258, .height = 204},
    {.kind = Kind::Label, .name = "Label3", .left = 2130, .top = 1725, .width = 1275, .height = 240, .caption = "Multi filter"},
    {.kind = Kind::Command3D, .name = "ok", .left = 3675, .top = 1680, .width = 1845, .height = 510, .caption = "OK"},
    {.kind = Kind::Command3D, .name = "abbruch", .left = 3660, .top = 1680, .width = 1848, .height = 504, .caption = "Abbrechen"},
    {.kind = Kind::Panel3D, .name = "SSPanel1", .top = 2250, .width = 5565, .height = 315, .caption = "Info"},
    {.kind = Kind::ListBox, .name = "Operatoren", .left = 5628, .top = 288, .width = 2010, .height = 1200},
    {.kind = Kind::Label, .name = "Label4", .left = 5640, .top = 48, .width = 648, .height = 192, .caption = "Label4"},
    {.kind = Kind::TextBox, .name = "Wert1", .left = 144, .top = 3048, .width = 1488, .height = 324},
};
// clang-format on

const char* const kOperators[] = {"LIKE", ">", "<", ">=", "<=", "BETWEEN", "NOT LIKE"};

// Neither text equals a caption SelectionSwitch knows, which is how run notices that the pick was
// changed.
const QString kLineChanged = QStringLiteral("Selktierung wird geändert...");
const QString kMultiChanged = QStringLiteral("Selektierung ändern...");
constexpr OleColor kDarkGreen = 0x008000; // RGB(0, 128, 0)
constexpr OleColor kWhite = 0xFFFFFF;

Frame& indicator() {
    return SelectionCommon::main().ctl<Frame>(QStringLiteral("Selektiert"));
}

} // namespace

Selektierung::Selektierung() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    onKeyDown = [this](int& key, int) { keyDown(key); };
    Datenfelder.onClick = [this] { columnClick(); };
    Datenfelder.onMouseMove = [](int, int, double, double) {
        SelectionCommon::setStatus(QStringLiteral("Clique para selecionar campo"));
    };
    Abfragetexte.onClick = [this] { conditionClick(); };
    Abfragetexte.onDblClick = [this] { ok.click(); };
    Abfragetexte.onMouseMove = [](int, int, double, double) { SelectionCommon::setStatus(QString()); };
    Check1.onClick = [this] { panelRule(true); };
    Label3.onClick = [this] {
        // Same threshold as multiFilterRule, so the label cannot tick a box that is disabled.
        if (Abfragetexte.listCount() >= 2)
            Check1.setValue(Check1.value() == 0 ? 1 : 0);
    };
    Command1.onClick = [this] { deactivateClick(); };
    Loeschen.onClick = [this] { deleteClick(); };
    ok.onClick = [this] { okClick(); };
    // Unloading gives up the window's contents, whereas okClick hides it and keeps them.
    // buttonRule shows this button only while there are no conditions.
    abbruch.onClick = [this] { unload(); };
    // Esc and the close box: the conditions are kept for the next one, none is cancelled.
    ownClose = [this] { (Abfragetexte.listCount() == 0 ? abbruch : ok).click(); };
}

void Selektierung::load() {
    if (Form* hm = app().loadedByName(QStringLiteral("Hauptmaske"))) {
        setTop(hm->top());
        // Lines up the right edges: a main window at 1000 with width 12000 and a width of 5595
        // here give 1000 + 12000 - 5595 = 7405.
        setLeft(hm->left() + hm->width() - width());
    }
    Loeschen.setEnabled(false);
    Command1.setEnabled(false);
    ok.setVisible(false);
    Operatoren.setEnabled(false);
    Abfragetexte.clear();
    Check1.setEnabled(false);
    Velmora& s = vm();
    if (s.AddressDb.isOpen()) {
        if (auto table = s.AddressDb.openRecordset(s.AddressTableName)) {
            const auto defs = table->fieldDefs();
            // Offers the fields at positions 0 to 16 and 24, counted from zero. A table of 30
            // fields yields 18 entries, one of 20 fields yields 17. The choice goes by position,
            // so reordering the table's fields changes what is offered.
            for (int i = 0; i < defs.size() && i <= 24; ++i)
                if (i <= 16 || i == 24)
                    Datenfelder.addItem(defs[i].name);
        }
    }
    Operatoren.clear();
    for (const char* op : kOperators)
        Operatoren.addItem(QString::fromLatin1(op));
}

QString Selektierung::appliedFilter() const {
    // With the box ticked the selected line plays no part. Without it, only that line's condition
    // counts, and an index of -1 gives an empty filter.
    if (Check1.value() != 0)
        return conditions_.criteria();
    return conditions_.criterion(Abfragetexte.listIndex());
}

QString Selektierung::activeFilter() {
    // peek may give no window; the criteria stored by the last okClick then stand in, and these
    // join all conditions.
    if (auto* w = Application::current().peek<Selektierung>())
        return w->appliedFilter();
    return vm().SelectionCriteria;
}

QString Selektierung::filterInForce() {
    // While panelRule shows a pending change the caption differs, so the result is empty until the
    // selection is active again.
    if (SelectionCommon::main().ctl<Frame>(QStringLiteral("Selektiert")).caption() !=
        QLatin1String("Selektierung aktiv"))
        return {};
    return activeFilter();
}

void Selektierung::RefreshConditionList() {
    Abfragetexte.clear();
    for (const QString& line : conditions_.lines())
        Abfragetexte.addItem(line);
}

void Selektierung::OpenValuePicker() {
    const QString column = Label4.caption();
    const QString path = PickListFile::filePath(vm().WorkDir, column);
    auto& picker = app().get<Cidadefrm>();
    // Leaves the file name alone: "a/b/Ort.txt" gives "Ort.txt". Without a slash lastIndexOf
    // returns -1, and mid(0) keeps the whole text.
    picker.Label2.setCaption(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    picker.Label3.setCaption(column);
    picker.LoadPickList(Cidadefrm::kFullLimit);
    if (picker.List1.listCount() > 0)
        picker.List1.setListIndex(0);
    picker.move(left(), top());
    // Modal, so columnClick goes on only after the picker has closed and can then look at Wert1.
    picker.show(vbModal);
}

void Selektierung::columnClick() {
    // Kept because RefreshConditionList clears the list and with it the selection.
    const int remembered = Abfragetexte.listIndex();
    // AddCondition sets the column index to -1, and in that state there is no column to pick a
    // value for.
    if (Datenfelder.listIndex() < 0)
        return;
    const QString column = Datenfelder.text();
    SSPanel1.setCaption(QStringLiteral("Lade liste...\r") + column + QStringLiteral("..."));
    SSPanel1.setVisible(true);
    SSPanel1.refresh();
    Label4.setCaption(column);
    // Locked while the picker is up, so the remembered index still fits the list afterwards.
    Abfragetexte.setEnabled(false);
    OpenValuePicker();
    Abfragetexte.setEnabled(true);
    SSPanel1.setVisible(false);
    // AddCondition takes the column from here and clears it when done.
    pendingColumn_ = column;
    RefreshConditionList();
    // An empty Wert1 means no value was chosen: no condition is added and the earlier selection
    // returns. A remembered -1 leaves the list without one.
    if (Wert1.text().isEmpty()) {
        if (remembered < Abfragetexte.listCount())
            Abfragetexte.setListIndex(remembered);
    } else {
        AddCondition();
        Abfragetexte.setEnabled(true);
    }
}

void Selektierung::AddCondition() {
    // The 30th condition is still accepted and the 31st refused. The resets below run in both
    // cases, so a refused value does not linger in Wert1 for the next column.
    if (!conditions_.add(pendingColumn_, Wert1.text())) {
        MsgBox(QStringLiteral("Es können höchstens %1 Bedingungen gespeichert werden; die neue Bedingung "
                              "wurde nicht aufgenommen.")
                   .arg(SelectionConditions::kSlots),
               vbOKOnly + vbExclamation);
    } else {
        RefreshConditionList();
    }
    Datenfelder.setListIndex(-1);
    Operatoren.setListIndex(-1);
    Abfragetexte.setEnabled(true);
    Datenfelder.setEnabled(true);
    pendingColumn_.clear();
    Wert1.setText(QString());
    buttonRule();
    if (Abfragetexte.listIndex() >= 0) {
        Command1.setEnabled(true);
        Loeschen.setEnabled(true);
    }
    multiFilterRule(true);
    // Selects the newest condition, which add put at the end.
    if (Abfragetexte.listCount() > 0)
        Abfragetexte.setListIndex(Abfragetexte.listCount() - 1);
}

void Selektierung::conditionClick() {
    if (Abfragetexte.listIndex() >= 0) {
        Command1.setEnabled(true);
        Loeschen.setEnabled(true);
    }
    // Picking a line does not change how many there are, so the tick is left alone here and in
    // deactivateClick.
    multiFilterRule(false);
    panelRule(false);
}

void Selektierung::deactivateClick() {
    if (Abfragetexte.listIndex() >= 0) {
        // Only the selection is dropped. The conditions stay, and run takes lines without a
        // selected one as the wish to switch the filter off.
        Abfragetexte.setListIndex(-1);
        Command1.setEnabled(false);
    }
    buttonRule();
    multiFilterRule(false);
}

void Selektierung::deleteClick() {
    const int k = Abfragetexte.listIndex();
    // With no line selected k is -1, remove refuses it, and the beep is the only effect.
    if (!conditions_.remove(k)) {
        QApplication::beep();
        return;
    }
    Loeschen.setEnabled(false);
    Abfragetexte.setListIndex(-1);
    // Refilled because the conditions behind the removed one have moved up an index.
    RefreshConditionList();
    buttonRule();
    multiFilterRule(true);
    if (Abfragetexte.listIndex() >= 0)
        Command1.setEnabled(true);
    Label5.setCaption(QString::number(Abfragetexte.listCount()));
    if (Abfragetexte.listCount() > 0)
        Abfragetexte.setListIndex(Abfragetexte.listCount() - 1);
    // From here on panelRule measures later picks against the line now selected, and run compares
    // Label18 with it.
    saved.conditionText = Abfragetexte.text();
}

void Selektierung::okClick() {
    // Joins all conditions even when Check1 is off; run takes the filter it applies from
    // appliedFilter.
    vm().SelectionCriteria = conditions_.criteria();
    auto& hm = SelectionCommon::main();
    hm.AdresseAendern.setEnabled(true);
    hm.AdresseLoeschen.setEnabled(true);
    Label5.setCaption(QString::number(Abfragetexte.listCount()));
    buttonRule();
    multiFilterRule(true);
    const int k = Abfragetexte.listIndex();
    // On the next opening run copies this text into saved.conditionText, where it stands for the
    // unchanged pick.
    hm.ctl<Label>(QStringLiteral("Label18")).setCaption(Abfragetexte.text());
    auto& label19 = hm.ctl<Label>(QStringLiteral("Label19"));
    // With the box off and no line selected, Label19 keeps its text.
    if (Check1.value() != 0)
        label19.setCaption(QStringLiteral("Multiselektierung"));
    else if (k >= 0 && k < conditions_.count())
        label19.setCaption(conditions_.value(k));
    // Ends the modal show in run but keeps conditions, selection and tick for it to read.
    hide();
}

void Selektierung::keyDown(int& key) {
    if (key == vbKeyEscape) {
        // key is a reference, so zeroing it tells the caller that Esc has been used up.
        key = 0;
        // With conditions in the list this clicks ok, so Esc takes over the current pick just as
        // the button does.
        ownClose();
    } else if (key == vbKeyF1) {
        MsgBox(QStringLiteral("Funções do teclado\r \rESC = Sair \r"), vbOKOnly);
    }
}

void Selektierung::buttonRule() {
    const bool empty = Abfragetexte.listCount() == 0;
    // The two buttons occupy nearly the same spot, so exactly one of them is visible.
    abbruch.setVisible(empty);
    ok.setVisible(!empty);
    if (empty) {
        Loeschen.setEnabled(false);
        Command1.setEnabled(false);
    } else {
        Loeschen.setEnabled(true);
    }
}

void Selektierung::multiFilterRule(bool uncheck) {
    const bool enabled = Abfragetexte.listCount() >= 2;
    Check1.setEnabled(enabled);
    // Going from two lines to one clears the tick, so that appliedFilter follows the selected line
    // again. Callers that merely change the selection pass false.
    if (!enabled && uncheck)
        Check1.setValue(0);
}

void Selektierung::panelRule(bool multiVariant) {
    Frame& panel = indicator();
    // Both the line and the tick must be back at their opening values. The saved caption then
    // returns, and run sees no pending change.
    if (Abfragetexte.text() == saved.conditionText && Check1.value() == saved.multiFilter) {
        panel.setCaption(saved.caption);
        panel.setBackColor(saved.backColor);
        panel.setForeColor(saved.foreColor);
        return;
    }
    // true comes from a click on Check1, false from a click on a condition; the two differ only in
    // the caption.
    if (!multiVariant)
        panel.setCaption(kLineChanged);
    else if (panel.caption() != kMultiChanged)
        panel.setCaption(kMultiChanged);
    panel.setBackColor(kDarkGreen);
    panel.setForeColor(kWhite);
}

} // namespace velmora
