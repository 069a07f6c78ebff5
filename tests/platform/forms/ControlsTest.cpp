/*
 * The controls are driven the way a program drives them, and their values, events and Qt widgets
 * are checked. Two windows serve for this, Testmaske from the included header and Sammlung from
 * the design table below; a registry set in SetUp() lets forms() make them by type or by name.
 * Many tests hold two paths against each other: what code writes, and what the user types, clicks
 * or drags, since limits and events differ between them. A second fixture at the end reaches
 * controls through text paths and properties by name alone.
 */
#include "Testmaske.h"
#include "tests/support/TestBase.h"
#include "tests/support/UserActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Image.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/print/Surface.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <cmath>

namespace plat::forms::test {
namespace {

// Kinds that the small test window does not hold, on a window of their own.
class Sammlung : public Form {
public:
    Sammlung();
    // The references are bound by name while the members are initialised. That works because the
    // Form base is constructed before them and has the design table by then, so names and kinds
    // here must agree with the entries in the table.
    ScrollBar& HScroll1 = ctl<ScrollBar>("HScroll1");
    Grid& Grid1 = ctl<Grid>("Grid1");
    RichTextBox& Rich1 = ctl<RichTextBox>("Rich1");
    MaskEdBox& Datum = ctl<MaskEdBox>("Datum");
    Image& Image1 = ctl<Image>("Image1");
    DirListBox& Dir1 = ctl<DirListBox>("Dir1");
    FileListBox& File1 = ctl<FileListBox>("File1");
    RibbonButton& Ribbon1 = ctl<RibbonButton>("Ribbon1");
    RibbonButton& Ribbon2 = ctl<RibbonButton>("Ribbon2");
    TextBox& Notiz = ctl<TextBox>("Notiz");
    Menu& mnuNeu = ctl<Menu>("mnuNeu");
    KeyState& MhState1 = ctl<KeyState>("MhState1");
    ComboBox& Combo2 = ctl<ComboBox>("Combo2");
};

// Measures are in twips, 15 to the pixel: this window is 600 pixels wide.
const FormDesign kSammlung{.name = "Sammlung", .width = 9000, .height = 7000};
// The order of entries matters. Knopf comes before Schild, and the label, from 100 to 300, lies
// wholly within the height of the button, from 0 to 400, which the test of the layers needs. The
// menu mnuDatei comes before mnuNeu, which names it as its container. Settings that belong to one
// kind of control go into extra as Name=Value pairs split by semicolons.
const ControlDesign kSammlungControls[] = {
    {.kind = Kind::HScrollBar,
     .name = "HScroll1",
     .width = 2000,
     .height = 255,
     .value = 5,
     .min = 10,
     .max = 0,
     .smallChange = 1,
     .largeChange = 3},
    {.kind = Kind::Grid,
     .name = "Grid1",
     .top = 300,
     .width = 4000,
     .height = 2000,
     .extra = "Cols=3;Rows=2"},
    {.kind = Kind::RichTextBox, .name = "Rich1", .top = 2400, .width = 4000, .height = 1000},
    {.kind = Kind::MaskEdBox,
     .name = "Datum",
     .top = 3500,
     .width = 1500,
     .height = 300,
     .extra = "Mask=##.##.####"},
    {.kind = Kind::Image, .name = "Image1", .left = 4200, .width = 3000, .height = 3000},
    {.kind = Kind::DirListBox, .name = "Dir1", .left = 4200, .top = 3100, .width = 2000, .height = 1500},
    {.kind = Kind::FileListBox, .name = "File1", .left = 6300, .top = 3100, .width = 2000, .height = 1500},
    {.kind = Kind::Ribbon,
     .name = "Ribbon1",
     .top = 4000,
     .width = 500,
     .height = 500,
     .extra = "GroupNumber=1"},
    {.kind = Kind::Ribbon,
     .name = "Ribbon2",
     .left = 600,
     .top = 4000,
     .width = 500,
     .height = 500,
     .extra = "GroupNumber=1"},
    {.kind = Kind::TextBox,
     .name = "Notiz",
     .top = 4600,
     .width = 3000,
     .height = 900,
     .multiLine = true,
     .maxLength = 20},
    {.kind = Kind::Menu, .name = "mnuDatei", .caption = "&Datei"},
    {.kind = Kind::Menu, .name = "mnuNeu", .container = "mnuDatei", .caption = "&Neu", .shortcut = "Ctrl+N"},
    {.kind = Kind::Line, .name = "Line1", .left = 0, .top = 6000, .width = 3000, .height = 6000},
    {.kind = Kind::Shape, .name = "Shape1", .left = 3200, .top = 5800, .width = 600, .height = 600},
    {.kind = Kind::ComboBox, .name = "Combo2", .left = 4500, .top = 5800, .width = 1500, .height = 315},
    {.kind = Kind::Data,
     .name = "Data1",
     .left = 30,
     .top = 6300,
     .width = 3000,
     .height = 315,
     .caption = "Data1",
     .visible = false},
    {.kind = Kind::DBGrid,
     .name = "DBGrid1",
     .left = 3000,
     .top = 6300,
     .width = 3000,
     .height = 600,
     .extra = "DataSource=Data1;AllowUpdate=1"},
    {.kind = Kind::KeyState, .name = "MhState1", .left = 4000, .top = 5800, .width = 336, .height = 336},
    {.kind = Kind::CommandButton,
     .name = "Knopf",
     .left = 7400,
     .width = 1500,
     .height = 400,
     .caption = "Knopf"},
    {.kind = Kind::Label,
     .name = "Schild",
     .left = 7400,
     .top = 100,
     .width = 1500,
     .height = 200,
     .caption = "Schild"},
};

Sammlung::Sammlung() : Form(kSammlung, kSammlungControls) {}

// The windows of these tests, known by name as a program's registry makes them.
FormRegistry windows() {
    // These names are the ones byName() and the paths given to find() use, such as
    // "Sammlung.Grid1".
    return FormRegistry()
        .add<Testmaske>(QStringLiteral("Testmaske"))
        .add<Zweitmaske>(QStringLiteral("Zweitmaske"))
        .add<Sammlung>(QStringLiteral("Sammlung"));
}

class Controls : public suite::test::TestBase {
protected:
    void SetUp() override {
        // The base sets up first; the registry then has to be in place before a test asks for a
        // window through w() or s().
        TestBase::SetUp();
        forms().setRegistry(windows());
    }
    // Further calls within a test reach the same window: ComboStylesAndText fills a combo through
    // one call and reads the recorded events through another.
    Testmaske& w() { return forms().get<Testmaske>(); }
    Sammlung& s() { return forms().get<Sammlung>(); }
};

// The old system font is drawn with a font that reports too small an ascent for the
// marks of capitals: a caption at the label's top edge lost the dots of Ä and read A.
TEST_F(Controls, ALabelShowsTheMarksOfItsCapitals) {
    Testmaske& t = w();
    t.show();
    Label& l = t.Label1;
    l.setForeColor(0);
    l.setBackColor(0xFFFFFF);
    l.setFontName(QStringLiteral("MS Sans Serif"));
    l.setFontSize(8);
    // Counts the dark pixels of the label as drawn with the given caption. Black on white, set
    // above, makes a grey value below 128 a clear sign of ink. Each call sets its own caption
    // before it grabs the picture, so the two calls in one comparison may run in either order.
    auto ink = [&](const char* text) {
        l.setCaption(QString::fromUtf8(text));
        const QImage shown = l.widget()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 128;
        return dark;
    };
    const struct {
        const char* marked;
        const char* plain;
    } cases[] = {{"ÄÄÄÄ", "AAAA"}, {"ÖÖÖÖ", "OOOO"}, {"ÜÜÜÜ", "UUUU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        // The four marked letters must show at least four dark pixels more than the plain ones,
        // one for each letter; with the marks cut off the two counts would be about equal.
        EXPECT_GE(ink(c.marked), ink(c.plain) + 4);
    }
}

// Labels, images, lines and shapes were drawn on their container, below every control with
// a window of its own: a label designed after a button lies under it, and ZOrder moves
// each within its own layer.
TEST_F(Controls, DrawnControlsLieBelowControlsWithAWindow) {
    Sammlung& f = s();
    f.show();
    Control& button = *f.control(QStringLiteral("Knopf"));
    Control& label = *f.control(QStringLiteral("Schild"));
    const QWidget* container = button.widget()->parentWidget();
    // Both controls share one container, so the centre of the label's geometry is already in the
    // coordinates childAt() expects. childAt() gives the topmost visible child, which is why the
    // window is shown first.
    const QPoint overlap = label.widget()->geometry().center();
    EXPECT_EQ(container->childAt(overlap), button.widget());
    // 0 brings a control to the front and 1 sends it to the back. Neither raising the label nor
    // lowering the button may carry one across the border between the layers.
    label.zOrder(0);
    EXPECT_EQ(container->childAt(overlap), button.widget());
    button.zOrder(1);
    EXPECT_EQ(container->childAt(overlap), button.widget());
    // The label's own layer still orders: raised, it lies over the image designed before it.
    const QObjectList& stack = container->children();
    EXPECT_GT(stack.indexOf(label.widget()), stack.indexOf(f.control(QStringLiteral("Image1"))->widget()));
    label.zOrder(1);
    EXPECT_LT(stack.indexOf(label.widget()), stack.indexOf(f.control(QStringLiteral("Image1"))->widget()));
}

TEST_F(Controls, TextBoxLimitsAndSelection) {
    TextBox& t = w().Text1;
    t.setText("Hallo Welt");
    t.setSelStart(6);
    t.setSelLength(4);
    EXPECT_EQ(t.selText(), "Welt");
    t.setSelText("Leute");
    EXPECT_EQ(t.text(), "Hallo Leute");
    // The caret lands behind the inserted text: start 6 plus the five letters of "Leute".
    EXPECT_EQ(t.selStart(), 11);

    t.setText("");
    t.setMaxLength(3);
    // The fourth character is dropped because typing stops at MaxLength.
    t.type("abcd");
    EXPECT_EQ(t.text(), "abc");
    t.setText("länger als drei"); // code is not limited
    EXPECT_EQ(t.text(), "länger als drei");

    t.setLocked(true);
    // Locked holds back typing only; the text set before stays as it was.
    t.type("x");
    EXPECT_EQ(t.text(), "länger als drei");

    t.setPasswordChar("*");
    EXPECT_EQ(t.get("PasswordChar"), "*");
    EXPECT_EQ(t.text(), "länger als drei"); // the text itself stays readable to the program
}

TEST_F(Controls, MultiLineTextCountsCrLf) {
    TextBox& n = s().Notiz;
    n.type("ab\rc");
    EXPECT_EQ(n.text(), "ab\r\nc");
    // The typed return became two characters, so the positions are a 0, b 1, CR 2, LF 3 and c 4.
    // Counting a line break as one character would select nothing here.
    n.setSelStart(4);
    n.setSelLength(1);
    EXPECT_EQ(n.selText(), "c");
    n.setText("x\r\ny");
    EXPECT_EQ(n.text(), "x\r\ny");
}

TEST_F(Controls, ListBoxSortedItemDataAndRemove) {
    ListBox& l = w().List1;
    l.setSorted(true);
    for (const char* name : {"Müller", "adler", "Zander", "Ärger"})
        l.addItem(name);
    EXPECT_EQ(l.newIndex(), 1); // Ärger sorts after adler (German, case-insensitive)
    EXPECT_EQ(l.list(0), "adler");
    EXPECT_EQ(l.list(3), "Zander");
    // The number belongs to the item, not to the position: Ärger has index 1 now and carries its
    // 42 along to index 0 once adler is removed.
    l.setItemData(l.newIndex(), 42);
    // Zander is chosen at index 3. Removing an item above it moves the choice to 2, since the
    // index follows the item.
    l.setListIndex(3);
    EXPECT_TRUE(l.removeItem(0));
    EXPECT_EQ(l.listIndex(), 2); // the chosen item stays chosen
    EXPECT_EQ(l.itemData(0), 42);
    // An index past the end is refused and changes nothing, so three items remain.
    EXPECT_FALSE(l.removeItem(9));
    EXPECT_EQ(l.get("List", 2), "Zander");
    EXPECT_EQ(l.get("ListCount"), 3);
    l.clear();
    EXPECT_EQ(l.listCount(), 0);
    EXPECT_EQ(l.listIndex(), -1);
}

TEST_F(Controls, ListBoxMultiSelect) {
    ListBox& l = w().List1;
    l.setMultiSelect(1);
    for (const char* n : {"a", "b", "c"})
        l.addItem(n);
    l.setSelected(0, true);
    // The item between the two stays unselected: single items are chosen, not a range.
    l.setSelected(2, true);
    EXPECT_EQ(l.selCount(), 2);
    EXPECT_TRUE(l.get("Selected", 2).toBool());
    EXPECT_FALSE(l.selected(1));
}

TEST_F(Controls, ComboStylesAndText) {
    ComboBox& c = w().Combo1; // style 2: text only from the list
    c.addItem("Herr");
    c.addItem("Frau");
    // The text is matched whatever its case, and the combo then shows the entry as the list spells
    // it. A text that is not in the list is refused.
    EXPECT_TRUE(c.setText("frau"));
    EXPECT_EQ(c.listIndex(), 1);
    EXPECT_EQ(c.text(), "Frau");
    EXPECT_FALSE(c.setText("Firma"));
    // One Click for the one choice that succeeded; filling the list and the refused text raise
    // none.
    EXPECT_EQ(w().events.count("Combo1.Click"), 1);
    EXPECT_EQ(w().events.count("Combo1.Change"), 0);
}

TEST_F(Controls, EditableComboTakesTypingWithItsEvents) {
    ComboBox& c = s().Combo2;
    s().show();
    int changes = 0;
    QStringList pressed;
    c.onChange = [&] { ++changes; };
    c.onKeyPress = [&](int& KeyAscii) { pressed << QString(QChar(KeyAscii)); };
    // A combo has a line edit only when it is editable, so the cast and the call rely on the style
    // of Combo2. A Combo1 of style 2 would give null here.
    auto* edit = static_cast<QComboBox*>(c.widget())->lineEdit();
    // The first letter arrives as a real key event at the inner edit field, where the keyboard
    // focus would send it, and the rest through type(). Both ways must raise one KeyPress and one
    // Change for each letter.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_M, Qt::ShiftModifier, "M");
    QCoreApplication::sendEvent(edit, &key);
    c.type("ai");
    EXPECT_EQ(c.text(), "Mai");
    EXPECT_EQ(pressed, (QStringList{"M", "a", "i"}));
    EXPECT_EQ(changes, 3);
    c.addItem("Juni");
    c.setListIndex(0);
    EXPECT_EQ(c.text(), "Juni");
    EXPECT_EQ(changes, 3); // choosing from the list is a Click, not a Change
}

TEST_F(Controls, ScrollBarWithMinAboveMax) {
    ScrollBar& b = s().HScroll1;
    int changes = 0;
    b.onChange = [&] { ++changes; };
    EXPECT_EQ(b.value(), 5);
    // The range runs from 0 to 10 although Min is the larger end, so 11 is refused and raises no
    // Change.
    EXPECT_FALSE(b.setValue(11));
    b.smallStep(1); // towards Max, which is below Min here
    EXPECT_EQ(b.value(), 4);
    // A large step is 3, and a negative one goes towards Min, so 4 becomes 7.
    b.largeStep(-1);
    EXPECT_EQ(b.value(), 7);
    EXPECT_EQ(changes, 2);
    int scrolls = 0;
    b.onScroll = [&] { ++scrolls; };
    // A drag raises Scroll while the thumb moves and Change for the new value, here one of each.
    b.drag(9);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 3);
}

TEST_F(Controls, GridCellsAndSizes) {
    Grid& g = s().Grid1;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
    g.setTextMatrix(0, 1, "Name");
    // Tabs split the cells, and the new row goes to the end. The grid started with two rows, so
    // this one has index 2.
    g.addItem("1\tMeier\tBerlin");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 1), "Meier");
    // A cell outside the grid reads as empty text instead of failing.
    EXPECT_EQ(g.textMatrix(9, 9), "");
    EXPECT_TRUE(g.setColWidth(1, 1500));
    EXPECT_DOUBLE_EQ(g.colWidth(1), 1500);
    int moves = 0;
    g.onRowColChange = [&] { ++moves; };
    g.clickCell(2, 2);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.text(), "Berlin");
    EXPECT_EQ(moves, 1);
    int selChanges = 0;
    // The handler writes the selection it is being told about. If those writes raised the event
    // again, it would call itself without end; the count of one shows that they do not.
    g.onSelChange = [&] {
        ++selChanges;
        g.setSelStartCol(1); // writes from the handler raise nothing again
        g.setSelEndCol(2);
    };
    g.clickCell(1, 0);
    EXPECT_EQ(selChanges, 1);
    EXPECT_EQ(g.get("SelEndCol"), 2);
    // With three columns the last index is 2, so 3 is refused.
    EXPECT_FALSE(g.setSelEndCol(3));
    // The fixed heading row survives, which leaves one row.
    g.clearRows();
    EXPECT_EQ(g.rows(), 1);
}

