/*
 * Carries out what a click, a double-click or a button means in either list window, and passes the
 * result to the print window or the main window. The shared state lives in captions and boxes: the
 * print marker "DRUCK", the range start in Text1, the part count in Label6 and the stop request in
 * Label3 of the print window. Item data of a list line is the running number by which its entry is
 * found.
 */
#include "velmora/letters/ListWindowActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListBox.h"
#include "velmora/core/RecordToFieldArray.h"
#include "velmora/core/Velmora.h"
#include "velmora/letters/malaview.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/RecordToMask.h"

namespace velmora {

using namespace plat::forms;

namespace {
Hauptmaske* mainWindow() {
    return Application::current().peek<Hauptmaske>();
}

// The leading whole number of a text; 0 when there is none.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    while (end < t.size() && t[end].isDigit())
        ++end;
    // "12 abc" gives 12; an empty text or a lone sign gives 0 because the conversion fails.
    return t.left(end).toInt();
}
} // namespace

bool ListWindowActions::findEntry(qint64 number) {
    return FindAddress(QStringLiteral("[Laufendenummer] = %1").arg(number)) == Found::Yes;
}

void ListWindowActions::lineClicked(ListBox& list, Label& position, const Label& printMarker) {
    const int p = list.listIndex();
    if (p < 0)
        return;
    malaview* view = malaview::visibleOne();
    // A run selects lines itself; the part the user marked stays as it was.
    if (view && view->partMode() && !view->running())
        view->Label6.setCaption(QString::number(p + 1 - leadingNumber(view->Text1.text())));
    position.setCaption(QString::number(p + 1));
    // A run loads its entries itself and leaves the main record set where it is.
    if (view && view->running())
        return;
    if (printMarker.caption() == QLatin1String("DRUCK")) {
        // The field array is refilled only when the entry was found; in either case the main
        // window is not touched.
        if (findEntry(list.itemData(p)))
            RecordToFieldArray();
        return;
    }
    // The line's entry read whole, as the file holds it now; one another program deleted
    // since the list was read is said, and the window keeps its entry.
    ShowEntryByNumber(list.itemData(p), true);
}

void ListWindowActions::lineDoubleClicked(ListBox& list, const QString& message) {
    malaview* view = malaview::visibleOne();
    if (!view || !view->partMode() || view->running() || list.listIndex() < 0)
        return;
    // Stores the zero-based index, the form the part count in lineClicked reckons with.
    view->Text1.setText(QString::number(list.listIndex()));
    MsgBox(message, vbOKOnly);
}

void ListWindowActions::mouseOverList() {
    if (malaview* view = malaview::visibleOne())
        view->Panel3D1.setCaption(QStringLiteral("Clique da mala direta para determinar o fim da impressão"));
}

void ListWindowActions::positionClicked(const Label& position) {
    malaview* view = malaview::visibleOne();
    if (view && !view->running())
        view->Text1.setText(position.caption());
}

void ListWindowActions::HideBankPanelAndNavigator() {
    auto& app = Application::current();
    if (Hauptmaske* hm = mainWindow())
        if (hm->Bankverbindung.visible())
            hm->Bankverbindung.setVisible(false);
    if (Form* navigator = app.loadedByName(QStringLiteral("Aform")))
        if (navigator->isShown())
            navigator->hide();
}

void ListWindowActions::openPrintWindow(Label& printMarker) {
    HideBankPanelAndNavigator();
    // Set before the print window shows, so that a line clicked from then on fills the field array
    // instead of the main window.
    printMarker.setCaption(QStringLiteral("DRUCK"));
    Application::current().get<malaview>().show();
    if (Hauptmaske* hm = mainWindow())
        hm->hide();
}

void ListWindowActions::activationGuard(Form& window, ListBox& list) {
    // The size is corrected in the normal state only; a minimised or maximised window keeps its
    // own.
    if ((window.width() < 500 || window.height() < 500) && window.windowState() == vbNormal) {
        window.setWidth(5796);
        window.setHeight(7200);
    }
    if (list.backColor() == list.foreColor()) {
        list.setBackColor(RGB(0, 0, 0));
        list.setForeColor(RGB(255, 255, 255));
    }
}

void ListWindowActions::showKeyList(std::span<const char* const> lines) {
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\r');
    MsgBox(text, vbOKOnly);
}

void ListWindowActions::requestStop() {
    // The request is just a caption, so without a print window there is nothing to set and nothing
    // happens.
    if (malaview* view = Application::current().peek<malaview>())
        view->Label3.setCaption(QStringLiteral("STOP"));
}

void ListWindowActions::showMainEntryAgain() {
    Hauptmaske* hm = mainWindow();
    if (!hm)
        return;
    bool ok = false;
    const qint64 shown = hm->LaufendeNummer.caption().trimmed().toLongLong(&ok);
    // A caption that is no number, such as an empty one, starts no search and leaves the record
    // set on its row.
    if (ok)
        findEntry(shown);
}

} // namespace velmora
