#include "tools/transvik/copiarfrm.h"

#include "platform/db/Criteria.h"
#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "tools/common/DialogFolder.h"
#include "tools/common/FailureText.h"
#include "tools/common/ToolIniFile.h"
#include "tools/common/ValueText.h"
#include "tools/common/WriteTarget.h"
#include "tools/transvik/AddressColumns.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <vector>

using namespace plat::forms;
namespace cols = transvik::AddressColumns;
using tools::ToolIniFile;
using tools::valueText;

namespace transvik {

namespace {

constexpr OleColor kGrey = 0xC0C0C0;
constexpr int kHideReadOnly = 4; // the open dialog's flag that hides the read-only box
const char* const kFilter = "Banco de dados (*.mdb)|*.mdb|";

const FormDesign kForm{.name = "copiarfrm",
                       .caption = "Sócios",
                       .left = 960,
                       .top = 1320,
                       .width = 8652,
                       .height = 6780,
                       .backColor = kGrey,
                       .fontName = "MS Sans Serif",
                       .fontSize = 7.8,
                       .fontBold = true,
                       .borderStyle = 0,
                       .controlBox = false,
                       .maxButton = false};

ControlDesign button(const char* name, const char* caption, double left, double top, double width) {
    return {.kind = Kind::CommandButton,
            .name = name,
            .left = left,
            .top = top,
            .width = width,
            .height = 300,
            .caption = caption,
            .extra = "MousePointer=1"};
}

const std::vector<ControlDesign>& controlTable() {
    static const std::vector<ControlDesign> table = [] {
        // clang-format off
        std::vector<ControlDesign> t{
            button("abrirfonte", "Abrir origem", 24, 24, 1716),
            button("Command9", "|<", 1752, 24, 300),
            button("Command10", "<", 2040, 24, 300),
            button("Command11", ">", 2328, 24, 300),
            button("Command12", ">|", 2616, 24, 300),
            button("copiar", "Copiar", 2928, 24, 1188),
            button("abrir", "Escolher destino", 4128, 24, 1764),
            button("Command1", "Sair", 5880, 24, 1284),
            {.kind = Kind::Label, .name = "Label4", .left = 4470, .top = 408, .width = 870, .height = 192, .caption = "Procurar :", .fontBold = false, .alignment = 1},
            {.kind = Kind::TextBox, .name = "Text1", .left = 5352, .top = 408, .width = 1956, .height = 192, .borderStyle = 0, .extra = "MousePointer=3"},
            button("Command2", "|<", 7320, 360, 300),
            button("Command4", "<", 7608, 360, 300),
            button("Command3", ">", 7896, 360, 300),
            button("Command5", ">|", 8184, 360, 300),
            {.kind = Kind::Image, .name = "Image1", .left = 4608, .top = 672, .width = 3924, .height = 2172, .extra = "MousePointer=2"},
            {.kind = Kind::Label, .name = "Infolabel", .index = 0, .left = 4608, .top = 4872, .width = 3948, .height = 1548, .foreColor = vbBlack, .backColor = vbWhite, .extra = "WordWrap=1"},
            {.kind = Kind::Panel3D, .name = "label2", .left = 0, .top = 6480, .width = 8652, .height = 300, .backColor = kGrey, .alignment = 0},
            {.kind = Kind::TextBox, .name = "Text3", .visible = false},
            {.kind = Kind::TextBox, .name = "Text2", .visible = false},
            {.kind = Kind::Label, .name = "Label6", .visible = false},
            {.kind = Kind::Label, .name = "Label5", .visible = false},
            {.kind = Kind::CommonDialog, .name = "CMDialog1"},
        };
        // clang-format on
        for (int row = 0; row < 32; ++row) {
            const int k = cols::kRowOrder[row];
            const double y = 336 + 192 * row;
            t.push_back({.kind = Kind::OptionButton,
                         .name = "SuchOption",
                         .index = k,
                         .left = 24,
                         .top = y,
                         .width = 1900,
                         .height = 192,
                         .caption = cols::kSlots[k].caption,
                         .value = k == 1,
                         .extra = "MousePointer=1"});
            t.push_back({.kind = Kind::Label,
                         .name = "Infolabel",
                         .index = k,
                         .left = 1968,
                         .top = y,
                         .width = 2496,
                         .height = 192,
                         .foreColor = vbBlack,
                         .backColor = vbWhite});
        }
        for (int k = 1; k <= cols::kPartnerCount; ++k) {
            const double y = 2904 + 192 * (k - 1);
            t.push_back({.kind = Kind::Label,
                         .name = "feldA",
                         .index = k,
                         .left = 4608,
                         .top = y,
                         .width = 3696,
                         .height = 192,
                         .foreColor = vbBlack,
                         .backColor = vbWhite});
            t.push_back({.kind = Kind::Label,
                         .name = "feldB",
                         .index = k,
                         .left = 8340,
                         .top = y,
                         .width = 300,
                         .height = 192,
                         .foreColor = vbBlue,
                         .backColor = vbWhite,
                         .extra = "AutoSize=1"});
        }
        return t;
    }();
    return table;
}

// The wait cursor while the tool reads or writes a database, where another program may keep
// it waiting; the pointer shown before comes back at end(), before any message.
class WaitPointer {
public:
    explicit WaitPointer(Screen& screen) : screen_(screen), before_(screen.mousePointer()) {
        screen_.setMousePointer(vbHourglass);
    }
    ~WaitPointer() { end(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
    void end() {
        if (on_)
            screen_.setMousePointer(before_);
        on_ = false;
    }

private:
    Screen& screen_;
    int before_;
    bool on_ = true;
};

QString folderOf(const QString& path) {
    const int cut = path.lastIndexOf('/');
    return cut < 0 ? QString() : path.left(cut);
}

} // namespace

copiarfrm::copiarfrm() : Form(kForm, controlTable()) {}

void copiarfrm::install(copiarfrm& window) {
    window.wire();
}

void copiarfrm::wire() {
    setMousePointer(vbSizeAll);
    onLoad = [this] { start(); };
    onActivate = [this] { SetSearchColumn(); };

    abrirfonte.onClick = [this] { chooseSource(); };
    abrir.onClick = [this] { chooseDestination(); };
    copiar.onClick = [this] { copy(); };
    Command1.onClick = [this] { app().end(); };
    Command9.onClick = [this] { browse(0); };
    Command10.onClick = [this] { browse(1); };
    Command11.onClick = [this] { browse(2); };
    Command12.onClick = [this] { browse(3); };
    Command2.onClick = [this] { find(0); };
    Command3.onClick = [this] { find(1); };
    Command4.onClick = [this] { find(2); };
    Command5.onClick = [this] { find(3); };
    Text1.onChange = [this] {
        if (settingPartner_)
            return;
        typing_ = true;
        find(0);
        typing_ = false;
    };
    SuchOption.setAll(&Control::onClick, [this](int k) { optionClick(k); });
    feldB.setAll(&Control::onClick, [this](int k) { partnerClick(k); });
    feldB.setAll(&Control::onMouseDown, [this](int k, int, int, double, double) {
        savedFore_ = feldB(k).foreColor();
        savedBack_ = feldB(k).backColor();
        feldB(k).setForeColor(vbBlue);
        feldB(k).setBackColor(vbBlack);
    });
    feldB.setAll(&Control::onMouseUp, [this](int k, int, int, double, double) {
        feldB(k).setForeColor(savedFore_);
        feldB(k).setBackColor(savedBack_);
    });
    label2.onClick = [] { MsgBox(QStringLiteral("Até 10 sócios podem ser adicionados ao cadastro")); };

    // Dragging the borderless window by its background.
    onMouseDown = [this](int, int, double x, double y) {
        dragging_ = true;
        dragX_ = x;
        dragY_ = y;
    };
    onMouseUp = [this](int, int, double, double) { dragging_ = false; };
    wireHints();
}

QString copiarfrm::ReadToolIniValue(const QString& key, const QString& def) {
    return ToolIniFile::read(key, def);
}

void copiarfrm::start() {
    const QString fileName = ReadToolIniValue("Filename", "Sombrel.mdb");
    // Without an INI file the database is looked for in the program folder, and a folder
    // given without its full path is taken from there too, never from wherever the
    // program happened to be started.
    const QString programDir = plat::sys::Folders::programDir();
    WorkFolder = plat::sys::Folders::normalize(ReadToolIniValue("Workdir", programDir));
    if (QDir::isRelativePath(WorkFolder))
        WorkFolder = QDir::cleanPath(plat::sys::Folders::join(programDir, WorkFolder));
    TableName = ReadToolIniValue("DbSombrel", "adressenstamm");
    const QString path = plat::sys::Folders::join(WorkFolder, fileName);
    SourcePath = path;
    // A source that cannot be opened leaves the window empty; only a file another program
    // holds (or a damaged one) is said, as the user could not tell why it stays empty.
    if (const plat::db::Status st = openSource(path); !st && tools::isFileRefusal(st))
        tellStepRefused(st, path);
}

QString copiarfrm::displayText(int slot) const {
    return Infolabel(slot).caption();
}

plat::db::Status copiarfrm::ShowSourceRecord() {
    if (!SourceRs.isOpen())
        return plat::db::Status(plat::db::ErrorCode::NotOpen, QString());
    return showRow(SourceRs);
}

plat::db::Status copiarfrm::showRow(plat::db::Recordset& rs) {
    // An empty source shows no entry; one whose rows could not be read is no empty one.
    if (rs.isOpen() && rs.recordCount() == 0) {
        if (plat::db::Status why = rs.readStatus(); !why)
            return why;
        shown_ = {};
        for (int k = 0; k < cols::kSlotCount; ++k)
            Infolabel(k).setCaption(QString());
        for (int k = 1; k <= cols::kPartnerCount; ++k) {
            feldA(k).setCaption(QString());
            feldB(k).setCaption(QString());
        }
        Label6.setCaption(QStringLiteral("0"));
        FitRecordPicture();
        return {};
    }
    // The whole row first: a row that cannot be read, or a source without one of the
    // displayed columns, leaves the display and the entry shown as they were.
    auto read = plat::db::ShownEntry::read(rs);
    if (!read)
        return read.status();
    if (plat::db::Status st = display(read->values()); !st)
        return st;
    shown_ = std::move(*read);
    Label6.setCaption(QString::number(rs.recordCount()));
    // The file was read: a refusal after this is news.
    typedRefusalSaid_ = false;
    return {};
}

plat::db::Status copiarfrm::display(const plat::db::RowValues& values) {
    std::array<QString, cols::kSlotCount> slotTexts;
    for (int k = 0; k < cols::kSlotCount; ++k) {
        const auto v = values.value(cols::kSlots[k].column);
        if (!v)
            return plat::db::Status(plat::db::ErrorCode::FieldNotFound, QString());
        slotTexts[k] = valueText(*v);
    }
    std::array<QString, cols::kPartnerCount + 1> names, numbers;
    for (int k = 1; k <= cols::kPartnerCount; ++k) {
        const auto a = values.value(cols::partnerNameColumn(k));
        const auto b = values.value(cols::partnerNumberColumn(k));
        if (!a || !b)
            return plat::db::Status(plat::db::ErrorCode::FieldNotFound, QString());
        names[k] = valueText(*a);
        numbers[k] = valueText(*b);
    }
    for (int k = 0; k < cols::kSlotCount; ++k)
        Infolabel(k).setCaption(slotTexts[k]);
    for (int k = 1; k <= cols::kPartnerCount; ++k) {
        feldA(k).setCaption(names[k]);
        feldB(k).setCaption(numbers[k]);
    }
    FitRecordPicture();
    return {};
}

void copiarfrm::stepped(const plat::db::Status& moved) {
    plat::db::Status st = moved;
    if (st)
        st = ShowSourceRecord();
    if (st.code() == plat::db::ErrorCode::Gone) {
        entryGone();
        return;
    }
    // A row the step reached but that cannot be shown: back to the entry shown, whose
    // place a failed show leaves as it was.
    if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord && !shown_.isEmpty())
        SourceRs.setBookmark(shown_.bookmark());
    // Past either end the display keeps the entry shown last, without a word.
    if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord)
        tellStepRefused(st, SourcePath);
}

void copiarfrm::entryGone() {
    MsgBox(tools::goneText(SourcePath));
    plat::db::Status st = plat::db::ShownEntry::readListAgain(SourceRs);
    // Also when the last entry went: the display then shows none.
    if (st || (st.code() == plat::db::ErrorCode::NoCurrentRecord && SourceRs.recordCount() == 0))
        st = ShowSourceRecord();
    if (!st)
        tellStepRefused(st, SourcePath);
}

void copiarfrm::tellStepRefused(const plat::db::Status& failure, const QString& path) {
    // A search typed character by character is one action: its refusal is said at the first
    // character, and the characters after it try again without a word.
    const bool saidAlready = typing_ && typedRefusalSaid_;
    typedRefusalSaid_ = typing_;
    if (!saidAlready)
        MsgBox(tools::stepFailureText(failure, path));
}

void copiarfrm::FitRecordPicture() {
    Image1.setVisible(false);
    Image1.setStretch(false);
    const QString path = plat::sys::Folders::normalize(displayText(21));
    if (path.size() < 2)
        Image1.setPicture(QImage());
    else
        Image1.loadPicture(path); // an unreadable file keeps the previous picture
    const double w = Image1.picture().isNull() ? 0 : Image1.width();
    const double h = Image1.height();
    if (w > 0) {
        double width = 3800;
        double height = h * 3800 / w;
        while (width > 4068 || height > 1600) {
            width *= 0.9;
            height *= 0.9;
        }
        Image1.setWidth(width);
        Image1.setHeight(height);
    }
    Image1.setStretch(true);
    Image1.setVisible(true);
}

plat::db::Status copiarfrm::CopyAddressRecord() {
    // Every value comes from the entry on display: its slots and the undisplayed columns
    // of the same row, as last read. The first write that fails cancels the whole row.
    const plat::db::RowValues& source = shown_.values();
    for (const auto& item : cols::kCopyOrder) {
        QVariant value;
        switch (item.from) {
        case cols::From::Slot:
            value = displayText(item.number);
            break;
        case cols::From::PartnerName:
            value = feldA(item.number).caption();
            break;
        case cols::From::PartnerNumber:
            value = feldB(item.number).caption();
            break;
        case cols::From::Source: {
            const auto v = source.value(item.column);
            if (!v) {
                DestinationRs.cancelUpdate();
                return plat::db::Status(plat::db::ErrorCode::FieldNotFound, QString());
            }
            value = *v;
            break;
        }
        }
        // An empty display text goes into a column that takes no text as Null.
        if (item.from != cols::From::Source && value.toString().isEmpty()) {
            const auto type = DestinationRs.field(item.column).type();
            if (DestinationRs.field(item.column).isValid() && type != plat::db::FieldType::Text &&
                type != plat::db::FieldType::Memo)
                value = QVariant();
        }
        if (plat::db::Status st = DestinationRs.setValue(item.column, value); !st) {
            DestinationRs.cancelUpdate();
            return st;
        }
    }
    return {};
}

void copiarfrm::copy() {
    typedRefusalSaid_ = false;
    WaitPointer waiting(app().screen());
    auto db =
        DestinationPath.isEmpty()
            ? plat::db::Result<plat::db::Database>(plat::db::Status(plat::db::ErrorCode::NotOpen, QString()))
            : plat::db::Database::open(DestinationPath);
    plat::db::Result<plat::db::Recordset> rs =
        db ? db->openRecordset(TableName) : plat::db::Result<plat::db::Recordset>(db.status());
    if (!rs) {
        if (db)
            db->close();
        waiting.end();
        // A destination another program holds is no invalid one: the user tries again later.
        if (tools::isFileRefusal(rs.status()))
            MsgBox(QStringLiteral("O cadastro não foi copiado.\r") +
                   tools::failureText(rs.status(), DestinationPath));
        else
            MsgBox(QStringLiteral("Selecione destino.\rOu destino invalido."));
        return;
    }
    if (DestinationDb.isOpen())
        DestinationDb.close();
    DestinationDb = *db;
    DestinationRs = *rs;
    // The entry shown, as the file holds it now, is what goes in and what the window shows.
    const auto now = shown_.now(SourceRs);
    if (!now) {
        waiting.end();
        if (now.code() == plat::db::ErrorCode::Gone)
            entryGone();
        else if (shown_.isEmpty())
            MsgBox(QStringLiteral("O cadastro não foi copiado.\rNenhum cadastro está sendo mostrado."));
        else
            MsgBox(QStringLiteral("O cadastro não foi copiado.\r") +
                   tools::failureText(now.status(), SourcePath));
        return;
    }
    display(now.value());
    DestinationRs.moveLast();
    // The row goes in with one statement, whole or not at all.
    plat::db::Status stored = DestinationRs.addNew();
    const plat::db::Status filled = stored ? CopyAddressRecord() : plat::db::Status();
    if (stored && filled) {
        stored = DestinationRs.update();
        if (!stored)
            DestinationRs.cancelUpdate();
    }
    DestinationRs.moveLast();
    waiting.end();
    if (!filled)
        MsgBox(QStringLiteral("Gravação cancelada - error de formato \r     \r"));
    else if (!stored)
        MsgBox(QStringLiteral("O cadastro não foi copiado.\r") + tools::failureText(stored, DestinationPath));
}

plat::db::Status copiarfrm::openAddressTable(const QString& path, plat::db::Database& db,
                                             plat::db::Recordset& rs) const {
    // The window thread waits for another program's lock briefly, here and at every read after.
    return takeAddressTable(plat::db::Database::open(path, plat::db::OpenMode::Shared), db, rs);
}

plat::db::Status copiarfrm::takeAddressTable(plat::db::Result<plat::db::Database> opened,
                                             plat::db::Database& db, plat::db::Recordset& rs) const {
    if (!opened)
        return opened.status();
    auto table = opened->openRecordset(TableName);
    if (!table) {
        opened->close();
        return table.status();
    }
    db = *opened;
    rs = *table;
    return {};
}

plat::db::Status copiarfrm::showFirstRow(plat::db::Recordset& rs) {
    plat::db::Status st = rs.moveFirst();
    // An empty table shows none.
    if (st || (st.code() == plat::db::ErrorCode::NoCurrentRecord && rs.recordCount() == 0))
        st = showRow(rs);
    return st;
}

plat::db::Status copiarfrm::openSource(const QString& path) {
    plat::db::Database db;
    plat::db::Recordset rs;
    if (plat::db::Status st = openAddressTable(path, db, rs); !st)
        return st;
    // The open is done once its first entry is shown.
    if (plat::db::Status st = showFirstRow(rs); !st) {
        db.close();
        return st;
    }
    if (SourceDb.isOpen())
        SourceDb.close();
    SourcePath = path;
    SourceDb = db;
    SourceRs = rs;
    return {};
}

QString copiarfrm::askForDatabase(const QString& lastPath, const QString& preset) {
    auto& st = CMDialog1.state();
    QString pattern;
    if (!lastPath.isEmpty()) {
        st.initDir = folderOf(lastPath);
        st.fileName = lastPath;
        pattern = "*" + lastPath.right(4);
    } else {
        st.initDir = tools::dialogFolder(WorkFolder);
        st.fileName = preset;
    }
    st.filter = kFilter;
    if (pattern.compare("*.mdb", Qt::CaseInsensitive) == 0)
        st.filterIndex = 1;
    st.flags = kHideReadOnly;
    if (!CMDialog1.showOpen())
        return {};
    return plat::sys::Folders::normalize(CMDialog1.fileName());
}

void copiarfrm::chooseSource() {
    const QString path = askForDatabase(Text3.text(), "sombrel.mdb");
    if (path.isEmpty())
        return; // a cancelled dialog changes nothing
    WaitPointer waiting(app().screen());
    const plat::db::Status opened = openSource(path);
    waiting.end();
    if (!opened) {
        // A file another program holds, or a damaged one, is said; the source open before stays.
        if (tools::isFileRefusal(opened))
            tellStepRefused(opened, path);
        return;
    }
    Text3.setText(path);
    WorkFolder = folderOf(path);
}

void copiarfrm::chooseDestination() {
    const QString path = askForDatabase(Text2.text(), "endereco.mdb");
    if (path.isEmpty())
        return;
    // The copy writes into it: it is read whole first, and a damaged file or one another
    // program is writing or compacting now is said and not taken.
    WaitPointer waiting(app().screen());
    const auto target = tools::WriteTarget::open(path);
    plat::db::Database db;
    plat::db::Recordset rs;
    const bool taken = takeAddressTable(target, db, rs).isOk();
    waiting.end();
    if (tools::WriteTarget::toTell(target.status()))
        MsgBox(target.message());
    if (!taken)
        return;
    if (DestinationDb.isOpen())
        DestinationDb.close();
    DestinationPath = path;
    Text2.setText(path);
    DestinationDb = db;
    DestinationRs = rs;
}

void copiarfrm::browse(int direction) {
    if (!SourceRs.isOpen())
        return;
    plat::db::Status st;
    switch (direction) {
    case 0:
        st = SourceRs.moveFirst();
        break;
    case 1:
        st = SourceRs.movePrevious();
        break;
    case 2:
        st = SourceRs.moveNext();
        break;
    default:
        st = SourceRs.moveLast();
        break;
    }
    stepped(st);
}

void copiarfrm::SetSearchColumn() {
    for (int k = 1; k <= 31; ++k)
        if (SuchOption(k).value())
            SearchColumn = cols::kSlots[k].search;
}

bool copiarfrm::optionClick(int k) {
    return sortBy(k, [this](plat::db::Recordset& sorted) { return showFirstRow(sorted); });
}

bool copiarfrm::sortBy(int k, const std::function<plat::db::Status(plat::db::Recordset&)>& land) {
    if (restoringOption_)
        return true;
    const QString before = SearchColumn;
    SetSearchColumn();
    if (k == 32)
        return true;
    if (!SourceDb.isOpen()) {
        sortedBy_ = k;
        return true;
    }
    auto base = SourceDb.openRecordset(TableName);
    plat::db::Result<plat::db::Recordset> sorted = base.status();
    if (base) {
        base->setSort(SearchColumn);
        sorted = base->openRecordset();
        base->close();
    }
    // The display follows the re-sorted set; a set that cannot be read where it lands is
    // not taken, and the order and its option stay as they were.
    const plat::db::Status st = sorted ? land(*sorted) : sorted.status();
    if (st) {
        SourceRs = *sorted;
        sortedBy_ = k;
        return true;
    }
    if (sorted)
        sorted->close();
    SearchColumn = before;
    restoringOption_ = true;
    SuchOption(sortedBy_).setValue(true);
    restoringOption_ = false;
    tellStepRefused(st, SourcePath);
    return false;
}

void copiarfrm::find(int kind) {
    const QString text = Text1.text();
    if (text.isEmpty() || !SourceRs.isOpen())
        return;
    SetSearchColumn();
    // The typed text is a value, never criterion syntax.
    const QString criteria = QStringLiteral("LEFT(%1, %2) = %3")
                                 .arg(SearchColumn, QString::number(text.size()), plat::db::quoteText(text));
    plat::db::Status st;
    switch (kind) {
    case 0:
        st = SourceRs.findFirst(criteria);
        break;
    case 1:
        st = SourceRs.findNext(criteria);
        break;
    case 2:
        st = SourceRs.findPrevious(criteria);
        break;
    default:
        st = SourceRs.findLast(criteria);
        break;
    }
    // A find without a hit leaves the row, and the display shows that row.
    stepped(st);
}

void copiarfrm::partnerClick(int k) {
    Label5.setCaption(QString::number(k));
    const QString number = feldB(k).caption().trimmed();
    settingPartner_ = true;
    Text1.setText(number);
    settingPartner_ = false;
    bool isNumber = false;
    const qlonglong n = number.toLongLong(&isNumber);
    // Its click re-sorts by running number and lands on the partner in the new order (no
    // number: on the first entry); a sort refused was said, and the order stays.
    restoringOption_ = true;
    SuchOption(1).setValue(true);
    restoringOption_ = false;
    bool partnerGone = false;
    const bool sorted = sortBy(1, [&](plat::db::Recordset& rs) {
        if (!isNumber)
            return showFirstRow(rs);
        // The whole number: partner 12 is entry 12, never 120.
        if (plat::db::Status st = rs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(n)); !st)
            return st;
        if (!rs.noMatch())
            return showRow(rs);
        partnerGone = true;
        return plat::db::Status();
    });
    if (!sorted || !partnerGone)
        return;
    // The tool deletes no entry: a number that leads nowhere lost its entry to another
    // program. The window stays on the entry shown, in the new order, as the file holds it.
    MsgBox(tools::goneNumberText(n, SourcePath));
    const auto now = shown_.now(SourceRs);
    stepped(now ? plat::db::Status() : now.status());
}

