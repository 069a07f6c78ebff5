#include "orbendal/search/search.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/FreeFields.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/search/HitListPrint.h"
#include "orbendal/search/SearchText.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Texts.h"

#include <QElapsedTimer>

#include <vector>

namespace orbendal {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "search",
                       .caption = "Silbensucher",
                       .left = 1200,
                       .top = 1200,
                       .width = 8040,
                       .height = 3525,
                       .backColor = 0xC0C0C0,
                       .fontName = "MS Sans Serif",
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// The columns the options search, in the order the walk tests them.
struct SearchOption {
    int index;
    const char* caption;
    const char* column;
    double left, top, width;
};

// clang-format off
const SearchOption kOptions[] = {
    {1, "1", "Nome", 96, 2208, 750},        {2, "2", "Sobrenome", 96, 2400, 750},
    {3, "3", "Telefone", 96, 2592, 750},    {4, "4", "Telefax", 96, 2784, 750},
    {5, "5", "Telex", 96, 2976, 750},       {6, "6", "Rua", 96, 3168, 750},
    {7, "7", "Bairro", 930, 2205, 690},     {8, "8", "CEP", 930, 2400, 690},
    {9, "9", "Cidade", 930, 2595, 690},     {10, "10", "Estado", 930, 2790, 690},
    {11, "11", "Pais", 930, 2970, 690},     {12, "12", "Chave", 930, 3165, 690},
    {0, "Haupttext", "Anotação", 90, 1950, 1575},
    {13, "Titel", "Titulo", 96, 1752, 1140},
    {14, "Datum", "Datanacimento", 96, 1176, 1140},
    {15, "Uhrzeit", "CodigoPais", 96, 1560, 1140},
    {16, "Wochentag", "Celular", 96, 1368, 1500},
    {17, "Bild", "Departamento", 96, 960, 1140},
};

const ControlDesign kFixed[] = {
    {.kind = Kind::Label, .name = "Label32", .left = 75, .top = 30, .width = 3400, .height = 195, .caption = "Suchtext:"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 48, .top = 216, .width = 1644, .height = 288, .backColor = 0xFFFFFF, .tabIndex = 0},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 1710, .top = 210, .width = 1500, .height = 300, .caption = "Suchen", .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 1680, .top = 210, .width = 1500, .height = 300, .caption = "Abbrechen", .tabIndex = 2, .visible = false},
    {.kind = Kind::Label, .name = "label1", .left = 3570, .top = 285, .width = 3650, .height = 210, .caption = "Satus"},
    {.kind = Kind::Command3D, .name = "Command5", .left = 7296, .top = 72, .width = 648, .height = 552, .caption = "X", .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label3", .left = 96, .top = 680, .width = 700, .height = 192, .caption = "0"},
    {.kind = Kind::Label, .name = "Label8", .left = 820, .top = 680, .width = 880, .height = 192, .caption = "0"},
    {.kind = Kind::CommandButton, .name = "Command9", .left = 1728, .top = 672, .width = 1680, .height = 276, .caption = "Liste drucken", .tabIndex = 4},
    {.kind = Kind::Label, .name = "Label6", .left = 3408, .top = 684, .width = 492, .height = 252, .backColor = 0x000000},
    {.kind = Kind::Label, .name = "Label7", .left = 3888, .top = 684, .width = 1392, .height = 252, .caption = "MS Sans Serif  8", .fontName = "MS Sans Serif", .fontSize = 8.25, .fontBold = true},
    {.kind = Kind::Label, .name = "Label2", .left = 5900, .top = 680, .width = 952, .height = 192, .caption = "0", .alignment = 1},
    {.kind = Kind::Label, .name = "Label5", .left = 6915, .top = 675, .width = 720, .height = 195, .caption = "Einträge"},
    {.kind = Kind::ListBox, .name = "List1", .left = 1728, .top = 936, .width = 6255, .height = 2370, .tabIndex = 5},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
    // Beyond the window's right and lower edge; reached with the keyboard.
    {.kind = Kind::TextBox, .name = "Text1", .left = 8304, .top = 192, .width = 1260, .height = 288, .caption = "Text1", .tabIndex = 30},
    {.kind = Kind::Label, .name = "Label4", .left = 8328, .top = 528, .width = 636, .height = 204, .caption = "Label4", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 8304, .top = 816, .width = 996, .height = 300, .caption = "Procurar", .tabIndex = 31},
    {.kind = Kind::CommandButton, .name = "Command7", .index = 1, .left = 8280, .top = 1176, .width = 300, .height = 300, .caption = "1", .tabIndex = 32},
    {.kind = Kind::CommandButton, .name = "Command8", .index = 1, .left = 8304, .top = 1464, .width = 388, .height = 300, .caption = "1P", .tabIndex = 33},
    {.kind = Kind::TextBox, .name = "Text3", .left = 1704, .top = 3864, .width = 6252, .height = 288, .tabIndex = 34},
};
// clang-format on

std::vector<ControlDesign> design() {
    std::vector<ControlDesign> rows(std::begin(kFixed), std::end(kFixed));
    for (const SearchOption& o : kOptions)
        rows.push_back({.kind = Kind::Option3D,
                        .name = "Option3D1",
                        .index = o.index,
                        .left = o.left,
                        .top = o.top,
                        .width = o.width,
                        .height = 200,
                        .caption = o.caption,
                        .tabIndex = 10 + o.index,
                        .value = o.index == 0 ? 1 : 0});
    return rows;
}

const std::vector<ControlDesign>& designRows() {
    static const std::vector<ControlDesign> rows = design();
    return rows;
}

const QString Stop = QStringLiteral("STOP");

Hauptmaske& mainWindow() {
    return Application::current().get<Hauptmaske>();
}

// A walk gives the window a turn now and then; the first comes at once so that a stop
// pressed right after the start is seen.
class Yield {
public:
    bool due() {
        if (started_ && clock_.elapsed() < 20)
            return false;
        started_ = true;
        clock_.restart();
        return true;
    }

private:
    QElapsedTimer clock_;
    bool started_ = false;
};

// A move of a walk that could not read its day; a move off the end or in no days is none.
bool unread(const plat::db::Status& st) {
    return !st && st.code() != plat::db::ErrorCode::NoCurrentRecord;
}

} // namespace

