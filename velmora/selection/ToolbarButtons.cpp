/*
 * Routes a click on each of three main window buttons to one of two roles, picked at click time by
 * whether an entry is open for input. install wires the handlers; click then either works on the
 * text box named by the key in Label10, or hands over to the selection switch, the sort button or
 * the export window. The key is read anew for each operation, so no box pointer is kept between
 * clicks. Cut and copy pass text to paste through the clipboard alone.
 */
#include "velmora/selection/ToolbarButtons.h"

#include "platform/forms/Application.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/RichTextBox.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/selection/SelectionSwitch.h"
#include "velmora/selection/SortButton.h"
#include "velmora/selection/frmExport.h"

#include <QWidget>

namespace velmora {

using namespace plat::forms;

namespace {

struct ButtonRow {
    ToolbarButtons::Button which;
    const char* name;
    const char* editHint;
    const char* hint;
};

// row() uses the enum value as index, so the entries must stand in the order of Button: Selection
// 0, Sort 1, Export 2.
const ButtonRow kButtons[] = {
    {ToolbarButtons::Button::Selection, "Command3D23", "Ausschneiden",
     " Eintragsfreigabe nach Feldauswahlstext "},
    {ToolbarButtons::Button::Sort, "Command3D24", "Kopieren", " Datenbanksortierung "},
    {ToolbarButtons::Button::Export, "Command3D25", "Einfügen", "Datenbank Export"},
};

const ButtonRow& row(ToolbarButtons::Button which) {
    return kButtons[int(which)];
}

// A box that is no RichTextBox is cast to TextBox unchecked, so boxForKey may name boxes of these
// two kinds only.
QString selectedText(Control& box) {
    if (auto* rich = dynamic_cast<RichTextBox*>(&box))
        return rich->selText();
    return static_cast<TextBox&>(box).selText();
}

void replaceSelection(Control& box, const QString& text) {
    if (auto* rich = dynamic_cast<RichTextBox*>(&box))
        rich->setSelText(text);
    else
        static_cast<TextBox&>(box).setSelText(text);
}

Control* keyedBox() {
    const QString key = SelectionCommon::main().ctl<Label>(QStringLiteral("Label10")).caption();
    return ToolbarButtons::boxForKey(key);
}

void otherRole(ToolbarButtons::Button which) {
    switch (which) {
    case ToolbarButtons::Button::Selection:
        SelectionSwitch::run();
        break;
    case ToolbarButtons::Button::Sort:
        SortButton::run();
        break;
    case ToolbarButtons::Button::Export:
        Application::current().get<frmExport>().show(vbModal);
        break;
    }
}

} // namespace

Control* ToolbarButtons::boxForKey(const QString& key) {
    auto& hm = SelectionCommon::main();
    bool isNumber = false;
    const int n = key.toInt(&isNumber);
    // The round trip through QString::number takes only the plain spelling: "7" gives box 7, while
    // "07" also parses as 7 but is turned down.
    if (isNumber && n >= 0 && n <= 22 && key == QString::number(n))
        return &hm.feld(n);
    for (int i = 0; i <= 2; ++i)
        if (key == QStringLiteral("Bank %1").arg(i))
            return &hm.feldbank(i);
    if (key == QLatin1String("Bemerkung"))
        return &hm.Bemerkung;
    return nullptr;
}

// The clipboard is emptied first, so without a keyed box it ends up empty. The text is copied out
// before the selection is replaced with nothing; the other way round there would be none left to
// copy.
void ToolbarButtons::cut() {
    Clipboard::clear();
    if (Control* box = keyedBox()) {
        Clipboard::setText(selectedText(*box));
        replaceSelection(*box, QString());
        box->setFocus();
    }
}

void ToolbarButtons::copy() {
    Clipboard::clear();
    if (Control* box = keyedBox()) {
        Clipboard::setText(selectedText(*box));
        box->setFocus();
    }
}

void ToolbarButtons::paste() {
    if (Control* box = keyedBox()) {
        replaceSelection(*box, Clipboard::getText());
        box->setFocus();
    }
}

void ToolbarButtons::click(Button which) {
    // This test comes before the hourglass is set, so leaving here needs no pointer reset.
    if (SelectionCommon::privacyShown())
        return;
    Control& button = SelectionCommon::main().ctl<Control>(QString::fromLatin1(row(which).name));
    button.setMousePointer(vbHourglass);
    if (SelectionCommon::editOpen()) {
        switch (which) {
        case Button::Selection:
            cut();
            break;
        case Button::Sort:
            copy();
            break;
        case Button::Export:
            paste();
            break;
        }
    } else {
        // The sort and export windows open modally, so the hourglass stays on the button until
        // they are closed.
        otherRole(which);
    }
    button.setMousePointer(vbArrow);
}

void ToolbarButtons::install(Hauptmaske& hm) {
    for (const ButtonRow& b : kButtons) {
        Control& button = hm.ctl<Control>(QString::fromLatin1(b.name));
        // A click must leave the focus, and the selection, in the entry box it acts on.
        button.widget()->setFocusPolicy(Qt::TabFocus);
        const Button which = b.which;
        button.onClick = [which] { click(which); };
        const QString editHint = QString::fromUtf8(b.editHint), hint = QString::fromUtf8(b.hint);
        button.onMouseMove = [editHint, hint](int, int, double, double) {
            SelectionCommon::setStatus(SelectionCommon::editOpen() ? editHint : hint);
        };
    }
    // The sort column's label is bold while the sort button is held down.
    Control& sort = hm.ctl<Control>(QStringLiteral("Command3D24"));
    // Only outside editing does this button sort; while an entry is open it copies, and the label
    // stays as it is.
    sort.onMouseDown = [](int, int, double, double) {
        if (!SelectionCommon::editOpen())
            SelectionCommon::main().ctl<Label>(QStringLiteral("SortiertNach")).setFontBold(true);
    };
    sort.onMouseUp = [](int, int, double, double) {
        if (!SelectionCommon::editOpen())
            SelectionCommon::main().ctl<Label>(QStringLiteral("SortiertNach")).setFontBold(false);
    };
}

} // namespace velmora