TEST_F(Controls, GridEditsInPlaceOnlyWhenAllowed) {
    Grid& g = s().Grid1;
    g.addItem("1\tMeier\tBerlin");
    QList<int> edited;
    g.onAfterColEdit = [&](int ColIndex) { edited << ColIndex; };
    // AllowUpdate is still off, so an edit by the user is refused, while code may write the cell
    // on the next line.
    EXPECT_FALSE(g.editCell(2, 1, "Müller"));
    g.setTextMatrix(2, 1, "Schulz"); // code: no edit event
    EXPECT_TRUE(g.set("AllowUpdate", true));
    EXPECT_FALSE(g.editCell(0, 1, "Titel")); // fixed row
    EXPECT_TRUE(g.editCell(2, 2, "Hamburg"));
    EXPECT_EQ(g.textMatrix(2, 2), "Hamburg");
    // A single entry: refused edits and the write from code raise no event, and the handler gets
    // the column but not the row.
    EXPECT_EQ(edited, QList<int>{2});
}

TEST_F(Controls, DataControlHandsRefreshToItsBinding) {
    auto* data = dynamic_cast<DataControl*>(s().control("Data1"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->get("Connect"), "Access");
    data->set("DatabaseName", work("velmora.mdb"));
    data->set("RecordSource", "SELECT Vorname FROM Adressenstamm");
    QString opened;
    // The control passes its settings on and leaves the opening to the handler. No database of
    // that name is created here; the handler just joins the two values it finds on the control.
    data->onRefresh = [&] { opened = data->databaseName() + "|" + data->recordSource(); };
    data->refresh();
    EXPECT_EQ(opened, work("velmora.mdb") + "|SELECT Vorname FROM Adressenstamm");
    EXPECT_EQ(s().control("DBGrid1")->get("DataSource"), "Data1");
    // The design text "AllowUpdate=1" has to come back as a Boolean, not as the text "1".
    EXPECT_EQ(s().control("DBGrid1")->get("AllowUpdate"), true);
}

TEST_F(Controls, TextWidthInTheWindowFont) {
    Testmaske& t = w();
    const double one = t.textWidth("Nachname");
    EXPECT_GT(one, 0);
    EXPECT_GT(t.textWidth("Nachname                   "), one); // blanks count
    // A width is a whole number of pixels turned into twips, so it divides by 15 without
    // remainder.
    EXPECT_DOUBLE_EQ(std::fmod(one, 15), 0);
    EXPECT_GT(t.textHeight(), 0);
}

// A label of fixed size breaks its caption between words to its width; an AutoSize label
// stays on one line unless WordWrap is on.
TEST_F(Controls, LabelsBreakBetweenWordsUnlessTheyGrowToTheirText) {
    Label& label = w().Label1;
    auto* shown = qobject_cast<QLabel*>(label.widget());
    ASSERT_NE(shown, nullptr);
    const struct {
        bool autoSize;
        bool wordWrap;
        bool wraps;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.autoSize) + std::to_string(c.wordWrap));
        // All four cases run on the same label, so both properties are set in every pass;
        // otherwise one would keep its value from the case before.
        label.setAutoSize(c.autoSize);
        label.setWordWrap(c.wordWrap);
        EXPECT_EQ(shown->wordWrap(), c.wraps);
        EXPECT_EQ(label.get("WordWrap").toBool(), c.wordWrap); // the property reads as written
    }
}

