/*
 * Implements the steps the label tests share: bringing the layout window to a known state,
 * reaching its controls by name, and starting the two kinds of printout. The print helpers queue
 * their dialog answers first and send the key or menu choice last, because that choice is what
 * raises the dialogs.
 */
#include "tests/velmora/labels/LabelsFixture.h"

#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "velmora/labels/LabelLayout.h"
#include "velmora/labels/etiquet.h"
#include "velmora/labels/form4.h"

#include <QAction>

namespace velmora::test {

using namespace plat::forms;

void LabelsTest::SetUp() {
    LettersTest::SetUp();
    // Start-up without a settings file leaves the designed layout; put it back after the
    // empty settings of the fixture.
    auto& w = labels();
    // Only texts and captions are put back here; table entries of other kinds keep the state they
    // have after the base set-up.
    for (const LabelValue& v : LabelLayout::table())
        if (v.kind == LabelValueKind::Text || v.kind == LabelValueKind::Caption)
            w.control(QString::fromLatin1(v.control), v.index)
                ->set(v.kind == LabelValueKind::Text ? QStringLiteral("Text") : QStringLiteral("Caption"),
                      QString::fromLatin1(v.initial));
}

etiquet& LabelsTest::labels() {
    return forms().get<etiquet>();
}

form4& LabelsTest::sheet() {
    return forms().get<form4>();
}

void LabelsTest::openLabels() {
    choose(hm().ctl<Menu>(QStringLiteral("menuetqconf")));
    // Pending events are run here so that a test looks at the windows only after the menu's work
    // has settled.
    forms().doEvents();
}

Control& LabelsTest::at(const char* name, int index) {
    Control* c = labels().control(QString::fromLatin1(name), index);
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

void LabelsTest::set(const char* name, const QString& value) {
    at(name).set(QStringLiteral("Text"), value);
}

QString LabelsTest::text(const char* name) {
    return at(name).get(QStringLiteral("Text")).toString();
}

void LabelsTest::retype(const char* name, const QString& typed) {
    overtype(at(name), typed);
}

// The answers are queued in the order the dialogs come: the question about the sheets, then the
// message.
void LabelsTest::printSheet(const QString& question, const QString& message) {
    dialogs().answerMsgBox(vbYes, question);
    if (!message.isEmpty())
        dialogs().answerMsgBox(vbOK, message);
    typeKey(at("Text1"), Qt::Key_F6);
}

// The question about replacing the file comes between the print question and the closing message,
// so its answer is queued in that place.
void LabelsTest::printList(const QString& message, bool replacing) {
    dialogs().answerMsgBox(vbYes, "Aktuelle Einträge drucken ?");
    if (replacing)
        dialogs().answerMsgBox(vbYes,
                               "enthält schon ein Dokument. Soll es durch diesen Druck ersetzt werden ?");
    if (!message.isEmpty())
        dialogs().answerMsgBox(vbOK, message);
    choose(hm().ctl<Menu>(QStringLiteral("malaprint")));
}

// Runs are dropped only when empty and are never trimmed, so expected lists must keep trailing
// blanks, as in "80331 ".
QStringList LabelsTest::texts(const plat::print::RecordedPage& page) {
    QStringList out;
    for (const auto& t : page.texts())
        if (!t.text.isEmpty())
            out << t.text;
    return out;
}

} // namespace velmora::test