// What the window shows of the last walk, put back when a walk cannot read the days: a walk
// that could not read is no walk that found nothing, and never reads as one that ran.
struct search::ShownHits {
    QStringList lines;
    QString count, sum, passed;

    explicit ShownHits(const search& w)
        : count(w.Label2.caption()), sum(w.Label8.caption()), passed(w.Label3.caption()) {
        for (int i = 0; i < w.List1.listCount(); ++i)
            lines << w.List1.list(i);
    }
    // The hits stay only while they are those of the text shown (kept); otherwise the list
    // goes, so that no hits stand under a text they were not found for.
    void restore(search& w, const plat::db::Status& why, bool kept) const {
        w.List1.clear();
        if (kept)
            w.List1.addItems(lines);
        else
            w.hitsOf_ = {};
        w.Label2.setCaption(kept ? count : QStringLiteral("0"));
        w.Label8.setCaption(kept ? sum : QStringLiteral("0"));
        w.Label3.setCaption(kept ? passed : QStringLiteral("0"));
        w.label1.setCaption(QStringLiteral("Suche nicht ausgeführt."));
        MsgBox(QStringLiteral("Die Tage können nicht durchsucht werden. ") + why.message(), vbExclamation);
    }
};

search::search() : Form(kForm, designRows()) {
    onActivate = [this] {
        nameColumn(true);
        Text2.setSelStart(0);
        Text2.setSelLength(int(Text2.text().size()));
        Text2.setFocus();
    };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            hide();
        }
    };
    Option3D1.setAll(&Control::onClick, [this](int) { nameColumn(false); });
    Text2.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) {
            KeyCode = 0;
            syllableSearch();
        }
    };
    Command6.onClick = [this] { syllableSearch(); };
    Command3.onClick = [this] {
        Label4.setCaption(Stop);
        Label4.refresh();
    };
    Command1.onClick = [this] { keyColumnListing(); };
    Command7.setAll(&Control::onClick, [this](int i) { findByPrefix(Command7(i).caption(), false); });
    Command8.setAll(&Control::onClick, [this](int i) { findByPrefix(Command8(i).caption(), true); });
    List1.onClick = [this] { openHit(); };
    Command9.onClick = [this] { askPrint(); };
    Label6.onClick = [this] { chooseColour(); };
    Label7.onClick = [this] { chooseFont(); };
    Command5.onClick = [this] {
        PlannerSound::PlayFormClickSound();
        hide();
    };
    closeBy(Command5);
}

QString search::chosenColumn() const {
    for (const SearchOption& o : kOptions)
        if (Option3D1(o.index).value())
            return QString::fromUtf8(o.column);
    return {};
}

void search::nameColumn(bool activated) {
    for (int i = 0; i <= 17; ++i)
        if (Option3D1(i).value())
            Label32.setCaption((activated ? QStringLiteral("Suche Text in Feld: ")
                                          : QStringLiteral("Procurar critério no campo: ")) +
                               Option3D1(i).caption());
}

