/*
 * Shows entries of the address table in a window with a record set of its own, AddressRs2, so
 * looking around does not move the main window's. find() and browse() place that record set, and
 * ShowNavigatorRecord() then copies the current record into the labels and the picture. Ten rows
 * link an entry to others by number: a typed number is looked up, and a click on the found one
 * searches for it. Some state lives in captions: Label1 and Label5 remember a row, and Command7's
 * text tells which of two sizes holds. activateEntry() and switchToLink() pass the number on to be
 * shown as the chosen entry.
 */
#include "velmora/selection/Aform.h"

#include "platform/db/Criteria.h"
#include "platform/forms/Application.h"
#include "platform/forms/Shape.h"
#include "platform/forms/WindowDrag.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/settings/SettingsItems.h"

#include <QImageReader>
#include <QSizeF>
#include <vector>

namespace velmora {

using namespace plat::forms;

namespace {

// borderStyle 0 means neither frame nor title bar, so closing and resizing have buttons of their
// own, Command1 and Command7.
const FormDesign kForm{.name = "Aform",
                       .caption = "Conections",
                       .left = 1200,
                       .top = 1200,
                       .width = Aform::kCompactWidth,
                       .height = Aform::kCompactHeight,
                       .borderStyle = 0};

// The index starts at 1 and must equal the row's position in kFields plus one, because controls()
// and columnOf() read kFields[index - 1]. A row put into the middle would shift every later
// lookup. Caption and column may differ: option 21 reads "Bild" but stands for the column Telex.
struct FieldRow {
    int index;
    const char* caption; // "" = from the settings
    const char* column;
};

// The search options and value labels, by index.
const FieldRow kFields[] = {
    {1, "Numeroatual", "Laufendenummer"},
    {2, "Schluessel", "Schluessel"},
    {3, "Titel", "Titel"},
    {4, "Vorname", "Vorname"},
    {5, "Nachname", "Nachname"},
    {6, "Firma", "Firma"},
    {7, "Departament", "Departament"},
    {8, "Strasse", "Strasse"},
    {9, "Stadteil", "Stadteil"},
    {10, "PLZ", "PLZ"},
    {11, "Stadt", "Stadt"},
    {12, "Staat", "Staat"},
    {13, "Land", "Land"},
    {14, "Staatsregister", "Staatsregister"},
    {15, "Firmenregisternummer", "Firmenregisternummer"},
    {16, "Passport", "Passportnummer"},
    {17, "Postfach", "Postfach"},
    {18, "Landescod", "Landescod"},
    {19, "Telefon", "Telefon"},
    {20, "Telefax", "Telefax"},
    {21, "Bild", "Telex"},
    {22, "Celphone", "Celphone"},
    {23, "Bank", "Bank"},
    {24, "BankLeitZahl", "BankLeitZahl"},
    {25, "Kontonummer", "Kontonummer"},
    {26, "Geburtstag", "Geburtstag"},
    {27, "Wert", "Texto"},
    {28, "", "C1"},
    {29, "", "C2"},
    {30, "", "C3"},
    {31, "", "C4"},
};

// The order of the two columns of options, from the top.
const int kLeftColumn[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 22};
// Together with kLeftColumn this names each index from 1 to 31 exactly once, 17 on the left and 14
// on the right. An index left out would have no SuchOption and no Infolabel, though the loops
// below address all 31.
const int kRightColumn[] = {21, 23, 24, 25, 14, 15, 16, 17, 28, 29, 30, 31, 26, 27};

// OLE colours hold blue in the high byte, so 0xFF0000 is blue; it is the same number as the
// BorderColor 16711680 of the shapes.
constexpr OleColor kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

// clang-format off
std::vector<ControlDesign> controls() {
    std::vector<ControlDesign> r;
    r.push_back({.kind = Kind::Shape, .name = "Shape1", .left = 24, .top = 12, .width = 8460, .height = 6168, .style = 0, .extra = "BorderColor=16711680"});
    r.push_back({.kind = Kind::Shape, .name = "Shape2", .left = 24, .width = 5196, .height = 2484, .extra = "BorderColor=16711680"});
    r.push_back({.kind = Kind::Label, .name = "Label3", .left = 570, .top = 75, .width = 1800, .height = 195, .caption = "Verbundene Einträge"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command6", .left = 60, .top = 30, .width = 3020, .height = 276, .caption = "Conected", .enabled = false});
    r.push_back({.kind = Kind::CommandButton, .name = "Command7", .left = 3072, .top = 30, .width = 1068, .height = 276, .caption = "grösser..."});
    r.push_back({.kind = Kind::CommandButton, .name = "Command1", .left = 4128, .top = 30, .width = 1068, .height = 276, .caption = "OK"});
    // Row 10 starts at 312 + 216 * 9 = 2256 and ends at 2460, just inside the 2484 height of
    // Shape2. More rows or a wider step would run into the search line below.
    for (int i = 1; i <= 10; ++i) {
        const double top = 312 + 216 * (i - 1);
        r.push_back({.kind = Kind::TextBox, .name = "Suchtext", .index = i, .left = 48, .top = top, .width = 480, .height = 204, .foreColor = kBlue});
        r.push_back({.kind = Kind::TextBox, .name = "FeldA", .index = i, .left = 540, .top = top, .width = 4000, .height = 204, .backColor = kWhite, .maxLength = 80});
        r.push_back({.kind = Kind::Label, .name = "feldB", .index = i, .left = 4572, .top = top, .width = 600, .height = 204, .foreColor = kBlue, .backColor = kWhite, .extra = "AutoSize=True"});
    }
    r.push_back({.kind = Kind::Label, .name = "Label4", .left = 390, .top = 2565, .width = 720, .height = 195, .caption = "Suchen:"});
    r.push_back({.kind = Kind::TextBox, .name = "Text1", .left = 1128, .top = 2568, .width = 1764, .height = 192});
    r.push_back({.kind = Kind::CommandButton, .name = "Command2", .left = 2880, .top = 2508, .width = 324, .height = 300, .caption = "|"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command4", .left = 3216, .top = 2508, .width = 300, .height = 300, .caption = "<"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command3", .left = 3504, .top = 2508, .width = 300, .height = 300, .caption = ">"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command5", .left = 3810, .top = 2508, .width = 324, .height = 300, .caption = "|"});
    r.push_back({.kind = Kind::Label, .name = "Label2", .left = 4170, .top = 2550, .width = 900, .height = 195, .caption = "Information", .extra = "AutoSize=True"});
    r.push_back({.kind = Kind::Image, .name = "Image1", .left = 5232, .width = 3252, .height = 2484});
    // Sets option k and its value label on one line, 192 apart. The 17th on the left starts at
    // 2808 + 192 * 16 = 5880; the 14th on the right ends at 5496, which leaves room for the browse
    // buttons at 5840.
    auto place = [&](const int* order, int count, double optionLeft, double optionWidth, double labelLeft) {
        for (int k = 0; k < count; ++k) {
            const FieldRow& f = kFields[order[k] - 1];
            const double top = 2808 + 192 * k;
            // Option 1 starts out chosen, and its value label is the blue one; that label holds
            // the entry number which other methods read back.
            r.push_back({.kind = Kind::OptionButton, .name = "SuchOption", .index = f.index, .left = optionLeft, .top = top, .width = optionWidth, .height = 192, .caption = f.caption, .value = f.index == 1});
            r.push_back({.kind = Kind::Label, .name = "Infolabel", .index = f.index, .left = labelLeft, .top = top, .width = 300, .height = 192, .foreColor = f.index == 1 ? kBlue : kBlack, .backColor = kWhite, .extra = "AutoSize=True"});
        }
    };
    place(kLeftColumn, int(std::size(kLeftColumn)), 72, 1500, 1608);
    place(kRightColumn, int(std::size(kRightColumn)), 4470, 1905, 6384);
    r.push_back({.kind = Kind::CommandButton, .name = "Command9", .left = 4450, .top = 5840, .width = 324, .height = 300, .caption = "|"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command10", .left = 4776, .top = 5840, .width = 300, .height = 300, .caption = "<"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command11", .left = 5064, .top = 5840, .width = 300, .height = 300, .caption = ">"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command12", .left = 5352, .top = 5840, .width = 324, .height = 300, .caption = "|"});
    r.push_back({.kind = Kind::CommandButton, .name = "Command8", .left = 5700, .top = 5840, .width = 2724, .height = 300, .caption = "Eintrag aktivieren"});
    // Label5 and Label1 are never meant to be seen: they store the link row clicked last and the
    // row a double click may fill.
    r.push_back({.kind = Kind::Label, .name = "Label5", .visible = false});
    r.push_back({.kind = Kind::Label, .name = "Label1", .visible = false});
    return r;
}
// clang-format on

const std::vector<ControlDesign>& kControls() {
    static const std::vector<ControlDesign> rows = controls();
    return rows;
}

// The shown text of a column: "*" for Null.
QString shownText(const plat::db::Recordset& rs, const QString& column) {
    // An empty text stays empty, so it can be told from Null on screen.
    return rs.value(column).isNull() ? QStringLiteral("*") : rs.text(column);
}

Control& mainControl(const char* name) {
    return SelectionCommon::main().ctl<Control>(QString::fromLatin1(name));
}

} // namespace

Aform::Aform() : Form(kForm, kControls()) {
    onLoad = [this] {
        // The caption has to change before the move: the resize calls keepSize(), which reads the
        // wanted size from it and would otherwise put the old one back.
        Command7.setCaption(QStringLiteral("grösser..."));
        move(left(), top(), kCompactWidth, kCompactHeight);
    };
    onResize = [this] { keepSize(); };
    Suchtext.setAll(&Control::onChange, [this](int i) { linkNumberChange(i); });
    // A click on an empty row 3 stores "3" in Label1, and the double click then writes the shown
    // entry's number into row 3. A filled row stores nothing, so a double click does not overwrite
    // it.
    Suchtext.setAll(&Control::onClick, [this](int i) {
        Label1.setCaption(Suchtext(i).text().isEmpty() ? QString::number(i) : QString());
    });
    Suchtext.setAll(&Control::onDblClick, [this](int) {
        qint64 k = 0;
        if (SelectionCommon::wholeNumber(Label1.caption(), k) && Suchtext.exists(int(k)))
            Suchtext(int(k)).setText(Infolabel(1).caption());
    });
    feldB.setAll(&Control::onClick, [this](int i) { linkLabelClick(i); });
    feldB.setAll(&Control::onChange, [this](int i) { followLinkRow(i); });
    feldB.setAll(&Control::onMouseDown,
                 [this](int i, int, int, double, double) { feldB(i).setBackColor(kBlack); });
    // The colour is taken from the main window at the moment of release, so the label follows
    // whatever that window uses.
    feldB.setAll(&Control::onMouseUp, [this](int i, int, int, double, double) {
        feldB(i).setBackColor(SelectionCommon::main().feld(0).backColor());
    });
    SuchOption.setAll(&Control::onClick, [this](int i) { optionClick(i); });
    // Searches while typing: each change of the text looks for the first match again.
    Text1.onChange = [this] { find(Find::First); };
    // The button names do not follow the order on screen: Command4 is the step back and Command3
    // the step forward.
    ctl<CommandButton>(QStringLiteral("Command2")).onClick = [this] { find(Find::First); };
    ctl<CommandButton>(QStringLiteral("Command4")).onClick = [this] { find(Find::Previous); };
    ctl<CommandButton>(QStringLiteral("Command3")).onClick = [this] { find(Find::Next); };
    ctl<CommandButton>(QStringLiteral("Command5")).onClick = [this] { find(Find::Last); };
    ctl<CommandButton>(QStringLiteral("Command9")).onClick = [this] { browse(Browse::First); };
    ctl<CommandButton>(QStringLiteral("Command10")).onClick = [this] { browse(Browse::Previous); };
    ctl<CommandButton>(QStringLiteral("Command11")).onClick = [this] { browse(Browse::Next); };
    ctl<CommandButton>(QStringLiteral("Command12")).onClick = [this] { browse(Browse::Last); };
    Command8.onClick = [this] { activateEntry(); };
    Command6.onClick = [this] { switchToLink(); };
    Command7.onClick = [this] { sizeButton(); };
    Command1.onClick = [this] { closeButton(); };
    // Moving over the background empties the hint line.
    WindowDrag::install(*this, [](Form& f) { static_cast<Aform&>(f).Label2.setCaption(QString()); });
    installHints();
}

// Builds a "starts with" condition: [Stadt] and Ber give LEFT([Stadt], 3) compared with the quoted
// Ber. The length is that of the raw text, since characters added by quoting are not part of the
// value compared.
QString Aform::prefixCriterion(const QString& bracketedField, const QString& text) {
    return QStringLiteral("LEFT(%1, %2) = %3")
        .arg(bracketedField)
        .arg(text.size())
        .arg(plat::db::quoteText(text));
}

// An index outside 1 to 31 gives an empty string instead of reading past the table.
QString Aform::columnOf(int index) {
    return index >= 1 && index <= 31 ? QString::fromLatin1(kFields[index - 1].column) : QString();
}

// Turns the option that is on into a bracketed column name, such as [Telex] for option 21. With no
// option on, the former field stays, so it can still be empty and callers check for that.
void Aform::SelectNavigatorField() {
    for (const FieldRow& f : kFields)
        if (SuchOption(f.index).value())
            NavigatorSearchField = QLatin1Char('[') + QString::fromLatin1(f.column) + QLatin1Char(']');
}

// Does nothing without a current record, so the labels then keep their contents.
void Aform::ShowNavigatorRecord() {
    plat::db::Recordset& rs = vm().AddressRs2;
    if (!rs.isOpen() || rs.bof() || rs.eof() || rs.bookmark().isEmpty())
        return;
    // Read without the "*" for Null, because this caption is used again as a number by
    // activateEntry() and by the double click on a link row.
    Infolabel(1).setCaption(rs.text(QStringLiteral("Laufendenummer")));
    // Remembers the file the number belongs to; activateEntry() compares it with the file open at
    // that time.
    shownFile_ = vm().AddressDb2.path();
    shownValues_.clear();
    for (const FieldRow& f : kFields)
        if (f.index > 1) {
            const QString text = shownText(rs, QString::fromLatin1(f.column));
            Infolabel(f.index).setCaption(text);
            // Only the text of field 21 is kept: it is the path that ShowNavigatorPicture() loads.
            if (f.index == 21)
                shownValues_ << text;
        }
    ShowNavigatorPicture();
}

QSizeF Aform::fittedSize(double w, double h) {
    // A picture without width has no proportions to keep.
    if (w <= 0 || h <= 0)
        return {0, 0};
    // Scales to the full width first, then shrinks both sides by a tenth until the height fits
    // too, which keeps the proportions. If the scaled height is 1.2 times kPictureHeight, it goes
    // to 1.08 and then 0.972, and the width ends at 0.81 of kPictureWidth.
    const double r = w / kPictureWidth;
    float width = float(w / r), height = float(h / r);
    while (width > kPictureWidth || height > kPictureHeight) {
        width *= 0.9f;
        height *= 0.9f;
    }
    return {width, height};
}

void Aform::ShowNavigatorPicture() {
    // Hidden until the end, so the steps between old and new size are not seen. Stretch comes on
    // only after the new measures are set.
    Image1.setVisible(false);
    Image1.setStretch(false);
    const QString path = shownValues_.isEmpty() ? QString() : shownValues_.front();
    QImage picture;
    // A path that names no readable picture shows none, never the previous entry's.
    if (path.size() >= 2)
        picture = QImageReader(path).read();
    Image1.setPicture(picture);
    const QSizeF size = fittedSize(toTwips(picture.width()), toTwips(picture.height()));
    Image1.setWidth(size.width());
    Image1.setHeight(size.height());
    Image1.setStretch(true);
    Image1.setVisible(true);
}

// Also empties the entry number in Infolabel(1), so activateEntry() has nothing to pass on after a
// miss.
void Aform::blankDisplay() {
    for (int i = 1; i <= 31; ++i)
        Infolabel(i).setCaption(QString());
    Image1.setPicture(QImage());
}

// Finds by the start of the chosen column's text. The outcome is one of three: a hit is shown, a
// miss blanks the display, and a failed read is reported with the display left alone.
void Aform::find(Find how) {
    if (Text1.text().isEmpty())
        return;
    plat::db::Recordset& rs = vm().AddressRs2;
    if (!rs.isOpen())
        return;
    // A step that finds nothing must be able to return to the entry it started from; First and
    // Last have no such place.
    if (how == Find::Next || how == Find::Previous)
        NavigatorBookmark = rs.bookmark();
    NavigatorSearchText = Text1.text();
    SelectNavigatorField();
    if (NavigatorSearchField.isEmpty())
        return;
    const QString criterion = prefixCriterion(NavigatorSearchField, NavigatorSearchText);
    // From here on NavigatorSearchText holds the whole condition, no longer the text typed.
    NavigatorSearchText = criterion;
    NavigatorCriteria = criterion;
    plat::db::Status st;
    switch (how) {
    case Find::First:
        st = rs.findFirst(criterion);
        break;
    case Find::Last:
        st = rs.findLast(criterion);
        break;
    case Find::Next:
        st = rs.findNext(criterion);
        break;
    case Find::Previous:
        st = rs.findPrevious(criterion);
        break;
    }
    if (st && !rs.noMatch()) {
        ShowNavigatorRecord();
        return;
    }
    // Unread is no "no hit": the display stays as it was.
    if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord) {
        SearchUnread(st.message());
        return;
    }
    blankDisplay();
    // After a failed step the old entry is fetched back and drawn again, so Next on the last match
    // leaves that match on screen. After First or Last the display stays blank.
    if ((how == Find::Next || how == Find::Previous) && !NavigatorBookmark.isEmpty()) {
        if (const auto back = rs.setBookmark(NavigatorBookmark); !back) {
            SearchUnread(back.message());
            return;
        }
        ShowNavigatorRecord();
    }
}

// Steps through the current sort order and stops at the ends without wrapping.
void Aform::browse(Browse how) {
    plat::db::Recordset& rs = vm().AddressRs2;
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    switch (how) {
    case Browse::First:
        rs.moveFirst();
        break;
    case Browse::Last:
        rs.moveLast();
        break;
    case Browse::Previous:
        // Stepping back from the first record reaches bof, and moveFirst() returns to a real
        // record. An empty bookmark means there is no position to step from, so the move is not
        // even tried.
        if (rs.bookmark().isEmpty() || !rs.movePrevious() || rs.bof())
            rs.moveFirst();
        break;
    case Browse::Next:
        // The mirror case: past the last record, or without a position, it settles on the last
        // one.
        if (rs.bookmark().isEmpty() || !rs.moveNext() || rs.eof())
            rs.moveLast();
        break;
    }
    ShowNavigatorRecord();
}

void Aform::activateEntry() {
    // The view shows an entry of a file the program has left: its number names nothing in
    // the file open now.
    if (shownFile_ != vm().AddressDb2.path())
        blankDisplay();
    // Read after the check above, so a display just blanked gives an empty number and the method
    // ends here.
    const QString number = Infolabel(1).caption();
    if (number.isEmpty())
        return;
    NavigatorSearchText = number;
    NavigatorSearchField = QStringLiteral("[Laufendenummer]");
    // Keeps the option buttons in step with the field set just before.
    SuchOption(1).setValue(true);
    qint64 n = 0;
    if (SelectionCommon::wholeNumber(number, n))
        ShowChosenEntry(n);
}

void Aform::linkLabelClick(int i) {
    // Remembers the row for switchToLink() and followLinkRow(), whichever entry the search below
    // brings up.
    Label5.setCaption(QString::number(i));
    const QString caption = feldB(i).caption();
    qint64 n = 0;
    if (SelectionCommon::wholeNumber(caption, n) && n > 0) {
        Command6.setCaption(QStringLiteral("Eintrag: ") + caption + QStringLiteral(" aktivieren"));
        Command6.setEnabled(true);
    }
    // The change handler of Text1 searches in the option chosen until now, so the search is run
    // again once option 1, the entry number, is set.
    Text1.setText(caption);
    SuchOption(1).setValue(true);
    find(Find::First);
}

void Aform::switchToLink() {
    qint64 k = 0;
    // Before a row was clicked Label5 holds no row number, and the method ends here.
    if (!SelectionCommon::wholeNumber(Label5.caption(), k) || !feldB.exists(int(k)))
        return;
    const QString number = feldB(int(k)).caption();
    if (number.isEmpty())
        return;
    NavigatorSearchText = number;
    SelectNavigatorField();
    // The linked entry read whole, as the file holds it now; one another program deleted is
    // said and the window keeps its entry.
    qint64 n = 0;
    if (SelectionCommon::wholeNumber(number, n))
        ShowEntryByNumber(n);
}

void Aform::followLinkRow(int i) {
    // The button names the link of the row chosen last, whichever entry fills the rows.
    if (Label5.caption() != QString::number(i))
        return;
    const QString caption = feldB(i).caption();
    qint64 n = 0;
    // With Label5 at "3", a new number 57 in row 3 renames the button to "Eintrag: 57 aktivieren"
    // and enables it; an emptied row disables it again.
    const bool linked = SelectionCommon::wholeNumber(caption, n) && n > 0;
    Command6.setCaption(linked ? QStringLiteral("Eintrag: ") + caption + QStringLiteral(" aktivieren")
                               : QStringLiteral("Conected"));
    Command6.setEnabled(linked);
}

// Looks up the typed number and fills the row with the name and the number found, or empties both
// when there is no such entry. Setting feldB also lets followLinkRow() adjust Command6.
void Aform::linkNumberChange(int i) {
    const QString typed = Suchtext(i).text();
    if (typed.isEmpty()) {
        FeldA(i).setText(QString());
        feldB(i).setCaption(QString());
        return;
    }
    // The condition is only noted in the Navigator fields; the lookup itself is findEntry() with
    // the number as typed.
    NavigatorSearchText = typed + QLatin1Char(' ');
    NavigatorSearchField = QStringLiteral("[Laufendenummer]");
    NavigatorCriteria = prefixCriterion(NavigatorSearchField, NavigatorSearchText);
    NavigatorSearchText = NavigatorCriteria;
    plat::db::Recordset& rs = vm().AddressRs2;
    // A hit leaves AddressRs2 on the linked entry while the value labels still show the former
    // one, so the next browse step starts from the linked entry.
    if (rs.isOpen() && SelectionCommon::findEntry(rs, typed)) {
        FeldA(i).setText(shownText(rs, QStringLiteral("Vorname")) + QLatin1Char(' ') +
                         shownText(rs, QStringLiteral("Nachname")));
        feldB(i).setCaption(rs.text(QStringLiteral("Laufendenummer")));
    } else {
        FeldA(i).setText(QString());
        feldB(i).setCaption(QString());
    }
}

// Choosing a search field also sorts by it, which is why the browse hints name that field as the
// sort order.
void Aform::optionClick(int) {
    SelectNavigatorField();
    Velmora& s = vm();
    if (!s.AddressDb2.isOpen() || NavigatorSearchField.isEmpty())
        return;
    auto table = s.AddressDb2.openRecordset(s.AddressTableName);
    if (!table)
        return;
    // A sort applies only to a record set opened from this one afterwards, hence the second
    // openRecordset(). If either opening fails, AddressRs2 stays as it was.
    table->setSort(NavigatorSearchField);
    if (auto sorted = table->openRecordset()) {
        s.AddressRs2 = *sorted;
        if (s.AddressRs2.recordCount() > 0)
            s.AddressRs2.moveFirst();
    }
}

// Undoes any resize that does not match one of the two sizes; the caption of Command7 says which
// one is wanted.
void Aform::keepSize() {
    if (windowState() != vbNormal)
        return;
    const bool large = Command7.caption() != QStringLiteral("grösser...");
    const double w = large ? kLargeWidth : kCompactWidth, h = large ? kLargeHeight : kCompactHeight;
    // The tolerance absorbs rounding. It also ends the recursion: move() raises another resize,
    // which then finds the size right.
    if (qAbs(width() - w) > 15 || qAbs(height() - h) > 15)
        move(left(), top(), w, h);
}

void Aform::sizeButton() {
    if (width() < kLargeWidth) {
        // Caption before move, in both branches, for the keepSize() that the move sets off.
        Command7.setCaption(QStringLiteral("..<"));
        move(left(), top(), kLargeWidth, kLargeHeight);
    } else {
        Command7.setCaption(QStringLiteral("grösser..."));
        move(left(), top(), kCompactWidth, kCompactHeight);
    }
}

void Aform::closeButton() {
    // The window is hidden and not unloaded, so onLoad cannot be relied on for the next showing;
    // the compact size is restored here.
    Command7.setCaption(QStringLiteral("grösser..."));
    move(left(), top(), kCompactWidth, kCompactHeight);
    vm().Settings[settings::item::NavigatorTop] = QString::number(qRound(top()));
    vm().Settings[settings::item::NavigatorLeft] = QString::number(qRound(left()));
    if (app().peek<Hauptmaske>())
        mainControl("Command3").setForeColor(kBlack);
    hide();
}

void Aform::installHints() {
    // The text is a function called at each mouse move, so a hint can contain values that change
    // later. It is captured by copy because it outlives this method.
    auto hint = [this](Control& c, std::function<QString()> text) {
        c.onMouseMove = [this, text](int, int, double, double) { Label2.setCaption(text()); };
    };
    auto fixed = [&](const char* name, const char* text) {
        const QString t = QString::fromUtf8(text);
        hint(ctl<Control>(QString::fromLatin1(name)), [t] { return t; });
    };
    auto withSearch = [&](const char* name, const char* text) {
        const QString t = QString::fromUtf8(text);
        hint(ctl<Control>(QString::fromLatin1(name)), [this, t] { return t + Text1.text(); });
    };
    auto withField = [&](const char* name, const char* text) {
        const QString t = QString::fromUtf8(text);
        hint(ctl<Control>(QString::fromLatin1(name)), [this, t] { return t + NavigatorSearchField; });
    };
    fixed("Command1", "Fenster schliessen");
    withSearch("Command2", "Ersten Eintrag finden: ");
    withSearch("Command3", "Nächsten Eintrag finden; ");
    withSearch("Command4", "Vorherigen Eintrag finden: ");
    withSearch("Command5", "Letzten Eintrag finden: ");
    fixed("Command6", "Zum Aktuellen Eintrag wechseln");
    // Uses the same width test as sizeButton(), so the hint names what a click will do.
    hint(Command7, [this] {
        return width() < kLargeWidth ? QStringLiteral("Fenster vergrössern")
                                     : QStringLiteral("Fenster verkleinern");
    });
    hint(Command8, [this] { return QStringLiteral("Zu diesem Eintrag wechsel: ") + Infolabel(1).caption(); });
    withField("Command9", "Erster Eintrag - Sortierung: ");
    withField("Command10", "Vorheriger Eintrag -  Sortierung: ");
    withField("Command11", "Nächster Eintrag - Sortierung: ");
    withField("Command12", "Letzter Eintrag - Sortierung: ");
    fixed("Image1", "Bildfläche");
    fixed("Label2", "Hilfe");
    fixed("Label4", "");
    fixed("Text1", "Suchkriterium eingeben");
    for (int i = 1; i <= 10; ++i) {
        hint(FeldA(i), [i] { return QStringLiteral("Feld  %1. Conected").arg(i); });
        // The double click needs a shown entry to copy, so it is offered only when there is a
        // number.
        hint(Suchtext(i), [this, i] {
            return Infolabel(1).caption().isEmpty()
                       ? QStringLiteral("Laufende Eintragsnummer eingeben")
                       : QStringLiteral("Doppelklick um den aktuellen Eintrag hinzuzufügen  %1").arg(i);
        });
    }
    for (int i = 1; i <= 31; ++i) {
        hint(Infolabel(i), [this, i] {
            // Empty and Null values get the same hint here, though the label shows "*" for Null.
            const QString c = Infolabel(i).caption();
            return c.isEmpty() || c == QLatin1String("*") ? QStringLiteral("Leeres Feld") : c;
        });
        hint(SuchOption(i),
             [this, i] { return QStringLiteral("Aktives Suchfeld: ") + SuchOption(i).caption(); });
    }
}

} // namespace velmora
