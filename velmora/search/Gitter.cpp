/*
 * Searches the address table for a text and lists the hits in a grid, from which one can be opened
 * in the main window. A fill walks a clone of the shared record set, so the main window's own
 * position is not moved by the search. It handles window events between hits; stopping, hiding or
 * closing the window therefore takes effect in the middle of a fill, through state the loop checks
 * after each round of events. The running number in column 0 is the link from a grid row back to
 * its entry.
 */
#include "velmora/search/Gitter.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/selection/ChosenEntry.h"

#include <cmath>

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Gitter", .caption = "", .width = 15015, .height = 4395, .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::TextBox, .name = "Text1", .left = 2430, .top = 0, .width = 3495, .height = 360, .tabIndex = 0},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 30, .top = 0, .width = 2385, .height = 375, .caption = "Suchen", .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 5970, .top = 0, .width = 1905, .height = 375, .caption = "Stop", .tabIndex = 2, .visible = false},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 12810, .top = 0, .width = 2205, .height = 375, .caption = "Schliessen              X", .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label8", .left = 8430, .top = 90, .width = 990, .height = 195, .caption = "0", .alignment = 1},
    {.kind = Kind::Label, .name = "Label2", .left = 9540, .top = 90, .width = 2175, .height = 225, .caption = "Einträge gefunden"},
    {.kind = Kind::Label, .name = "Label1", .left = 11880, .top = 90, .width = 480, .height = 195, .caption = "Label1", .visible = false},
    {.kind = Kind::Grid, .name = "grid1", .left = 0, .top = 360, .width = 15015, .height = 4005, .fontName = "MS Sans Serif", .fontSize = 8.25, .fontBold = true, .tabIndex = 4},
};
// clang-format on

struct GridColumn {
    const char* title;
    double extra; // twips added to the title's width
    const char* column;
};
// The order matters: openRow() reads the running number from column 0, and selectRow() highlights
// columns 1 to 7. The loops and setCols() count eight columns, so a new one needs those numbers
// changed too.
const GridColumn kColumns[] = {
    {"LFNR", 0, "Laufendenummer"},
    {"Nachname                   ", 500, "NachName"},
    {"Vorname                     ", 500, "Vorname"},
    {"Firma                           ", 500, "Firma"},
    {"PLZ      ", 500, "PLZ"},
    {"Stadt                                ", 500, "Stadt"},
    {"Strasse                           ", 1500, "Strasse"},
    {"Telefon                            ", 1500, "Telefon"},
};

QString cell(const plat::db::Recordset& rs, const char* column) {
    // A missing running number also becomes dashes, which openRow() cannot read as a number, so
    // such a row opens nothing.
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QStringLiteral("-------") : rs.text(QString::fromLatin1(column));
}

} // namespace

Gitter::Gitter() : Form(kForm, kControls) {
    onLoad = [] { SetupSearchGrid(); };
    onActivate = [this] {
        // The first hit stands highlighted across its data columns, as a row the user moves to.
        if (grid1.setRow(1)) {
            grid1.setSelStartRow(1);
            grid1.setSelEndRow(1);
            selectRow();
        }
        grid1.setFocus();
    };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            // Escape only hides the window, unlike the close button, which unloads it. A running
            // fill notices either one and ends.
            hide();
        }
    };
    onResize = [this] {
        grid1.setWidth(width());
        // A small window would give a negative height, so the grid then keeps its old one. With
        // height 4395 and grid top 360 the grid gets 3635.
        if (height() - (grid1.top() + 400) > 0)
            grid1.setHeight(height() - (grid1.top() + 400));
        Command2.setLeft(app().screen().width() - Command2.width());
    };
    Command1.onClick = [this] {
        // The fill reads its text from the main window's box, so the text has to be copied there
        // first.
        SearchWindows::main().Text1.setText(Text1.text());
        FillSearchGrid();
    };
    Text1.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) {
            KeyCode = 0;
            Command1.click();
        }
    };
    // The hidden label serves as the stop flag; the fill loop reads its caption after each
    // doEvents().
    Command3.onClick = [this] { Label1.setCaption(QStringLiteral("STOP")); };
    Command2.onClick = [this] { unload(); };
    grid1.onSelChange = [this] { selectRow(); };
    grid1.onDblClick = [this] { openRow(); };
    grid1.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) {
            KeyCode = 0;
            openRow();
        }
    };
}

void Gitter::SetupSearchGrid() {
    auto& g = Application::current().get<Gitter>();
    Grid& grid = g.grid1;
    grid.setCols(8);
    for (int c = 0; c < 8; ++c) {
        const QString title = QString::fromLatin1(kColumns[c].title);
        grid.setTextMatrix(0, c, title);
        // The blanks in the titles make the columns wide: measured in the window's font.
        grid.setColWidth(c, c == 0 ? 800 : std::round(g.textWidth(title) + kColumns[c].extra));
    }
    grid.setCol(0);
    grid.setRow(0);
}