void search::syllableSearch() {
    if (Text2.text().isEmpty() || running_)
        return;
    running_ = true;
    Label4.setCaption(QStringLiteral("INICIO"));
    Command3.setVisible(true);
    Command6.setVisible(false);
    const ShownHits before(*this);
    label1.setCaption(QStringLiteral("Starte suche..."));
    Label2.setCaption(QStringLiteral("0"));
    List1.clear();
    List1.setEnabled(false);
    Label8.setCaption(QStringLiteral("0"));

    auto& s = om();
    auto& app = Application::current();
    // The walk moves a copy of the days: the main window's day is the user's, before, during
    // and after it.
    auto walker = SearchText::dayWalk();
    int passed = 0;
    int hits = 0;
    double sum = 0;
    // The counters and the list are written at each turn and at the end: nobody sees
    // them in between, and writing them for every hit costs more than the search.
    QStringList found;
    const auto showProgress = [&] {
        Label3.setCaption(QString::number(passed));
        if (found.isEmpty())
            return;
        for (const QString& line : found)
            List1.addItem(line);
        found.clear();
        Label2.setCaption(QString::number(hits));
        Label8.setCaption(SearchText::sumText(sum, s.PlannerDecimalSeparator));
        label1.setCaption(QStringLiteral("Hinzufügen von Funden in der liste..."));
    };
    Yield turn;
    const quint64 file = s.fileTurn();
    bool leftFile = false;
    // What the hits are found for: read at each turn, when the user may have changed them.
    QString text = Text2.text(), column = chosenColumn();
    plat::db::Status failed = walker ? walker->moveFirst() : walker.status();
    if (!unread(failed) && walker && walker->recordCount() > 0) {
        static const QString Number = QStringLiteral("Numeroatual"), Date = QStringLiteral("Datanacimento");
        const int number = walker->fieldIndex(Number), date = walker->fieldIndex(Date);
        int ordinal = -1;
        while (walker->isOpen() && !walker->eof()) {
            if (turn.due()) {
                showProgress();
                Label3.refresh();
                app.doEvents();
                if (app.ended())
                    return;
                // Another file taken up meanwhile emptied the list: nothing of this one joins it.
                if (s.fileTurn() != file) {
                    leftFile = true;
                    break;
                }
                // The option and the text can change only while the window has its turn.
                column = chosenColumn();
                ordinal = column.isEmpty() ? -1 : walker->fieldIndex(column);
                text = Text2.text();
            }
            const QString value =
                SearchText::searched(column, ordinal < 0 ? QVariant() : walker->value(ordinal));
            const int places = SearchText::occurrences(value, text);
            if (places > 0) {
                const QString line = SearchText::hitLine(walker->value(number), walker->value(date), value);
                const double each = SearchText::numericValue(value);
                for (int k = 0; k < places; ++k) {
                    found << line;
                    sum += each;
                }
                hits += places;
            }
            if (Label4.caption() == Stop)
                break;
            if (const auto st = walker->moveNext(); !st) {
                failed = st;
                break;
            }
            ++passed;
        }
        if (!leftFile)
            showProgress();
        walker->close();
    }
    if (leftFile) {
        label1.setCaption(QStringLiteral("Suche nicht ausgeführt."));
    } else if (unread(failed)) {
        before.restore(*this, failed, hitsOf_ == Hits{Text2.text(), chosenColumn(), false});
    } else {
        hitsOf_ = {text, column, false};
        emptiedByLeave_ = false;
        label1.setCaption(QStringLiteral("Suche beendet."));
    }
    Label4.setCaption(QStringLiteral("ENDE"));
    Command3.setVisible(false);
    Command6.setVisible(true);
    List1.setEnabled(true);
    running_ = false;
}

void search::keyColumnListing() {
    if (running_)
        return;
    auto& app = Application::current();
    const ShownHits before(*this);
    auto walker = SearchText::dayWalk();
    struct Key {
        QVariant number;
        QString key;
    };
    std::vector<Key> keys;
    // The keys are read whole before the list changes: a walk that cannot read them leaves it.
    plat::db::Status failed = walker ? walker->moveFirst() : walker.status();
    for (; !unread(failed) && walker->isOpen() && !walker->eof(); failed = walker->moveNext())
        keys.push_back({walker->value(QStringLiteral("Numeroatual")),
                        walker->value(QStringLiteral("Chave")).toString()});
    if (walker)
        walker->close();
    const QString text = Text2.text();
    if (unread(failed)) {
        // The listing takes no column: the hits of its text stay, whichever found them.
        before.restore(*this, failed, hitsOf_.text == text);
        return;
    }
    running_ = true;
    hitsOf_ = {text, QString(), true};
    label1.setCaption(QStringLiteral("START"));
    Label2.setCaption(QStringLiteral("0"));
    List1.clear();
    int hits = 0;
    Yield turn;
    const quint64 file = om().fileTurn();
    emptiedByLeave_ = false;
    for (const Key& k : keys) {
        if (turn.due()) {
            app.doEvents();
            if (app.ended())
                return;
            // Another file taken up meanwhile emptied the list: these keys are of the one left.
            if (om().fileTurn() != file) {
                label1.setCaption(QStringLiteral("Suche nicht ausgeführt."));
                break;
            }
        }
        // The first place only; an empty text stands at the start of any key.
        const int place =
            text.isEmpty() ? (k.key.isEmpty() ? -1 : 0) : int(k.key.toUpper().indexOf(text.toUpper()));
        if (place >= 0) {
            Text3.setText(k.key);
            List1.addItem(SearchText::keyLine(k.number, Text3.text()));
            Text3.setSelStart(place);
            Text3.setSelLength(int(text.size()));
            Text3.setFocus();
            Label2.setCaption(QString::number(++hits));
        } else if (label1.caption() == Stop || Label4.caption() == Stop) {
            break;
        }
    }
    running_ = false;
}