TEST_F(Controls, RichTextKeepsFormattingThroughRtf) {
    RichTextBox& r = s().Rich1;
    r.setText("fett normal");
    r.setSelStart(0);
    r.setSelLength(4);
    r.setSelBold(true);
    const QString rtf = r.textRTF();
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    // The box is emptied first, so both text and formatting can come only from the RTF loaded
    // next.
    r.setText("");
    EXPECT_TRUE(r.setTextRTF(rtf));
    EXPECT_EQ(r.text(), "fett normal");
    // Position 1 lies within "fett", which was made bold, and position 6, the o, within "normal".
    // Checking both shows that the bold type returned and also that it did not spread.
    r.setSelStart(1);
    r.setSelLength(1);
    EXPECT_TRUE(r.selBold());
    r.setSelStart(6);
    r.setSelLength(1);
    EXPECT_FALSE(r.selBold());
}

TEST_F(Controls, MaskedEditTakesOnlyFittingCharacters) {
    MaskEdBox& d = s().Datum;
    EXPECT_EQ(d.text(), "__.__.____");
    d.setSelStart(0);
    // Typing starts at the first place. The letter a does not fit a digit place and is dropped,
    // and the points are passed over by themselves, so eight digits fill the mask. clipText()
    // gives those digits without the points.
    d.type("14a032026");
    EXPECT_EQ(d.text(), "14.03.2026");
    EXPECT_EQ(d.clipText(), "14032026");
    d.setText("01.02.2003");
    EXPECT_EQ(d.text(), "01.02.2003");
    EXPECT_EQ(d.get("Mask"), "##.##.####");
}

