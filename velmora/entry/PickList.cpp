/*
 * Fills the value picker window for one field of the main window. The field's caption, less its
 * last character, names the text file to read, the column to count in and the titles of the
 * picker. Each value from the file goes into one list and its number of uses in the current
 * address view into a second.
 */
#include "velmora/entry/PickList.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListControl.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

QString PickList::fieldName(const QString& caption) {
    return caption.left(caption.size() - 1);
}

QString PickList::filePath(const QString& workDir, const QString& fieldName) {
    QString name = fieldName;
    // Separators go before the double dots, because removing them can create new ones: "./.x"
    // becomes "..x" and then "x".
    name.remove(QLatin1Char('/')).remove(QLatin1Char('\\')).remove(QStringLiteral(".."));
    if (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return plat::sys::Folders::join(workDir, name + QStringLiteral(".txt"));
}

QStringList PickList::read(const QString& path) {
    QStringList values;
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return values;
    QString v;
    while (values.size() < 10000 && in.readValue(v) && !v.isEmpty())
        values << v;
    return values;
}

int PickList::count(const plat::db::Recordset& view, const QString& column, const QString& value) {
    // Walking a clone leaves the view's current record alone; without a clone the count is 0.
    auto rs = view.clone();
    if (!rs)
        return 0;
    int n = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant v = rs->value(column);
        if (!v.isNull() && v.toString() == value)
            ++n;
    }
    return n;
}

void PickList::open(int i) {
    auto& hm = EntryCommon::main();
    const QString name = fieldName(hm.beschreibung(i).caption());
    const QString path = filePath(vm().WorkDir, name);
    Form* picker = Application::current().byName(QStringLiteral("Cidadefrm"));
    // Both checks come before the lists are cleared, so a picker lacking a part is left untouched.
    if (!picker)
        return;
    auto* list1 = dynamic_cast<ListControl*>(picker->control(QStringLiteral("List1")));
    auto* list3 = dynamic_cast<ListControl*>(picker->control(QStringLiteral("List3")));
    if (!list1 || !list3)
        return;
    list1->clear();
    list3->clear();
    // The lists are filled in step, so row n of List3 belongs to row n of List1. Each value walks
    // the whole view: 200 values over 5000 rows make a million comparisons.
    for (const QString& value : read(path)) {
        list1->addItem(value);
        list3->addItem(QStringLiteral(" %1").arg(count(vm().AddressRs, name, value)));
    }
    if (list1->listCount() > 0)
        list1->setListIndex(0);
    auto setOn = [&](const char* control, const char* property, const QVariant& v) {
        if (Control* c = picker->control(QString::fromLatin1(control)))
            c->set(QString::fromLatin1(property), v);
    };
    setOn("Label1", "Caption", QStringLiteral("Hinzufügen ") + name);
    setOn("Label2", "Caption", QFileInfo(path).fileName());
    setOn("Label3", "Caption", name);
    setOn("Text1", "Text", hm.feld(i).text());
    picker->setCaption(name);
    const Velmora& s = vm();
    // A setting that is not a whole number leaves the picker where it is.
    if (const auto top = EntryCommon::wholeNumber(s.Settings[160]))
        picker->setTop(double(*top));
    if (const auto left = EntryCommon::wholeNumber(s.Settings[161]))
        picker->setLeft(double(*left));
    picker->show();
}

} // namespace velmora
