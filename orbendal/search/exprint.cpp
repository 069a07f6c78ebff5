/*
 * Draws each day in turn onto the window itself, clearing it before each one, so that the last day
 * drawn stays visible. The days come from a clone of the day set, which leaves the main window's
 * position alone. Margins and the short form come from the page settings, font and colour from a
 * field of the main window, all read once before the loop.
 */
#include "orbendal/search/exprint.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/search/PlannerPage.h"
#include "orbendal/search/SearchText.h"
#include "orbendal/views/ListPrint.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

namespace orbendal {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "exprint", .caption = "Form1", .width = 9600, .height = 7200};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::CommandButton, .name = "Command1", .left = 120, .top = 120, .width = 1215, .height = 375, .caption = "Command1"},
    {.kind = Kind::Label, .name = "label1", .left = 1500, .top = 180, .width = 1215, .height = 255, .caption = "Label1"},
};
// clang-format on

constexpr double TwipsPerCm = 567;

} // namespace

exprint::exprint() : Form(kForm, kControls) {
    Command1.onClick = [this] { DrawAllDayEntries(); };
}

void exprint::DrawAllDayEntries() {
    auto days = SearchText::dayWalk();
    // A walk that cannot read the days draws no "no days": it says why.
    const auto unread = [](const plat::db::Status& st) {
        // Having no current record means the end or an empty set, not a failed read, and gives no
        // message.
        if (st || st.code() == plat::db::ErrorCode::NoCurrentRecord)
            return false;
        MsgBox(QStringLiteral("Die Tage können nicht gelesen werden. ") + st.message(), vbExclamation);
        return true;
    };
    // The status is looked at before days is dereferenced, and the first move comes only when
    // there are rows.
    if (unread(days.status()) || days->recordCount() <= 0 || unread(days->moveFirst()))
        return;
    const auto page = ListPrint::pageSettings();
    const auto& field = Application::current().get<Hauptmaske>().Feld(0);
    // White writing is replaced by black, since it would vanish on a white ground.
    const qint64 colour = field.foreColor() == 0xFFFFFF ? 0 : field.foreColor();
    auto& s = surface();
    int count = 0;
    // Each move's status is tested before the next drawing, so a move that fails short of the end
    // is reported and its day not drawn.
    for (plat::db::Status st; days->isOpen() && !days->eof() && !unread(st); st = days->moveNext()) {
        s.setBackColor(backColor());
        s.cls();
        label1.setCaption(QString::number(++count));
        // Twips are the unit the margins are converted to below: a left margin of 2 cm puts the
        // left edge at -1134, so x = 0 lies 1134 twips inside.
        s.setScaleMode(plat::print::ScaleMode::Twip);
        s.setFont({.name = field.fontName(),
                   .size = field.fontSize(),
                   .bold = field.fontBold(),
                   .italic = field.fontItalic()});
        s.setForeColor(colour);
        // The margins move the whole entry; it stays on the window.
        s.scale(-page.leftCm * TwipsPerCm, -page.topCm * TwipsPerCm, s.width() - page.leftCm * TwipsPerCm,
                s.height() - page.topCm * TwipsPerCm);
        // Each entry starts again at the margin corner, not where the last one ended.
        s.setCurrentX(0);
        s.setCurrentY(0);
        PlannerPage::writeEntry(s, *days, page.short_);
    }
    days->close();
}

} // namespace orbendal