void Gitter::FillSearchGrid() {
    auto& g = Application::current().get<Gitter>();
    // doEvents() in the loop lets the search button be pressed again during a fill; this turns the
    // second call away.
    if (g.filling_)
        return;
    Velmora& s = vm();
    Hauptmaske& hm = SearchWindows::main();
    g.filling_ = true;
    // The first fill runs before the window is shown, so being hidden means a cancel only if it
    // was visible at the start.
    const bool shownAtStart = g.isShown();
    g.Command3.setVisible(true);
    // A "STOP" left from an earlier fill would end this one at its first hit.
    g.Label1.setCaption({});
    g.Label8.setCaption(QStringLiteral("0"));
    g.Label8.setVisible(true);
    // The grid row to write next. Row 0 holds the titles, so the hits so far are next - 1.
    int next = 1;
    auto walker = s.AddressRs.clone();
    // One row per record is enough, because the second column is searched only if the first put no
    // row in the grid.
    g.grid1.setRows(1 + (walker ? walker->recordCount() : 0));
    SetupSearchGrid();
    g.grid1.setRow(1);
    const bool byName = EntryCommon::option("Check3D9");
    int pass = 1;
    bool ended = false;
    while (walker && !ended && pass < 3) {
        const QString text = hm.Text1.text();
        s.SearchText = text;
        s.SearchField = pass;
        // The setting chooses the pair of columns: surname then first name, or Schluessel then
        // Strasse.
        const char* column =
            byName ? (pass == 1 ? "Nachname" : "Vorname") : (pass == 1 ? "Schluessel" : "Strasse");
        s.SearchCriteria = SearchCriterion::containsPattern(QString::fromLatin1(column), text);
        // A criterion the engine refuses ends the pass as if nothing was found; a file that
        // cannot be read is said, and the grid stays closed.
        const auto hits = walker->findAll(s.SearchCriteria);
        if (!hits && hits.code() != plat::db::ErrorCode::SyntaxError) {
            SearchUnread(hits.message());
            walker->close();
            g.Command3.setVisible(false);
            g.filling_ = false;
            return;
        }
        for (int place : hits ? hits.value() : std::vector<int>{}) {
            g.app().doEvents();
            // The window may have been unloaded during doEvents(), so this check comes before its
            // controls are used again.
            if (g.unloaded())
                return;
            if (g.Label1.caption() == QLatin1String("STOP") || (shownAtStart && !g.isShown())) {
                // A stop keeps the hits found so far and still shows the window; a window hidden
                // by the user must not come back.
                ended = g.Label1.caption() != QLatin1String("STOP");
                break;
            }
            if (!walker->setAbsolutePosition(place))
                continue;
            for (int c = 0; c < 8; ++c)
                g.grid1.setTextMatrix(next, c, cell(*walker, kColumns[c].column));
            ++next;
            // Each hit raises pass as well, so one hit takes it from 1 to 2 and the end of the
            // pass to 3, which ends the loop. Without hits it is 2 and the second column is
            // searched.
            ++pass;
            // Beyond the first hundred rows the counter is repainted only at every hundredth: at
            // next 200 it shows 199.
            if (next <= 100 || next % 100 == 0) {
                g.Label8.setCaption(QString::number(next - 1));
                g.Label8.refresh();
            }
            g.grid1.setRow(next);
        }
        // Without a name for entry type 2 there is no second pass; what the first found
        // is still counted and shown.
        if (hm.Text3.text().isEmpty()) {
            g.Label1.setCaption({});
            break;
        }
        ++pass;
    }
    // The counter may lag behind by up to 99 hits, so the final number is set here.
    g.Label8.setCaption(QString::number(next - 1));
    // Drops the rows reserved but not filled: 3 hits leave next at 4, the titles and three rows.
    g.grid1.setRows(next);
    g.grid1.setRow(0);
    g.grid1.setSelStartRow(0);
    g.grid1.setSelStartCol(0);
    if (!ended) {
        const Screen& screen = g.app().screen();
        g.move(0, 0, screen.width(), screen.height());
        g.show();
    }
    if (walker)
        walker->close();
    g.Command3.setVisible(false);
    g.filling_ = false;
}

void Gitter::selectRow() {
    grid1.setSelStartCol(1);
    grid1.setSelEndCol(7);
    grid1.setCol(0);
}

void Gitter::openRow() {
    Velmora& s = vm();
    if (!s.AddressRs.isOpen() || s.AddressRs.recordCount() == 0)
        return;
    grid1.setCol(0);
    const QString number = grid1.text();
    // Title and dash cells are not whole numbers, so on them the window just closes.
    bool whole = false;
    const qint64 n = number.trimmed().toLongLong(&whole);
    Hauptmaske& hm = SearchWindows::main();
    // Taken before the entry is shown, to be compared with the number shown afterwards. Choosing
    // the same entry again leaves dataold as it was.
    const QString was = hm.datalabel.caption();
    if (whole && ShowChosenEntry(n, true) == Reached::Yes) {
        if (hm.LaufendeNummer.caption() != was)
            hm.dataold.setCaption(was);
        ShowRecordPosition();
    }
    unload();
}

} // namespace velmora
