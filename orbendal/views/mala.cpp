#include "orbendal/views/mala.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerNotice.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/DayLists.h"
#include "orbendal/views/DaySetLines.h"
#include "orbendal/views/ListPrint.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

#include <utility>

namespace orbendal {

using namespace plat::forms;

namespace {

constexpr qint32 NoticeBlue = 0xC40000;
constexpr int ChosenTypeItem = 95;
const QChar CR(13);

const FormDesign kForm{
    .name = "mala", .caption = "Tipos", .left = 1200, .top = 1200, .width = 5640, .height = 6750};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Frame3D, .name = "Frame3D2", .left = 45, .top = 30, .width = 5565, .height = 6660},
    {.kind = Kind::ComboBox, .name = "ComboTypenliste", .container = "Frame3D2", .left = 120, .top = 240, .width = 2388, .height = 288, .style = 2},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .container = "Frame3D2", .left = 90, .top = 1035, .width = 5400, .height = 5490},
    {.kind = Kind::Label, .name = "Label3", .container = "Frame3D2", .left = 96, .top = 792, .width = 816, .height = 228, .caption = "0", .foreColor = 0xFFFFFF, .backColor = 0x000000},
    {.kind = Kind::Label, .name = "label1", .container = "Frame3D2", .left = 960, .top = 816, .width = 1116, .height = 192, .caption = "Einträge"},
    {.kind = Kind::Label, .name = "Label2", .container = "Frame3D2", .left = 120, .top = 552, .width = 708, .height = 192, .foreColor = 0x808080},
    {.kind = Kind::Command3D, .name = "Command3D1", .container = "Frame3D2", .left = 4590, .top = 180, .width = 870, .height = 645, .caption = "Schliessen"},
    {.kind = Kind::Command3D, .name = "Command3D3", .container = "Frame3D2", .left = 3330, .top = 180, .width = 1200, .height = 330, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "Command3D2", .container = "Frame3D2", .left = 3330, .top = 510, .width = 1200, .height = 330, .caption = "Vorschau"},
    {.kind = Kind::Label, .name = "Label11", .left = 5784, .top = 444, .width = 900, .height = 192, .caption = "Label5"},
    {.kind = Kind::Label, .name = "Label10", .left = 5784, .top = 204, .width = 1044, .height = 204, .caption = "Label4"},
};
// clang-format on

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

} // namespace

mala::mala() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    onResize = [this] {
        if (windowState() == vbNormal)
            DayLists::fitListWindow(*this, Frame3D2, Schnelleauswahlliste);
    };
    onActivate = [this] { Schnelleauswahlliste.setFocus(); };
    setKeyPreview(true);
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            hide();
            // The preview hid the main window: it must not stay out of reach.
            if (!mainWindow().isShown())
                mainWindow().show();
        }
    };
    ComboTypenliste.onClick = [this] { typeChosen(); };
    Schnelleauswahlliste.onClick = [this] {
        DayLists::openSelected(Schnelleauswahlliste);
        Schnelleauswahlliste.setFocus();
    };
    Command3D1.onClick = [this] { closeWindow(); };
    closeBy(Command3D1);
    Command3D2.onClick = [this] {
        Application::current().get<malaview>().show();
        mainWindow().hide();
    };
    Command3D3.onClick = [this] { askPrint(); };
}

void mala::buildCriterion() {
    // No type chosen (an empty or damaged item 95) lists every day.
    OverallListCriterion = DayLists::typeCriterion(ComboTypenliste.listIndex());
}

void mala::load() {
    auto& app = Application::current();
    auto& s = om();
    if (malasp* month = &app.get<malasp>())
        move(month->left(), month->top(), month->width(), month->height());
    ComboTypenliste.clear();
    for (int k = 0; k < 7; ++k)
        ComboTypenliste.addItem(s.PlannerTypeNames[size_t(k)]);
    ComboTypenliste.addItem(QStringLiteral("Alle daten"));
    bool ok = false;
    const int chosen = s.PlannerSettings[ChosenTypeItem].trimmed().toInt(&ok);
    if (ok && chosen >= 0 && chosen <= 7)
        ComboTypenliste.setListIndex(chosen);
    buildCriterion();
    Label3.setCaption(QString::number(Schnelleauswahlliste.listCount()));
    if (Schnelleauswahlliste.listCount() == 0)
        LoadOverallList();
}

void mala::typeChosen() {
    buildCriterion();
    if (isShown())
        LoadOverallList();
    om().PlannerSettings[ChosenTypeItem] = QString::number(ComboTypenliste.listIndex());
    Label3.setCaption(QString::number(Schnelleauswahlliste.listCount()));
}

mala::~mala() {
    stopSearch();
}

// The search for the listed places stops when the list is loaded again or goes.
void mala::stopSearch() {
    if (!searching_.running())
        return;
    searching_.stop();
    searchedDays_ = {};
    const bool noticed = std::exchange(searchNoticed_, false);
    // Its notice goes with it.
    if (noticed)
        Application::current().unload<Message>();
}