TEST_F(Controls, ImageNaturalSizeOrStretched) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = work("BILD.PNG");
    ASSERT_TRUE(img.save(file));
    Image& i = s().Image1;
    EXPECT_FALSE(i.loadPicture(work("fehlt.png")));
    EXPECT_TRUE(i.loadPicture(work("bild.png"))); // found whatever the case
    // Without Stretch the control takes the size of its picture: 40 by 20 pixels at 15 twips each
    // are 600 by 300, in place of the designed 3000.
    EXPECT_DOUBLE_EQ(i.width(), 600);
    EXPECT_DOUBLE_EQ(i.height(), 300);
    // With Stretch on, the control keeps the size it is given and the picture adapts to it.
    i.setStretch(true);
    i.move(0, 0, 3000, 3000);
    EXPECT_DOUBLE_EQ(i.width(), 3000);
}

TEST_F(Controls, PictureBoxDrawsOnItsSurface) {
    PictureBox& p = w().Picture1;
    p.surface().line(plat::print::Pt{0, 0}, plat::print::Pt{1500, 1500}, vbRed, plat::print::Box::BF);
    // At 15 twips to the pixel the filled box reaches from 0 to pixel 100, so pixel (50, 50) lies
    // well inside it and not on its edge.
    const QImage shown = p.image();
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
    p.cls();
    EXPECT_EQ(p.image().pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(Controls, FolderAndFileListsShowLinuxFolders) {
    // The folders are made in reverse order, so A_ordner coming first shows that the list sorts
    // them.
    QDir(workDir()).mkpath("b_ordner");
    QDir(workDir()).mkpath("A_ordner");
    for (const char* f : {"x.DAT", "y.dat", "z.txt"}) {
        QFile file(work(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DirListBox& d = s().Dir1;
    int changes = 0;
    d.onChange = [&] { ++changes; };
    EXPECT_TRUE(d.setPath(workDir()));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(d.listCount(), 2);
    EXPECT_TRUE(d.list(0).endsWith("A_ordner"));
    // Index -1 stands for the folder shown, the counts from 0 for the folders in it.
    EXPECT_EQ(d.get("List", -1), QDir::cleanPath(workDir()));
    EXPECT_FALSE(d.setPath(work("gibtsnicht")));

    FileListBox& f = s().File1;
    f.setPath(workDir());
    f.setPattern("*.dat");
    // The pattern ignores case, as file names did on the old system, so x.DAT matches along with
    // y.dat.
    EXPECT_EQ(f.listCount(), 2);
    f.setPattern("*.txt;*.dat");
    EXPECT_EQ(f.listCount(), 3);
    // A name that differs only in case picks the file, and fileName() then gives the spelling
    // found on disk, which opening the file under Linux needs.
    EXPECT_TRUE(f.setFileName("Y.DAT"));
    EXPECT_EQ(f.fileName(), "y.dat");
}

TEST_F(Controls, RibbonGroupKeepsOneDown) {
    RibbonButton& a = s().Ribbon1;
    RibbonButton& b = s().Ribbon2;
    int clicks = 0;
    // Both handlers are copies of one lambda that refer to the same counter, so clicks on either
    // button add up.
    a.onClick = b.onClick = [&] { ++clicks; };
    s().show();
    suite::test::clickOn(a);
    suite::test::clickOn(b);
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    // A click on the button that is already down neither releases it nor raises Click, so the
    // count stays at two.
    suite::test::clickOn(b); // stays down
    EXPECT_TRUE(b.value());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, MenusClickOnlyWhenEnabledAndVisible) {
    Menu& m = s().mnuNeu;
    int clicks = 0;
    m.onClick = [&] { ++clicks; };
    EXPECT_EQ(m.action()->shortcut().toString(), "Ctrl+N");
    m.action()->trigger(); // the user's choice or the shortcut
    m.click();
    m.setEnabled(false);
    m.click();
    // Enabled again before it is hidden, so that the next click is held back by Visible alone. The
    // two clicks counted are the trigger and the first click().
    m.setEnabled(true);
    m.setVisible(false);
    m.click();
    EXPECT_EQ(clicks, 2);
    m.setChecked(true);
    EXPECT_TRUE(m.get("Checked").toBool());
}

TEST_F(Controls, KeyStateFollowsTheLockKey) {
    KeyState& k = s().MhState1;
    int changes = 0;
    k.onChange = [&] { ++changes; };
    EXPECT_FALSE(k.value());
    k.toggle(); // Caps Lock pressed
    EXPECT_TRUE(k.get("Value").toBool());
    // The state is already on after toggle(), so this write raises no Change; switching it off is
    // the second one.
    k.setValue(true);
    k.setValue(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, MenuArraysGrowAtRunTime) {
    Testmaske& t = w();
    ControlArray<Menu> letzte{t, "mnuLetzte"};
    ASSERT_TRUE(letzte.load(2));
    Menu& neu = letzte(2);
    EXPECT_FALSE(neu.visible());
    neu.setCaption("2 b.dat");
    neu.setVisible(true);
    QStringList clicked;
    // One handler serves the whole array and is told the index of the element that was chosen,
    // here the menu item loaded a moment ago.
    letzte.setAll(&Control::onClick, [&](int i) { clicked << letzte(i).caption(); });
    neu.action()->trigger();
    EXPECT_EQ(clicked, QStringList{"2 b.dat"});
    const QList<QAction*> items = t.ctl<Menu>("mnuDatei").subMenu()->actions();
    EXPECT_TRUE(items.contains(neu.action())); // under the same menu as its siblings
    EXPECT_TRUE(items.contains(letzte(1).action()));
}

TEST_F(Controls, ControlArraysByNameAndIndex) {
    Testmaske& t = w();
    // The indexes have gaps, so ubound() is the highest index in use, 5, and not the number of
    // elements.
    EXPECT_EQ(t.feld.indexes(), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(t.feld.ubound(), 5);
    EXPECT_EQ(t.control("feld(5)"), &t.feld(5));
    EXPECT_EQ(t.control("FELD", 1), &t.feld(1));
    // at() answers a gap with null, which makes it the way to ask for an element that may not
    // exist.
    EXPECT_EQ(t.feld.at(2), nullptr);
    // A new element need not follow the last index. It starts hidden, so a program can set it up
    // before it appears.
    EXPECT_TRUE(t.feld.load(7));
    EXPECT_FALSE(t.feld(7).visible());
    EXPECT_EQ(t.feld(7).widget()->objectName(), "feld(7)");
    EXPECT_FALSE(t.feld.unload(0)); // designed elements stay
    EXPECT_TRUE(t.feld.unload(7));
    EXPECT_FALSE(t.feld.exists(7));
}

} // namespace
} // namespace plat::forms::test

namespace plat::forms::test {
namespace {

class Generic : public suite::test::TestBase {
protected:
    // The same preparation as in Controls; windows() can be used here because a reopened unnamed
    // namespace is the same one throughout a source file.
    void SetUp() override {
        TestBase::SetUp();
        forms().setRegistry(windows());
    }
};

// Every property written by name reads back as written, on every kind that has it.
TEST_F(Generic, PropertiesRoundTripByName) {
    // Each value has the type its property gives back: double for measures, qint64 for colours,
    // int for counts. The width of 1999 is no multiple of 15, so a control that kept only whole
    // pixels would not return it. An element of a control array is addressed with its index in the
    // path.
    struct Case {
        const char* path;
        const char* property;
        QVariant value;
    } cases[] = {
        {"Testmaske.Text1", "Left", 450.0},
        {"Testmaske.Text1", "Width", 1999.0},
        {"Testmaske.Text1", "Visible", false},
        {"Testmaske.Text1", "Enabled", false},
        {"Testmaske.Text1", "ForeColor", qint64(0x0000FF)},
        {"Testmaske.Text1", "Tag", "frei"},
        {"Testmaske.Text1", "FontSize", 12.0},
        {"Testmaske.Text1", "FontBold", true},
        {"Testmaske.Label1", "Caption", "Ort:"},
        {"Testmaske.cmdOk", "Caption", "&Weiter"},
        {"Testmaske.Check1", "Caption", "Neu"},
        {"Testmaske.Panel1", "Caption", "Hinweis"},
        {"Testmaske.Frame1", "Caption", "Gruppe"},
        {"Testmaske.mnuNeu", "Caption", "&Neu..."},
        {"Testmaske.mnuLetzte(1)", "Visible", false},
        {"Testmaske.Timer1", "Interval", 250},
        {"Testmaske.CMDialog1", "Filter", "Alle|*.*"},
        {"Sammlung.Grid1", "Rows", 7},
        {"Sammlung.HScroll1", "LargeChange", 4},
        {"Sammlung.Datum", "PromptChar", "#"},
        {"Sammlung.Line1", "X2", 900.0},
        {"Sammlung.Line1", "BorderWidth", 3},
        {"Sammlung.Shape1", "FillColor", qint64(0xFF00)},
        {"Sammlung.Shape1", "Shape", 3},
        {"Sammlung.Ribbon1", "Value", true},
        {"Sammlung.File1", "Pattern", "*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + "." + c.property);
        Control* ctl = forms().find(c.path);
        ASSERT_NE(ctl, nullptr);
        EXPECT_TRUE(ctl->set(c.property, c.value));
        EXPECT_EQ(ctl->get(c.property), c.value);
    }
}

// A font name never written to the settings comes as "": the font stays as it was.
TEST_F(Generic, AnEmptyFontNameKeepsTheFont) {
    for (const char* path : {"Testmaske.Text1", "Testmaske.Label1"}) {
        SCOPED_TRACE(path);
        Control* ctl = forms().find(path);
        ASSERT_NE(ctl, nullptr);
        // The window is designed in the old system font, its controls show it too.
        EXPECT_EQ(ctl->get("FontName"), "MS Sans Serif");
        ASSERT_TRUE(ctl->set("FontName", "Arial"));
        // QFontInfo tells which family is really used for drawing, and that need not be Arial
        // where Arial is not installed. The family is therefore noted now and compared later, not
        // checked against a fixed name.
        const QString drawn = QFontInfo(ctl->widget()->font()).family();
        EXPECT_TRUE(ctl->set("FontName", ""));
        EXPECT_EQ(ctl->get("FontName"), "Arial");
        EXPECT_EQ(QFontInfo(ctl->widget()->font()).family(), drawn);
    }
    // The window itself follows the same rule and keeps the font of its design.
    Form* window = forms().byName("Testmaske");
    window->set("FontName", "");
    EXPECT_EQ(window->get("FontName"), "MS Sans Serif");
}

TEST_F(Generic, ButtonPictureAndLastUnload) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(work("pfeil.bmp")));
    Testmaske& w = forms().get<Testmaske>();
    EXPECT_TRUE(w.cmdAbbrechen.set("Picture", work("pfeil.bmp")));
    EXPECT_EQ(w.cmdAbbrechen.picture().size(), QSize(16, 16));
    // A file that cannot be loaded leaves the earlier picture in place.
    EXPECT_FALSE(w.cmdAbbrechen.loadPicture(work("fehlt.bmp")));
    EXPECT_EQ(w.cmdAbbrechen.picture().size(), QSize(16, 16));

    int last = 0;
    forms().onLastUnload = [&] { ++last; };
    // Asking for the window is enough to load it. While it is there, unloading Testmaske does not
    // leave the program without windows, so the handler runs only after the second unload.
    forms().get<Zweitmaske>();
    forms().unload<Testmaske>();
    EXPECT_EQ(last, 0);
    forms().unload<Zweitmaske>();
    EXPECT_EQ(last, 1);
}

} // namespace
} // namespace plat::forms::test
