#include "tests/orbendal/core/PlannerFixture.h"

#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"

#include <QFileInfo>

namespace orbendal::test {

using namespace plat::forms;

class NoteBoxTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        makeDays({{"14.03.2026", "Heute", "0000001", "Einkaufen\nZahnarzt 14:00"}});
        ASSERT_EQ(start(), StartupResult::Running);
    }
    void TearDown() override {
        plat::print::installPrinter(nullptr);
        PlannerTest::TearDown();
    }
};

TEST_F(NoteBoxTest, TheMiddleButtonPrintsTheNoteAndACancelPrintsNothing) {
    const QString pdf = work("note.pdf");
    plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(pdf));
    dialogs().cancelCommon(CommonDialogKind::Printer);
    clickOn(hm().Bemerkung, Qt::MiddleButton);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(dialogs().last().state.dialogTitle, "Imprimir pagina atual");

    dialogs().answerCommon(CommonDialogKind::Printer, [](CommonDialogState&) { return true; });
    clickOn(hm().Bemerkung, Qt::MiddleButton);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(NoteBoxTest, TheRightButtonChangesTheFontOfTheSelectionOnlyDuringAnEdit) {
    auto& m = hm();
    clickOn(hm().Bemerkung, Qt::RightButton); // outside an edit: nothing
    clickOn(m.AdresseAendern);
    m.Bemerkung.setSelStart(0);
    m.Bemerkung.setSelLength(0);
    dialogs().answerMsgBox(vbOK, "Bitte erst den Text auswählen ");
    clickOn(hm().Bemerkung, Qt::RightButton);
    m.Bemerkung.setSelStart(0);
    m.Bemerkung.setSelLength(9);
    dialogs().answerCommon(CommonDialogKind::Font, [](CommonDialogState& f) {
        f.fontBold = true;
        return true;
    });
    clickOn(hm().Bemerkung, Qt::RightButton);
    m.Bemerkung.setSelStart(0);
    m.Bemerkung.setSelLength(9);
    EXPECT_TRUE(m.Bemerkung.selBold());
}

} // namespace orbendal::test