void search::findByPrefix(const QString& caption, bool next) {
    QString number = caption;
    if (next && number.endsWith(QLatin1Char('P')))
        number.chop(1);
    bool ok = false;
    const QString column = FreeFields::column(number.toInt(&ok));
    if (ok && !column.isEmpty())
        findField_ = column;
    auto& rs = om().DayRs;
    Hauptmaske& w = mainWindow();
    if (findField_.isEmpty() || !rs.isOpen() || w.editOpen())
        return;
    const QString criterion = SearchText::prefixCriterion(findField_, Text2.text());
    const auto st = next ? rs.findNext(criterion) : rs.findFirst(criterion);
    // A find that could not read its hit is no "nothing found": the day shown stays.
    if (!DayEntryTransfer::moved(st))
        return;
    if (rs.noMatch()) {
        MsgBox(QStringLiteral("Nada encontrado"), vbOKOnly);
        return;
    }
    DayEntryTransfer::ShowCurrentEntry(w);
    Text2.setSelStart(0);
    Text2.setSelLength(int(Text2.text().size()));
    Text2.setFocus();
}

void search::openHit() {
    if (running_ || List1.listIndex() < 0)
        return;
    const auto opened = SearchText::openDayOfLine(List1.text());
    Text1.setText(opened.number ? QString::number(*opened.number) : QStringLiteral("0"));
    if (opened.gone)
        dropHitsOf(*opened.number);
}

void search::fileLeft() {
    // A list never filled holds nothing of the file: it says nothing of being emptied.
    if (!running_ && List1.listCount() == 0 && hitsOf_ == Hits{})
        return;
    List1.clear();
    hitsOf_ = {};
    emptiedByLeave_ = true;
    // No "Suche beendet." over a list that no longer holds what it found.
    label1.setCaption(QStringLiteral("Datenbank geschlossen: Liste geleert."));
    for (Label* l : {&Label2, &Label8, &Label3})
        l->setCaption(QStringLiteral("0"));
}

void search::dropHitsOf(qint64 number) {
    const auto left = SearchText::dropLinesOf(List1, number);
    Label2.setCaption(QString::number(left.count));
    // The key listing sums nothing; a search's sum is that of the hits left.
    if (!hitsOf_.listing)
        Label8.setCaption(SearchText::sumText(left.sum, om().PlannerDecimalSeparator));
}

void search::askPrint() {
    if (running_)
        return;
    // The print walks the file open now: it would print hits this list never showed.
    if (emptiedByLeave_) {
        label1.setCaption(QStringLiteral("Nichts gedruckt: Liste leer."));
        MsgBox(
            QStringLiteral("Nichts zu drucken: die Liste wurde geleert, als die Datenbank geschlossen wurde. "
                           "Bitte suchen Sie erneut, um die Liste zu drucken."),
            vbExclamation, QStringLiteral("Drucken"));
        return;
    }
    if (MsgBox(QStringLiteral("Imprimir lista ?"), vbYesNo + vbQuestion, QStringLiteral("Imprimir")) != vbYes)
        return;
    HitListPrint::PrintSearchHits(*this);
}

void search::chooseColour() {
    auto& st = CMDialog1.state();
    st.color = Label6.backColor();
    st.flags = 64;
    // A cancelled dialog keeps the swatch's colour.
    if (CMDialog1.showColor())
        Label6.setBackColor(st.color);
}

void search::chooseFont() {
    auto& st = CMDialog1.state();
    st.fontName = Label7.fontName();
    st.fontSize = Label7.fontSize();
    st.fontBold = Label7.fontBold();
    st.fontItalic = Label7.fontItalic();
    st.flags = 3;
    if (CMDialog1.showFont()) {
        Label7.setFontName(st.fontName);
        Label7.setFontSize(st.fontSize);
        Label7.setFontBold(st.fontBold);
        Label7.setFontItalic(st.fontItalic);
    }
    Label7.setCaption(Label7.fontName() + QLatin1Char(' ') +
                      plat::sys::Texts::str(static_cast<qint64>(Label7.fontSize())));
}

} // namespace orbendal