void copiarfrm::setHint(const QString& text) {
    label2.setCaption(text);
}

void copiarfrm::wireHints() {
    auto hint = [this](Control& c, std::function<QString()> text) {
        c.onMouseMove = [this, text](int, int, double, double) { setHint(text()); };
    };
    auto fixed = [hint](Control& c, const QString& text) { hint(c, [text] { return text; }); };
    fixed(Label4, QString());
    for (int k = 0; k < cols::kSlotCount; ++k)
        fixed(Infolabel(k), QStringLiteral("Anotação do cadastro"));
    fixed(Image1, QStringLiteral("Area para imagen do cadastro"));
    fixed(label2, QStringLiteral("Clique para mais informações"));
    fixed(Command1, QStringLiteral("Sair e voltar para o cadastro atual"));
    fixed(Text1, QStringLiteral("Clique e digite o critério da procura"));
    struct Browse {
        CommandButton* button;
        const char* text;
    };
    for (const Browse& b : {Browse{&Command9, "Primeiro cadastro em ordem por: "},
                            Browse{&Command10, "Cadastro anterior em ordem por: "},
                            Browse{&Command11, "Proximo cadastro em ordem por: "},
                            Browse{&Command12, "Ultimo cadastro em ordem por: "}}) {
        const QString prefix = QString::fromUtf8(b.text);
        hint(*b.button, [this, prefix] { return prefix + SearchColumn; });
    }
    for (const Browse& b : {Browse{&Command2, "Procuar primeiro cadastro com critério: ["},
                            Browse{&Command4, "Procuar cadastro anterior com critério: ["},
                            Browse{&Command3, "Procuar proximo cadastro com critério: ["},
                            Browse{&Command5, "Procuar ultimo cadastro com critério: ["}}) {
        const QString prefix = QString::fromUtf8(b.text);
        hint(*b.button, [this, prefix] { return prefix + Text1.text() + "] no campo: " + SearchColumn; });
    }
    for (int k = 1; k <= cols::kPartnerCount; ++k)
        fixed(feldA(k), QStringLiteral("Campo  %1. Sócio").arg(k));
    for (int k = 1; k <= 32; ++k)
        fixed(SuchOption(k), QStringLiteral("Campo opçional da procura: ") + SuchOption(k).caption());
    onMouseMove = [this](int, int, double x, double y) {
        setHint(QStringLiteral("Segura o botão esquerdo do mouse e movimente a janela"));
        if (dragging_)
            move(left() + x - dragX_, top() + y - dragY_);
    };
}

} // namespace transvik