void mala::LoadOverallList() {
    if (!mainWindow().isShown())
        return;
    stopSearch();
    if (isShown())
        PlannerNotice::show(QStringLiteral("Liste wird geladen: ") + ComboTypenliste.text() +
                                QStringLiteral("'") + CR + QStringLiteral("Bitte warten..."),
                            NoticeBlue);
    refill();
    // A list still being found beside the window closes the notice when it comes.
    if (searching_.running())
        searchNoticed_ = isShown();
    else
        Application::current().unload<Message>();
}

void mala::refill() {
    if (!mainWindow().isShown())
        return;
    stopSearch();
    unread_ = false;
    const auto& days = om().DayRs;
    auto search = days.isOpen() ? days.placeSearch(OverallListCriterion)
                                : plat::db::Result<plat::db::PlaceSearch>(plat::db::Status(
                                      plat::db::ErrorCode::NotOpen, QStringLiteral("Keine Tage geöffnet.")));
    if (!search) {
        forget();
        return;
    }
    // The lines are the places of the days in the day set, in its (calendar) order, each
    // line read from its day when it is shown. Which days are listed is read from every
    // day: on a large file beside the window, which keeps turning meanwhile.
    if (search->rows() <= kPlacesAtOnce) {
        take(days, search->run(plat::db::LockWait::UserAction));
        return;
    }
    forget();
    // Not "0 Einträge" while the days are being found: none may be listed yet.
    Label3.setCaption(QString());
    label1.setCaption(QStringLiteral("wird geladen"));
    searchedDays_ = days;
    searching_.start<plat::db::Result<std::vector<int>>>(
        [search = std::move(*search)](plat::db::BesideStop& stop) {
            return search.run(plat::db::LockWait::Beside, &stop);
        },
        [this](plat::db::Result<std::vector<int>> places) {
            const plat::db::Recordset searched = std::exchange(searchedDays_, {});
            const bool noticed = std::exchange(searchNoticed_, false);
            take(searched, std::move(places));
            if (noticed)
                Application::current().unload<Message>();
        });
}

void mala::take(const plat::db::Recordset& days, plat::db::Result<std::vector<int>> places) {
    // A list that could not be found is no list without days: it says so and closes; the
    // next open loads it again.
    unread_ = !places && places.code() != plat::db::ErrorCode::Cancelled;
    if (unread_) {
        forget();
        if (isShown())
            hide();
        MsgBox(QStringLiteral("Die Liste kann nicht geladen werden. ") + places.message(), vbExclamation);
        return;
    }
    // Only the set the places were found in: the file may have been left meanwhile.
    lines_ = places && days.sameAs(om().DayRs)
                 ? DaySetLines::of(days, std::move(*places), DayLists::Kind::Overall)
                 : nullptr;
    if (!lines_) {
        forget();
        return;
    }
    Schnelleauswahlliste.bindLines(lines_->count(), [lines = lines_](int i) { return lines->line(i); });
    Label3.setCaption(QString::number(Schnelleauswahlliste.listCount()));
    label1.setCaption(QStringLiteral("Einträge"));
    selectShown();
}

bool mala::showsDays() const {
    const auto& days = om().DayRs;
    return listsDays() || (searching_.running() && days.isOpen() && searchedDays_.sameAs(days));
}

void mala::forget() {
    stopSearch();
    lines_.reset();
    Schnelleauswahlliste.clear();
    Label3.setCaption(QStringLiteral("0"));
    label1.setCaption(QStringLiteral("Einträge"));
}

void mala::followDays() {
    if (showsDays())
        return;
    if (lines_ || Schnelleauswahlliste.listCount() > 0)
        forget();
    if (isShown() && om().dayTableOpen())
        LoadOverallList();
}

bool mala::listsDays() const {
    return lines_ && lines_->of(om().DayRs);
}

void mala::selectShown() {
    const auto& rs = om().DayRs;
    if (!listsDays() || rs.bookmark().isEmpty())
        return;
    // The line at the shown day's place, when it carries that day's number: lines made
    // before the set last changed may stand at other places until they are loaded again.
    // A line that cannot be read now is taken by its place.
    const int line = lines_->indexOfPlace(rs.absolutePosition());
    const auto listed = Schnelleauswahlliste.line(line);
    if (line >= 0 &&
        (!listed.read || listed.data == mainWindow().Laufendenummer.caption().trimmed().toLongLong())) {
        DayLists::selectQuietly(Schnelleauswahlliste, line);
        DayLists::showSelected(Schnelleauswahlliste);
    } else {
        DayLists::selectQuietly(Schnelleauswahlliste, -1);
    }
}

void mala::closeWindow() {
    auto& app = Application::current();
    if (app.isLoaded<malaview>())
        app.unload<malaview>();
    if (ComboTypenliste.listIndex() >= 0)
        om().PlannerSettings[ChosenTypeItem] = QString::number(ComboTypenliste.listIndex());
    hide();
    PlannerSound::PlayFormClickSound();
    mainWindow().show();
}

void mala::askPrint() {
    if (ListPrint::confirm(Label3.caption()))
        PrintOverallList();
}

void mala::PrintOverallList() {
    ListPrint::print(ListPrint::Mode::OverallList);
}

} // namespace orbendal
