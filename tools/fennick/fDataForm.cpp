/*
 * Shows one record of a dBase or Access table at a time, lets the user edit it and assign its
 * columns to the 28 target slots, and hands one row or all of them to the engine for a new address
 * database. Opening a source builds one row of controls per column, and refreshBound fills them
 * from the current record. Edits gather in pending_ until writeBack puts them into the record,
 * which stepping, searching and sorting do before they leave the row. Column number i means the
 * same thing in FieldControls, pending_ and the control arrays, so these must be built and cleared
 * together.
 */
#include "tools/fennick/fDataForm.h"

#include "platform/db/foreign/ForeignLoader.h"
#include "platform/forms/Application.h"
#include "platform/forms/ButtonPictures.h"
#include "platform/forms/Clipboard.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tools/common/DialogFolder.h"
#include "tools/common/FailureText.h"
#include "tools/common/ValueText.h"
#include "tools/common/WriteTarget.h"
#include "tools/fennick/AboutBox.h"
#include "tools/fennick/ImportSlots.h"
#include "tools/fennick/SlotMappingFile.h"
#include "tools/fennick/SourceOpener.h"
#include "tools/fennick/TemplateFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace plat::forms;
using plat::sys::Folders;

namespace fennick {

namespace {

// Rows are stacked at this distance and the scroll handler moves by whole multiples of it. The
// designs of the field controls carry the same height, so a change here has to be made there too.
constexpr double kRowHeight = 228;
// The highest row index, not the number of rows: row 0 belongs to the design, and rows 1 to 200
// are loaded and unloaded as the source needs them.
constexpr int kMaxRows = 200;
constexpr int kHideReadOnly = 4;
constexpr OleColor kGrey = 0xC0C0C0;
constexpr OleColor kDarkGrey = 0x808080;

const FormDesign kForm{.name = "fDataForm",
                       .left = 912,
                       .top = 1380,
                       .width = 9504,
                       .height = 6876,
                       .backColor = kGrey,
                       .fontName = "MS Sans Serif",
                       .fontSize = 7.8,
                       .fontBold = true};

// The four search buttons differ in name, caption and left edge alone; everything else about them
// is fixed here.
ControlDesign small(const char* name, const char* caption, double left) {
    return {.kind = Kind::CommandButton,
            .name = name,
            .container = "TopPic",
            .left = left,
            .top = 420,
            .width = 336,
            .height = 252,
            .caption = caption};
}

// Built on the first call and kept for the life of the program, so the reference stays valid. Each
// container stands before the controls that name it. The cField controls with index 0 are hidden
// patterns, from which BuildFieldRows loads the further rows.
const std::vector<ControlDesign>& controlTable() {
    static const std::vector<ControlDesign> table = [] {
        // clang-format off
        std::vector<ControlDesign> t{
            {.kind = Kind::Panel3D, .name = "TopPic", .width = 9504, .height = 1188, .backColor = kGrey},
            {.kind = Kind::Command3D, .name = "Command1", .container = "TopPic", .width = 650, .height = 600, .caption = "Abrir"},
            {.kind = Kind::CommandButton, .name = "Command7", .container = "TopPic", .left = 648, .top = 24, .width = 2268, .height = 564, .caption = "Novo Sombrel MDB"},
            {.kind = Kind::CommandButton, .name = "Command8", .container = "TopPic", .left = 2928, .top = 24, .width = 1692, .height = 276, .caption = "Adicionar atual", .enabled = false},
            {.kind = Kind::CommandButton, .name = "Command9", .container = "TopPic", .left = 2928, .top = 312, .width = 1692, .height = 276, .caption = "Adicionar tudo", .enabled = false},
            {.kind = Kind::CommandButton, .name = "Command3", .container = "TopPic", .left = 5856, .top = 888, .width = 1500, .height = 252, .caption = "Limpar"},
            {.kind = Kind::Command3D, .name = "Command3D2", .container = "TopPic", .left = 8496, .top = 72, .width = 648, .height = 600, .caption = "Sair"},
            {.kind = Kind::Label, .name = "Label5", .container = "TopPic", .left = 4700, .top = 0, .width = 1720, .height = 192, .caption = "Campo da procura:", .alignment = 1},
            {.kind = Kind::TextBox, .name = "Text2", .index = 0, .container = "TopPic", .left = 6468, .top = 0, .width = 1300, .height = 192, .foreColor = vbWhite, .backColor = vbBlue, .borderStyle = 0},
            {.kind = Kind::Label, .name = "Label6", .container = "TopPic", .left = 4700, .top = 204, .width = 1720, .height = 192, .caption = "Critério:", .alignment = 1},
            {.kind = Kind::TextBox, .name = "Text3", .container = "TopPic", .left = 6468, .top = 204, .width = 1300, .height = 192, .foreColor = vbBlack, .backColor = vbWhite, .borderStyle = 0},
            small("Command6", "|<", 6468),
            small("Command2", ">", 6792),
            small("Command4", "<", 7116),
            small("Command5", ">|", 7428),
            {.kind = Kind::Label, .name = "Label4", .container = "TopPic", .left = 216, .top = 696, .width = 4128, .height = 192, .caption = "Informação", .fontName = "MS Sans Serif", .fontSize = 7.8, .fontBold = false},
            {.kind = Kind::Panel3D, .name = "Data1", .container = "TopPic", .left = 1752, .top = 888, .width = 2868, .height = 276, .backColor = vbWhite},
            {.kind = Kind::CommandButton, .name = "Data1First", .container = "Data1", .width = 276, .height = 276, .caption = "|<"},
            {.kind = Kind::CommandButton, .name = "Data1Prev", .container = "Data1", .left = 276, .width = 276, .height = 276, .caption = "<"},
            {.kind = Kind::CommandButton, .name = "Data1Next", .container = "Data1", .left = 2316, .width = 276, .height = 276, .caption = ">"},
            {.kind = Kind::CommandButton, .name = "Data1Last", .container = "Data1", .left = 2592, .width = 276, .height = 276, .caption = ">|"},
            {.kind = Kind::PictureBox, .name = "Picture3", .container = "TopPic", .left = 12, .top = 936, .width = 216, .height = 216, .backColor = RGB(255, 200, 200), .extra = "MousePointer=2"},
            {.kind = Kind::PictureBox, .name = "Picture1", .container = "TopPic", .left = 228, .top = 936, .width = 216, .height = 216, .backColor = RGB(200, 255, 200), .extra = "MousePointer=2"},
            {.kind = Kind::PictureBox, .name = "Picture2", .container = "TopPic", .left = 444, .top = 936, .width = 216, .height = 216, .backColor = RGB(200, 200, 255), .extra = "MousePointer=2"},
            {.kind = Kind::Label, .name = "Label3", .container = "TopPic", .left = 24, .top = 624, .width = 180, .height = 192, .caption = "0", .foreColor = vbBlack, .backColor = vbWhite},
            {.kind = Kind::Label, .name = "Label11", .container = "TopPic", .left = 7400, .top = 960, .width = 1600, .height = 192},
            {.kind = Kind::CommonDialog, .name = "CMD1"},
            {.kind = Kind::CommonDialog, .name = "CMDialog1"},
            {.kind = Kind::Panel3D, .name = "cFields", .top = 1176, .width = 5460, .height = 5280, .backColor = kDarkGrey, .extra = "BevelOuter=0"},
            {.kind = Kind::Label, .name = "cFieldName", .index = 0, .container = "cFields", .width = 1764, .height = 228, .foreColor = vbWhite, .backColor = vbBlue, .alignment = 1, .visible = false},
            {.kind = Kind::TextBox, .name = "cFieldData", .index = 0, .container = "cFields", .left = 1780, .top = 24, .width = 2508, .height = 228, .foreColor = vbBlack, .backColor = vbWhite, .visible = false},
            {.kind = Kind::PictureBox, .name = "cFieldPicture", .index = 0, .container = "cFields", .left = 1780, .top = 264, .width = 3250, .height = 228, .backColor = vbWhite, .visible = false},
            {.kind = Kind::CheckBox, .name = "cFieldCheck", .index = 0, .container = "cFields", .left = 1780, .top = 504, .width = 850, .height = 228, .backColor = kDarkGrey, .visible = false},
            {.kind = Kind::Panel3D, .name = "SSPanel1", .left = 5448, .top = 1176, .width = 6660, .height = 6756, .backColor = kGrey},
            {.kind = Kind::VScrollBar, .name = "cScrollBar", .left = 5160, .top = 1200, .width = 276, .height = 5256, .visible = false, .smallChange = 300, .largeChange = 3000},
            {.kind = Kind::VScrollBar, .name = "VScroll1", .left = 9240, .top = 1200, .width = 252, .height = 5292, .min = 0, .max = 1000, .smallChange = 300, .largeChange = 1200},
            {.kind = Kind::Panel3D, .name = "Panel3D1", .top = 6600, .width = 9504, .height = 276, .backColor = kGrey, .alignment = 0},
        };
        // clang-format on
        for (int k = 0; k < kSlotCount; ++k) {
            // Slot 0 stands at 48 and slot 27 at 48 + 216 * 27 = 5880. With a label height of 192
            // the list ends at 6072, inside the 6756 high panel.
            const double y = 48 + 216 * k;
            // The caption of Ziel(k) is the mapping itself: the name of the source column for slot
            // k, empty when none is assigned. slotColumns reads it for an import and exitProgram
            // saves it.
            t.push_back({.kind = Kind::Label,
                         .name = "Ziel",
                         .index = k,
                         .container = "SSPanel1",
                         .left = 360,
                         .top = y,
                         .width = 1500,
                         .height = 192,
                         .backColor = vbCyan,
                         .alignment = 1});
            t.push_back({.kind = Kind::Label,
                         .name = "SoftNome",
                         .index = k,
                         .container = "SSPanel1",
                         .left = 1896,
                         .top = y,
                         .width = 1500,
                         .height = 192,
                         .caption = kImportSlots[k].caption,
                         .foreColor = vbWhite,
                         .backColor = vbBlue});
        }
        return t;
    }();
    return table;
}

// A typed text in the type of its column; an invalid QVariant when it does not fit.
std::optional<QVariant> typedValue(const QString& text, plat::db::FieldType type) {
    using plat::db::FieldType;
    // An emptied box clears a column that is not text: the invalid QVariant stands for no value. A
    // text that does not fit gives nullopt instead, and writeBack turns that into a type mismatch.
    if (text.isEmpty() && type != FieldType::Text && type != FieldType::Memo)
        return QVariant();
    bool ok = true;
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::AutoNumber: {
        const qlonglong n = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case FieldType::Double:
    case FieldType::Currency: {
        // A decimal comma is accepted: "12,5" becomes "12.5". With a thousands dot, "1.234,5"
        // becomes "1.234.5", which is no number and is refused.
        const double d = QString(text).replace(',', '.').trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    case FieldType::Date: {
        // The time may be left out: "03.02.1999" fails this format, matches the shorter one below
        // and is taken as midnight of that day.
        QDateTime dt = QDateTime::fromString(text.trimmed(), "dd.MM.yyyy hh:mm:ss");
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text.trimmed(), "dd.MM.yyyy"), QTime(0, 0));
        return dt.isValid() ? std::optional<QVariant>(dt) : std::nullopt;
    }
    case FieldType::Boolean:
        // An empty text went back as no value above, so here "0" is false and any other text is
        // true.
        return QVariant(text != "0" && !text.isEmpty());
    default:
        return QVariant(text);
    }
}

// CMD1 serves both the choice of a source and the choice of a picture, so each call sets name,
// filter, title, folder and flags anew; otherwise the dialog would come up with those of its last
// use.
void presetDialog(CommonDialog& dialog, const QString& fileName, const QString& filter, const QString& title,
                  const QString& initDir, qint64 flags = 0) {
    auto& st = dialog.state();
    st.fileName = fileName;
    st.filter = filter;
    st.dialogTitle = title;
    st.filterIndex = 1;
    st.initDir = tools::dialogFolder(initDir);
    st.flags = flags;
}

// Seconds since midnight, as the old timer function counted.
double timerSeconds() {
    // The milliseconds stay as a fraction: half a second past noon gives 43200.5.
    return plat::sys::Clock::now().time().msecsSinceStartOfDay() / 1000.0;
}

} // namespace

fDataForm::fDataForm() : Form(kForm, controlTable()) {}

void fDataForm::install(fDataForm& window) {
    window.wire();
}

// Gives the controls their handlers, onLoad among them, so it has to run before the window is
// loaded or start would not be called.
void fDataForm::wire() {
    onLoad = [this] { start(); };
    onResize = [this] { layoutWindow(); };
    // exitProgram closes the source as well, so whichever of the two comes second finds it closed.
    onUnload = [this](int&) {
        if (DataRs.isOpen())
            DataRs.close();
    };
    // While a legacy table is read the window answers; opening or making another
    // database waits until the reading is over.
    Command1.onClick = [this] {
        if (!reading_)
            openSource();
    };
    Command7.onClick = [this] {
        if (!reading_)
            newAddressDatabase();
    };
    Command8.onClick = [this] { addCurrent(); };
    Command9.onClick = [this] { addAll(); };
    Command3.onClick = [this] { clearSlots(); };
    // During a reading this handler runs inside the doEvents call of OpenSourceTable. It therefore
    // just sets the flag that makes goOn answer false; OpenSourceTable then calls exitProgram
    // itself, once the helper has stopped. Ending the program from here would close the source
    // under that running call.
    Command3D2.onClick = [this] {
        if (reading_)
            leaveAfterReading_ = true; // the reading stops, then the program ends
        else if (leaveOpenEdit())
            exitProgram();
    };
    closeBy(Command3D2);
    // The number is the kind of search that find passes to the engine: 0 first, 1 next, 2
    // previous, 3 last.
    Command6.onClick = [this] { find(0); };
    Command2.onClick = [this] { find(1); };
    Command4.onClick = [this] { find(2); };
    Command5.onClick = [this] { find(3); };
    // The numbers of moveData differ from those of find: here 1 goes back and 2 goes forward.
    ctl<CommandButton>("Data1First").onClick = [this] { moveData(0); };
    ctl<CommandButton>("Data1Prev").onClick = [this] { moveData(1); };
    ctl<CommandButton>("Data1Next").onClick = [this] { moveData(2); };
    ctl<CommandButton>("Data1Last").onClick = [this] { moveData(3); };
    // A click empties the slot, and assignField fills the lowest empty slot first. This is how a
    // single assignment is corrected without clearing the others.
    Ziel.setAll(&Control::onClick, [this](int k) { Ziel(k).setCaption(QString()); });
    Text2.setAll(&Control::onClick, [this](int i) { sortByField(i); });

    // The three clipboard squares show what they do.
    for (auto [box, picture] :
         {std::pair{&Picture1, ButtonPicture::Copy}, std::pair{&Picture3, ButtonPicture::Cut},
          std::pair{&Picture2, ButtonPicture::Paste}})
        box->setPicture(buttonPicture(picture, toPixels(box->width())));
    // The clipboard squares act on the text box whose number stands in Label3, the one clicked
    // last. The focus goes back to that box, so the user can type on there.
    Picture1.onClick = [this] {
        if (TextBox* box = boxNamedByLabel3()) {
            Clipboard::clear();
            Clipboard::setText(box->selText());
            box->setFocus();
        }
    };
    Picture3.onClick = [this] {
        if (TextBox* box = boxNamedByLabel3()) {
            Clipboard::clear();
            Clipboard::setText(box->selText());
            // The selection is removed after it has been copied; in the other order an empty text
            // would reach the clipboard.
            box->setSelText(QString());
            box->setFocus();
        }
    };
    Picture2.onClick = [this] {
        if (TextBox* box = boxNamedByLabel3()) {
            box->setSelText(Clipboard::getText());
            box->setFocus();
        }
    };
    // The bar's values are positions of the panel and run downward from RowBase, so the difference
    // is zero or negative. The cast cuts it to whole rows: 500 below RowBase is -2.19 rows, cut to
    // -2, and the panel stands 456 above its base.
    cScrollBar.onChange = [this] {
        const int rows = static_cast<int>((cScrollBar.value() - RowBase) / kRowHeight);
        cFields.setTop(RowBase + rows * kRowHeight);
    };
    // At 0 the slot panel begins right below the tool bar. At the bar's maximum of 1000, with the
    // tool bar 1188 high, its top is at 188, and the slots above 1188 are hidden behind TopPic.
    VScroll1.onChange = [this] { SSPanel1.setTop(TopPic.height() - VScroll1.value()); };
    wireHints();
}

// Runs when the window loads. The about box is modal, so everything after it waits until the user
// has closed it.
void fDataForm::start() {
    app().get<AboutBox>().show(vbModal);
    move((app().screen().width() - width()) / 2, (app().screen().height() - height()) / 2);
    // The dialogs start in the user's own files, not in the hidden program folder.
    LastFolder = QDir::homePath();
    // A run that was killed while it read a source left its work copies behind.
    plat::sys::TemporaryNames::removeAbandonedFolders();
    // All 101 items are kept although the slots use the first 28: exitProgram writes the whole
    // list back, and the others have to survive that unchanged.
    MappingItems = SlotMappingFile::read();
    for (int k = 0; k < kSlotCount; ++k)
        Ziel(k).setCaption(MappingItems[k]);
    TemplateFiles::ensureTemplate();
    TemplateFiles::ensureCompanions();
    setAddEnabled();
    layoutWindow();
}

void fDataForm::setAddEnabled() {
    // Nothing can be added before a new address database was made, nor a row not shown.
    const bool on = TargetRs.isOpen();
    Command8.setEnabled(on && !rowUnreadable_);
    Command9.setEnabled(on && !rowUnreadable_);
}

// The type is a number from ForeignLoader::engineTypeNumber. Numbers without a case of their own
// get the widest box; type 11, which BuildFieldRows shows as a picture, is one of them.
int fDataForm::FieldWidthForType(int type) {
    switch (type) {
    case 1:
        return 850;
    case 2:
        return 650;
    case 3:
        return 900;
    case 4:
        return 1100;
    case 5:
    case 6:
        return 1800;
    case 7:
        return 2200;
    case 8:
        return 2000;
    default:
        return 3250;
    }
}

// Row 0 is part of the design, so it is hidden and emptied while the loaded rows are unloaded. The
// loop runs over the full range whatever the last source had, and so relies on unload passing over
// an index that is not loaded.
void fDataForm::removeFieldRows() {
    for (Control* c : {static_cast<Control*>(&cFieldName(0)), static_cast<Control*>(&cFieldData(0)),
                       static_cast<Control*>(&cFieldPicture(0)), static_cast<Control*>(&cFieldCheck(0))})
        c->setVisible(false);
    // Emptying the controls can set off their change handlers. The flag keeps those from noting
    // the empty values as edits of column 0.
    loadingBound_ = true;
    cFieldName(0).setCaption(QString());
    cFieldData(0).setText(QString());
    cFieldCheck(0).setValue(0);
    cFieldPicture(0).setPicture(QImage());
    loadingBound_ = false;
    for (int i = 1; i <= kMaxRows; ++i) {
        cFieldName.unload(i);
        cFieldData.unload(i);
        cFieldCheck.unload(i);
        cFieldPicture.unload(i);
    }
    // FieldControls holds plain pointers to the controls just unloaded, and pending_ counts the
    // columns of the source that is going away. Neither may outlive the rows.
    FieldControls.clear();
    pending_.clear();
    cScrollBar.setVisible(false);
}

void fDataForm::openSource() {
    presetDialog(CMD1, LastSourceFile, QStringLiteral("FoxPro 2.5 (*.dbf)|*.dbf|MS Access (*.mdb)|*.mdb|"),
                 QStringLiteral("Abrir banco de dados"), LastFolder);
    if (!CMD1.showOpen())
        return; // a cancelled dialog changes nothing
    const QString name = Folders::normalize(CMD1.fileName());
    // Open edits belong to the old source, so they are written while its set is still open;
    // OpenSourceTable may replace it.
    if (DataRs.isOpen())
        writeBack();
    if (name.isEmpty())
        return; // nothing chosen: the source open so far stays
    LastSourceFile = name;
    WindowsFolder = Folders::windowsDir();
    LastFolder = QFileInfo(name).absolutePath();
    // The source open so far stays, caption and all, until the new one has opened with its
    // first row read; with none open the caption names the file chosen.
    if (!DataRs.isOpen())
        setCaption(LastSourceFile);
    OpenSourceTable();
}

namespace {

// What the user is told when the cache folder takes no work folder: which folder, what is
// wrong with it and what the user can do about it.
QString workFolderRefused(plat::sys::TemporaryFolder::Refusal why) {
    using Refusal = plat::sys::TemporaryFolder::Refusal;
    const QString dir = plat::sys::Folders::cacheDir();
    const QString head = QStringLiteral("A tabela não foi lida: a pasta de trabalho %1 ").arg(dir);
    // Two refusals name their own cause. For the others the path itself is examined: a link, then
    // something that is no folder, and last a folder that could not be made.
    switch (why) {
    case Refusal::OpenToOthers:
        return head + QStringLiteral("pode ser aberta por outros usuários.\nTire deles o acesso à pasta "
                                     "(por exemplo: chmod 700 \"%1\") e abra a tabela de novo.")
                          .arg(dir);
    case Refusal::SomeoneElses:
        return head + QStringLiteral("pertence a outro usuário.\nApague essa pasta ou peça ao dono dela "
                                     "que a entregue a você, e abra a tabela de novo.");
    default:
        break;
    }
    // Under the folder's name lies something else, which the tool neither follows nor
    // replaces: the user decides what becomes of it.
    const QFileInfo there(dir);
    // The link has to be tested first, because exists() and isDir() follow it: a link to a folder
    // would pass for a folder, and a dangling one for nothing at all.
    if (there.isSymLink())
        return head + QStringLiteral("é um link, não uma pasta, e o programa não segue links ali.\nApague o "
                                     "link (aquilo para onde ele aponta fica onde está) e abra a tabela de "
                                     "novo: o programa cria a pasta.");
    if (there.exists() && !there.isDir())
        return head + QStringLiteral("é um arquivo, não uma pasta.\nMova ou apague esse arquivo e abra a "
                                     "tabela de novo: o programa cria a pasta.");
    // path() gives the parent of the work folder, which is where the user needs the right to
    // write.
    return head + QStringLiteral("não pôde ser criada.\nVerifique se você pode gravar na pasta %1 "
                                 "e abra a tabela de novo.")
                      .arg(there.path());
}

} // namespace

// Opens the table of LastSourceFile, which openSource has set, and rebuilds the window for it. The
// old rows of controls are removed only after the engine has succeeded or the source is dropped,
// so a file that is merely in use leaves the window as it was.
void fDataForm::OpenSourceTable() {
    const QFileInfo info(LastSourceFile);
    // Cuts off the dot and three letters: "CLIENTES.DBF" gives "CLIENTES". For an .mdb file this
    // name stays as the table name when the question below is answered with nothing.
    TableSource = info.fileName().left(info.fileName().size() - 4);
    const bool isMdb = LastSourceFile.endsWith(".mdb", Qt::CaseInsensitive);
    if (isMdb) {
        const QString answer =
            InputBox(QStringLiteral("Digite o nome da tabela"), QStringLiteral("Nome da tabela"));
        if (!answer.isEmpty())
            TableSource = answer;
    }

    const double t0 = timerSeconds();
    // The caption changes before it is known whether the table opens, so the old one is kept for
    // the case that the old source stays.
    const QString captionBefore = caption();
    // One work folder serves every source of a run. It is made when first needed and again if it
    // has become invalid.
    if (!workCopies_ || !workCopies_->isValid())
        workCopies_ = std::make_unique<plat::sys::TemporaryFolder>(QStringLiteral("fennick"));
    if (!workCopies_->isValid()) {
        // Only a folder of the user's alone takes the copy of a source (TemporaryFolder). The
        // window keeps the caption of the file: no table was read.
        MsgBox(workFolderRefused(workCopies_->refusal()));
        return;
    }
    setCaption(QStringLiteral("Banco de dados - Dynaset: ") + TableSource.toUpper());
    app().screen().setMousePointer(vbHourglass);
    // goOn lets events through while this method is still running. With reading_ set, Abrir and
    // Novo Sombrel MDB ignore clicks, and Sair just sets leaveAfterReading_; that flag is cleared
    // here so the first poll does not cancel at once.
    reading_ = true;
    leaveAfterReading_ = false;
    Engine.mdbLimits.goOn = [this] {
        app().doEvents();
        return !leaveAfterReading_;
    };
    const plat::db::Status opened =
        Engine.openSource(LastSourceFile, TableSource, workCopies_->path(), progressShown("Lendo"));
    // The callback handles events and looks at a flag that has a meaning during a reading alone,
    // so it is taken away as soon as the call is over.
    Engine.mdbLimits.goOn = nullptr;
    reading_ = false;
    app().screen().setMousePointer(vbArrow);
    // Tested before the result, because a cancelled reading comes back as a failure too and the
    // user who asked to leave should get no message. A reading that finished before the cancel was
    // noticed ends the program here as well.
    if (leaveAfterReading_) {
        exitProgram();
        return;
    }
    if (!opened) {
        Label4.setCaption(QString());
        // Only a file in use for now keeps the source open before, as the window showed it;
        // otherwise the window is left without rows, its caption naming the table asked for.
        const bool forNow = opened.heldForNow() || opened.code() == plat::db::ErrorCode::BeingChecked;
        if (forNow)
            setCaption(captionBefore);
        else
            dropSource();
        // A legacy file the reader could not get through is said, in the reader's words, and
        // so is a database of our own that is damaged or in use; other failures leave the
        // window without rows, as they always did.
        if (tools::WriteTarget::toTell(opened))
            MsgBox(tools::failureText(opened, LastSourceFile));
        else if (isMdb && opened.code() == plat::db::ErrorCode::CannotOpen &&
                 !SourceOpener::isOwnDatabase(LastSourceFile))
            MsgBox(opened.message());
        return;
    }
    removeFieldRows();
    RowCount = Engine.rowCount();
    // RowPosition counts from 1, as it is shown; 0 stands for a table without rows.
    RowPosition = RowCount > 0 ? 1 : 0;

    BuildFieldRows();
    if (!FieldControls.empty())
        FieldControls[0]->setFocus();
    showCurrentRow();
    const double seconds = timerSeconds() - t0;
    // The time gets a decimal comma and is cut to five characters, not rounded: 1.23456 is shown
    // as "1,234".
    Label4.setCaption(QString::number(RowCount) + " cad. em" +
                      QString::number(seconds, 'g', 6).replace('.', ',').left(5) + " seg.");
}

// Leaves the window without a source. With the set closed and no controls left, refreshBound just
// forgets the row shown, so addCurrent finds nothing to store.
void fDataForm::dropSource() {
    Engine.closeSource();
    removeFieldRows();
    refreshBound(); // no row shown
    // Having no source is not the same as having an unreadable row; without this reset the add
    // buttons would stay off for a reason that is gone.
    rowUnreadable_ = false;
    RowCount = 0;
    RowPosition = 0;
    setAddEnabled();
    ShowSourcePosition();
}

// Each column gets a label and one control chosen by its type: a check box for 1, a picture for
// 11, a text box for the rest. removeFieldRows must have run before, because rows from index 1 on
// are loaded anew.
void fDataForm::BuildFieldRows() {
    // A table with 250 columns gets 201 rows, indices 0 to 200. The later columns have no label to
    // click, and FieldControls is cut to the same length.
    const int n = std::min(DataRs.fieldCount(), kMaxRows + 1);
    FieldControls.assign(n, nullptr);
    const QList<plat::db::FieldDef> defs = DataRs.fieldDefs();
    double top = 0;
    for (int i = 0; i < n; ++i) {
        const int type = plat::db::ForeignLoader::engineTypeNumber(defs[i].type);
        if (i > 0) {
            cFields.setHeight(cFields.height() + kRowHeight);
            cFieldName.load(i);
            top += kRowHeight;
        }
        Label& name = cFieldName(i);
        name.setTop(top);
        name.setCaption(defs[i].name.toUpper());
        name.setVisible(true);
        name.onClick = [this, i] { assignField(i); };
        // Takes the column name over as the search field and moves on to the criterion, so the
        // user can type what to look for at once.
        name.onDblClick = [this, i] {
            Text2(0).setText(cFieldName(i).caption());
            selectCriterion();
        };
        name.onMouseMove = [this](int, int, double, double) { Panel3D1.setCaption("Nome do campo"); };

        Control* value = nullptr;
        if (type == 1) {
            if (i > 0)
                cFieldCheck.load(i);
            CheckBox& box = cFieldCheck(i);
            // fillBoxes sets the check box too, with loadingBound_ on; without the test each row
            // shown would count as edited.
            box.onClick = [this, i] {
                if (!loadingBound_)
                    pending_[i] = cFieldCheck(i).value() == vbChecked;
            };
            box.onMouseMove = [this](int, int, double, double) { Panel3D1.setCaption("Campo de marcação"); };
            value = &box;
        } else if (type == 11) {
            if (i > 0)
                cFieldPicture.load(i);
            PictureBox& pic = cFieldPicture(i);
            pic.onClick = [this] { Label3.setVisible(false); };
            pic.onMouseMove = [this](int, int, double, double) { Panel3D1.setCaption("Campo de imagem"); };
            value = &pic;
        } else {
            if (i > 0)
                cFieldData.load(i);
            TextBox& box = cFieldData(i);
            // Each change replaces the entry of the column, so pending_ holds the latest text and
            // not the steps to it. The text is converted to the column's type later, in writeBack.
            box.onChange = [this, i] {
                if (!loadingBound_)
                    pending_[i] = cFieldData(i).text();
            };
            // Makes this box the one the clipboard squares work on.
            box.onClick = [this, i] {
                Label3.setCaption(QString::number(i));
                Label3.setVisible(true);
            };
            box.onDblClick = [this, i] { choosePicture(i); };
            box.onKeyPress = [this, i](int& key) {
                if (key != 13)
                    return;
                key = 0; // Enter goes to the next box
                // The last control keeps the focus. The next one may also be a check box or a
                // picture, since FieldControls holds all kinds in column order.
                if (i + 1 < static_cast<int>(FieldControls.size()))
                    FieldControls[i + 1]->setFocus();
            };
            box.onMouseMove = [this](int, int, double, double) { Panel3D1.setCaption("Campo para texto"); };
            value = &box;
        }
        value->setTop(top);
        value->setWidth(FieldWidthForType(type));
        value->setTabIndex(i);
        value->setVisible(true);
        FieldControls[i] = value;
    }
    cFields.setTop(TopPic.height());
    // The panel's position when scrolled to the start, and the zero point of the scroll handler.
    // The bar's maximum lies below its minimum: 20 columns under a 1188 high tool bar give a range
    // from 1188 to 1188 - 20 * 228 = -3372.
    RowBase = cFields.top();
    cScrollBar.setMin(static_cast<int>(RowBase));
    cScrollBar.setMax(static_cast<int>(RowBase - n * kRowHeight));
    cScrollBar.setValue(static_cast<int>(RowBase));
    cScrollBar.setVisible(true);
    layoutWindow();
}

// Brings the boxes in line with the current record. Without a source or a current row they are
// emptied and the result is still good. On a failure the boxes, shown_ and pending_ stay
// untouched, which showRowAfterRefusedEdit depends on.
plat::db::Status fDataForm::refreshBound() {
    const bool onRow = DataRs.isOpen() && !DataRs.bof() && !DataRs.eof();
    if (!onRow) {
        // A set whose rows could not be read is no empty one.
        if (plat::db::Status why = DataRs.isOpen() ? DataRs.readStatus() : plat::db::Status(); !why)
            return why;
        shown_ = {};
        fillBoxes(std::vector<QVariant>(FieldControls.size()), true);
        return {};
    }
    // The whole row or none of it: never boxes of two rows, or empty ones for a row that
    // could not be read.
    auto read = plat::db::ShownEntry::read(DataRs);
    if (!read)
        return read.status();
    shown_ = std::move(*read);
    fillBoxes(boxValues(shown_.values()), true);
    return {};
}

// Values are found by column name, not by position. A column the row does not hold gives an
// invalid QVariant. The result has one value per control, which is the length fillBoxes needs.
std::vector<QVariant> fDataForm::boxValues(const plat::db::RowValues& row) const {
    std::vector<QVariant> values(FieldControls.size());
    const QList<plat::db::FieldDef> defs = DataRs.fieldDefs();
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = row.value(defs[int(i)].name).value_or(QVariant());
    return values;
}

// Writes values[i] into control i, so there may be no more values than controls. It also drops
// every unsaved edit; a caller that wants edits kept has to run writeBack first.
void fDataForm::fillBoxes(const std::vector<QVariant>& values, bool enabled) {
    loadingBound_ = true;
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        Control* c = FieldControls[i];
        c->setEnabled(enabled);
        if (auto* box = dynamic_cast<TextBox*>(c)) {
            box->setText(tools::valueText(v));
            box->setSelStart(0); // a long value shows its beginning
        } else if (auto* check = dynamic_cast<CheckBox*>(c))
            check->setValue(v.toBool() ? vbChecked : vbUnchecked);
        else if (auto* pic = dynamic_cast<PictureBox*>(c))
            pic->setPicture(QImage::fromData(v.toByteArray()));
    }
    // Cleared while the flag is still set: whatever was pending belonged to the values just
    // overwritten.
    pending_.clear();
    loadingBound_ = false;
}

void fDataForm::showCurrentRow() {
    shownAs(refreshBound());
}

// Takes the result of refreshBound and brings the add buttons, the position and the messages in
// line with it. A row that was deleted meanwhile gets one more try after the list has been read
// again.
void fDataForm::shownAs(plat::db::Status shown) {
    if (shown.code() == plat::db::ErrorCode::Gone) {
        MsgBox(tools::goneText(ImportDb.path()));
        shown = plat::db::ShownEntry::readListAgain(DataRs);
        // A list that is empty after the new reading has no current record. That is no failure
        // here, as refreshBound shows it with empty boxes.
        if (shown || shown.code() == plat::db::ErrorCode::NoCurrentRecord) {
            RowCount = DataRs.recordCount();
            RowPosition = DataRs.absolutePosition() + 1;
            shown = refreshBound();
        }
    }
    // A second failure is not tried again, not even another deleted row: it ends as an unreadable
    // row like the rest.
    rowUnreadable_ = !shown;
    // No row's values stand under the position, and no edit goes into a row unseen.
    if (rowUnreadable_)
        fillBoxes(std::vector<QVariant>(FieldControls.size()), false);
    setAddEnabled();
    ShowSourcePosition();
    if (rowUnreadable_)
        MsgBox(QStringLiteral("O registro não pode ser mostrado.\n") +
               tools::stepFailureText(shown, ImportDb.path()));
}

void fDataForm::showRowAfterRefusedEdit() {
    // The refusal was said. While the file cannot be read the row stays as it was shown.
    const plat::db::Status shown = refreshBound();
    // A failed refreshBound left shown_ as it was, so the boxes can go back to the row read last,
    // without the refused edit. A deleted row goes the other way, since the list has to be read
    // again, and so does a window that had no row to fall back on.
    if (!shown && shown.code() != plat::db::ErrorCode::Gone && !shown_.isEmpty())
        fillBoxes(boxValues(shown_.values()), true);
    else
        shownAs(shown);
}

// Finishes a move, a search or a sort. Having no current record is a possible end of these and is
// shown as such; with any other failure the row, its position and the boxes stay.
void fDataForm::stepped(const plat::db::Status& moved) {
    if (!moved && moved.code() != plat::db::ErrorCode::NoCurrentRecord) {
        MsgBox(tools::stepFailureText(moved, ImportDb.path()));
        return;
    }
    RowPosition = DataRs.absolutePosition() + 1;
    showCurrentRow();
}

// Stores the pending edits as one update of the current record. True also means that there was
// nothing to store. After false the boxes still hold the refused text while pending_ is empty, so
// moveData, find and sortByField then call showRowAfterRefusedEdit.
bool fDataForm::writeBack() {
    if (pending_.empty() || !DataRs.isOpen() || DataRs.bof() || DataRs.eof())
        return true;
    const QList<plat::db::FieldDef> defs = DataRs.fieldDefs();
    if (const plat::db::Status st = DataRs.edit(); !st) {
        pending_.clear();
        tellDataError(st);
        return false;
    }
    // Text boxes leave a QString, which must first become the column's type; "abc" for a number
    // ends as a type mismatch. Check boxes leave a bool, which is passed on as it is.
    for (const auto& [i, value] : pending_) {
        std::optional<QVariant> typed = value.typeId() == QMetaType::QString
                                            ? typedValue(value.toString(), defs[i].type)
                                            : std::optional<QVariant>(value);
        plat::db::Status st = typed ? DataRs.setValue(i, *typed)
                                    : plat::db::Status(plat::db::ErrorCode::TypeMismatch, QString());
        if (!st) {
            // One refused value cancels the whole edit, so the columns set before it in this loop
            // are not stored either.
            DataRs.cancelUpdate();
            pending_.clear();
            tellDataError(st);
            return false;
        }
    }
    pending_.clear();
    if (plat::db::Status st = DataRs.update(); !st) {
        DataRs.cancelUpdate();
        tellDataError(st);
        return false;
    }
    return true;
}

void fDataForm::tellDataError(const plat::db::Status& failure) {
    const QString text = tools::failureText(failure, ImportDb.path());
    MsgBox(QStringLiteral("Data error event hit err:") + text);
    MsgBox(QStringLiteral("Error: ") + text);
}

void fDataForm::ShowSourcePosition() {
    if (!DataRs.isOpen() || rowUnreadable_) {
        Data1.setCaption(QString());
        return;
    }
    // A set without rows stands before its beginning and after its end at once. The test on
    // RowCount sends it to the next branch, which shows the end with 0.
    if (DataRs.bof() && RowCount > 0)
        Data1.setCaption("Inicio do arquivo " + QString::number(RowCount));
    else if (DataRs.eof() || RowCount == 0)
        Data1.setCaption("Final do arquivo " + QString::number(RowCount));
    else
        Data1.setCaption("Gravação " + QString::number(RowPosition) + " de " + QString::number(RowCount));
}

void fDataForm::moveData(int action) {
    if (!DataRs.isOpen())
        return;
    // An edit that cannot be written back keeps the row, shown as the file holds it.
    if (!writeBack()) {
        showRowAfterRefusedEdit();
        return;
    }
    plat::db::Status st;
    switch (action) {
    case 0:
        st = DataRs.moveFirst();
        break;
    case 1:
        // A step back from the first row leaves the set before it, where no row is current. Going
        // to the first row again keeps one shown, and st then tells how that second move went.
        // Stepping past the last row is handled the same way.
        st = DataRs.movePrevious();
        if (DataRs.bof())
            st = DataRs.moveFirst();
        break;
    case 2:
        st = DataRs.moveNext();
        if (DataRs.eof())
            st = DataRs.moveLast();
        break;
    default:
        st = DataRs.moveLast();
        break;
    }
    if (st)
        RowCount = DataRs.recordCount();
    stepped(st);
}

// Gives the column to the lowest empty slot. With slots 0 to 9 filled and slot 2 then emptied, the
// next column goes to slot 2, not 10. When all 28 are taken, slot 0 is overwritten. The same
// column may stand in several slots.
void fDataForm::assignField(int i) {
    const QString name = cFieldName(i).caption();
    for (int k = 0; k < kSlotCount; ++k) {
        if (Ziel(k).caption().isEmpty()) {
            Ziel(k).setCaption(name);
            return;
        }
    }
    Ziel(0).setCaption(name);
}

// Clears the window alone; MappingItems and the file keep the old mapping until exitProgram takes
// over the captions.
void fDataForm::clearSlots() {
    for (int k = 0; k < kSlotCount; ++k)
        Ziel(k).setCaption(QString());
}

// Read from the captions at each import, so what counts is the mapping on the screen, not the one
// loaded at start.
ImportEngine::SlotColumns fDataForm::slotColumns() const {
    ImportEngine::SlotColumns columns;
    for (int k = 0; k < kSlotCount; ++k)
        columns[k] = Ziel(k).caption();
    return columns;
}

ImportEngine::Progress fDataForm::progressShown(const QString& what) {
    // The returned function is called after this method has ended, so it keeps its own copy of the
    // text.
    return [this, what](int done, int total) {
        // A hundred steps at most: repainting for every row would cost more than the work.
        const int step = std::max(1, total / 100);
        // For 2050 rows the step is 20: the counts 20, 40 and so on to 2040 are shown, and 2050
        // passes through the second test. The lower bound of 1 avoids a division by zero with
        // fewer than 100 rows.
        if (done % step != 0 && done != total)
            return;
        Label4.setCaption(QStringLiteral("%1 %2 de %3").arg(what).arg(done).arg(total));
        refresh();
    };
}

void fDataForm::addCurrent() {
    if (rowUnreadable_ || shown_.isEmpty())
        return;
    app().screen().setMousePointer(vbHourglass);
    // The row shown, as the file holds it now, is what goes in; the boxes show it unless
    // they hold an edit not yet written back.
    const auto now = shown_.now(DataRs);
    // A deleted row goes through shownAs, which reads the list again, because the boxes show
    // something that no longer exists. Other failures are told and the window stays as it is.
    if (!now) {
        app().screen().setMousePointer(vbArrow);
        if (now.code() == plat::db::ErrorCode::Gone)
            shownAs(now.status());
        else
            MsgBox(QStringLiteral("O registro não pôde ser gravado: ") +
                   tools::failureText(now.status(), ImportDb.path()));
        return;
    }
    // fillBoxes would clear pending_, so the boxes are not brought up to date while an edit is
    // waiting in them.
    if (pending_.empty())
        fillBoxes(boxValues(now.value()), true);
    const ImportEngine::Run run = Engine.addCurrent(slotColumns(), now.value());
    app().screen().setMousePointer(vbArrow);
    // Without a source row there is nothing to store; any other failure stored nothing and
    // the user hears why, and of which file.
    if (!run.failure && run.failure.code() != plat::db::ErrorCode::NoCurrentRecord)
        MsgBox(QStringLiteral("O registro não pôde ser gravado: ") +
               tools::failureText(run.failure, run.failedFile));
}

// Stores the whole source and then ends the program; a failed run is what keeps it open. With a
// target but no source there is nothing to store and the program ends directly.
void fDataForm::addAll() {
    if (!TargetRs.isOpen())
        return;
    if (DataRs.isOpen()) {
        writeBack();
        app().screen().setMousePointer(vbHourglass);
        const ImportEngine::Run run =
            Engine.addAll(slotColumns(), [this, shown = progressShown("Gravando")](int done, int total) {
                // Follows each call of the engine, while the label changes at the steps of
                // progressShown. That function is made once, in the capture, and not anew for each
                // row.
                RowPosition = done;
                shown(done, total);
            });
        app().screen().setMousePointer(vbArrow);
        if (!run.failure.isOk()) {
            // Nothing was stored: the window shows the row the run began at, and the program
            // stays open with its mapping for a try once the cause is gone. A row another
            // program deleted left the list read again.
            RowCount = DataRs.recordCount();
            RowPosition = DataRs.absolutePosition() + 1;
            showCurrentRow();
            Label4.setCaption(QString());
            QString told = QStringLiteral("Nenhum registro foi importado");
            // The row is named when the failure belongs to one; otherwise the sentence ends after
            // "importado".
            if (run.refusedRow > 0)
                told += QStringLiteral(": o registro %1 da origem foi recusado").arg(run.refusedRow);
            told += QStringLiteral(".\n") + tools::failureText(run.failure, run.failedFile);
            if (run.failure.code() == plat::db::ErrorCode::Gone)
                told += QStringLiteral(" A lista foi lida de novo.");
            MsgBox(told);
            return;
        }
    }
    exitProgram();
}

bool fDataForm::SaveSlotMapping() {
    return SlotMappingFile::write(MappingItems);
}

// True lets the program end. Yes discards the edit and does not write it; No is the default
// button, so pressing Enter by mistake keeps the edit.
bool fDataForm::leaveOpenEdit() {
    if (pending_.empty())
        return true;
    if (MsgBox(QStringLiteral("Descartar a alteração do registro ?"), vbYesNo + vbQuestion + vbDefaultButton2,
               QStringLiteral("Sair do programa")) != vbYes)
        return false;
    pending_.clear();
    return true;
}

// The way out for Sair, for a finished addAll and for a reading broken off by Sair, so the mapping
// is saved in all three cases. The captions replace items 0 to 27 of the list.
void fDataForm::exitProgram() {
    for (int k = 0; k < kSlotCount; ++k)
        MappingItems[k] = Ziel(k).caption();
    SaveSlotMapping();
    if (DataRs.isOpen())
        DataRs.close();
    app().end();
}

// Asks for a file name and has the engine make the new target there. The hourglass is set before
// the dialog, so each way out has to put the arrow back.
void fDataForm::newAddressDatabase() {
    app().screen().setMousePointer(vbHourglass);
    presetDialog(CMDialog1, QStringLiteral("novo.mdb"), QStringLiteral("Banco de dados (*.mdb)|*.mdb|"),
                 LastFolder + " - Digite o nome do novo banco de dados para salvar", LastFolder,
                 kHideReadOnly);
    if (!CMDialog1.showSave()) {
        app().screen().setMousePointer(vbArrow);
        return; // a cancelled dialog changes nothing
    }
    QString target = Folders::normalize(CMDialog1.fileName());
    if (QFileInfo(target).fileName().isEmpty()) {
        app().screen().setMousePointer(vbArrow);
        return;
    }
    // The case of the extension does not matter: "novo.MDB" stays as it is, "clientes" becomes
    // "clientes.mdb" and "dados.db" becomes "dados.db.mdb".
    if (!target.right(4).toUpper().endsWith(".MDB"))
        target += ".mdb";
    // Asked after the extension was added, because the name is final only then: typing "novo" must
    // warn about an existing "novo.mdb".
    if (QFileInfo::exists(target) && MsgBox(QStringLiteral("Gravar em cima do arquivo existente ?"),
                                            vbYesNo + vbDefaultButton2) != vbYes) {
        app().screen().setMousePointer(vbArrow);
        return;
    }
    // The open target may be the very file that is replaced.
    Engine.releaseTarget(target);
    const plat::db::Status made = Engine.newAddressDatabase(target);
    if (made.code() == plat::db::ErrorCode::CannotCreate) {
        // Without a copy of the template there is nothing to record or to place beside it.
        app().screen().setMousePointer(vbArrow);
        // The target open before may have been released for this attempt, so the add buttons are
        // set again although nothing new was made.
        setAddEnabled();
        MsgBox(QStringLiteral("O modelo emptymdb.KRD não pôde ser copiado para ") + target + ".");
        return;
    }
    LastFolder = QFileInfo(target).absolutePath();
    setAddEnabled();
    app().screen().setMousePointer(vbArrow);
    // A copy of a damaged template is no target.
    if (tools::WriteTarget::toTell(made))
        MsgBox(tools::failureText(made, target));
}

// Selects the whole criterion, so that the next text typed replaces it.
void fDataForm::selectCriterion() {
    Text3.setSelStart(0);
    Text3.setSelLength(Text3.text().size());
    Text3.setFocus();
}

// Does nothing without a field, a criterion or an open source. An unknown column is refused before
// writeBack runs, so a mistyped name does not touch an unsaved edit.
void fDataForm::find(int kind) {
    const QString field = Text2(0).text().toUpper();
    const QString text = Text3.text().toUpper();
    if (field.isEmpty() || text.isEmpty() || !DataRs.isOpen())
        return;
    // The typed column must be one of the source's; the typed text is only a value.
    const QString column = Engine.sourceField(field);
    if (column.isEmpty()) {
        MsgBox(QStringLiteral("Campo desconhecido: ") + field);
        selectCriterion();
        return;
    }
    // An edit that cannot be written back keeps the row, as a step does.
    if (writeBack())
        stepped(Engine.find(kind, column, text));
    else
        showRowAfterRefusedEdit();
    selectCriterion();
}

void fDataForm::sortByField(int i) {
    const QString typed = Text2(i).text();
    // Shows what was typed even when it turns out to name no column of the source.
    Label11.setCaption(typed);
    if (typed.isEmpty() || !DataRs.isOpen())
        return;
    const QString column = Engine.sourceField(typed);
    if (column.isEmpty()) {
        MsgBox(QStringLiteral("Campo desconhecido: ") + typed);
        return;
    }
    // The rows in the new order once its first row is read; else the order stays. An edit
    // that cannot be written back keeps the row, as a step does.
    if (writeBack())
        stepped(Engine.sortDescending(column));
    else
        showRowAfterRefusedEdit();
}

// The caption of Label3 is the one record of which box was clicked last. The result can be null,
// when the caption is no number for instance, so each caller has to test it.
TextBox* fDataForm::boxNamedByLabel3() const {
    bool ok = false;
    const int i = Label3.caption().toInt(&ok);
    return ok ? cFieldData.at(i) : nullptr;
}

// Puts the path of a chosen file into the text box. Label3 is set first because the box is looked
// up through it afterwards, and the dialog starts with the path the box holds now.
void fDataForm::choosePicture(int i) {
    Label3.setCaption(QString::number(i));
    presetDialog(CMD1, cFieldData(i).text(),
                 QStringLiteral(
                     "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Metafiles (*.wmf)|*.wmf|All Files (*.*)|*.*"),
                 QStringLiteral("Selecione uma imagen para carregar"), LastFolder);
    if (!CMD1.showOpen())
        return; // a cancelled dialog changes nothing
    const QString chosen = CMD1.fileName();
    if (TextBox* box = boxNamedByLabel3(); box && !chosen.isEmpty())
        box->setText(chosen);
}

void fDataForm::layoutWindow() {
    if (windowState() == vbMinimized)
        return;
    // The smallest size applies to a normal window; a maximized one keeps the size it has. The
    // design, 9504 by 6876, lies below both limits, so the call from start already enlarges the
    // window.
    if (windowState() == vbNormal && (width() < 9600 || height() < 7100)) {
        setWidth(std::max(width(), 9600.0));
        setHeight(std::max(height(), 7100.0));
    }
    TopPic.setWidth(scaleWidth());
    Panel3D1.move(0, scaleHeight() - Panel3D1.height(), scaleWidth());
    // Keeps the bar inside the right edge of the field panel: 5460 wide less 276 puts it at 5184.
    cScrollBar.setLeft(cFields.left() + cFields.width() - cScrollBar.width());
    VScroll1.setLeft(scaleWidth() - 100 - VScroll1.width());
    // The slot panel fills what is left of its bar: with an inner width of 9500 the bar stands at
    // 9148 and the panel gets 9148 - 5448 = 3700. The lower bound keeps a narrow window from
    // giving a negative width.
    SSPanel1.setWidth(std::max(0.0, VScroll1.left() - SSPanel1.left()));
    // The two scrolled areas slide under the tool bar, the hint line and their bars.
    for (Control* c : std::initializer_list<Control*>{&cScrollBar, &VScroll1, &TopPic, &Panel3D1})
        c->zOrder(0);
}

// Hints appear in Panel3D1 at the bottom edge. The areas without a hint of their own set an empty
// text, or the last hint would stay after the mouse has left its control.
void fDataForm::wireHints() {
    auto fixed = [this](Control& c, const QString& text) {
        c.onMouseMove = [this, text](int, int, double, double) { Panel3D1.setCaption(text); };
    };
    fixed(Panel3D1, QString());
    fixed(cFields, QString());
    fixed(Command6, "Primeiro");
    fixed(Command2, "Proximo");
    fixed(Command4, "Anterior");
    fixed(Command5, "Ultimo");
    fixed(Text3, QStringLiteral("Critério da procura"));
    fixed(Text2(0), QStringLiteral("Clique para marcar a ordem do grafico"));
    fixed(Picture1, "Copiar texto selecionado");
    fixed(Picture2, "Aplicar texto selecionado");
    fixed(Picture3, "Copiar e cortar texto selecionado");
    fixed(Command1, "Abrir banco de dados dbf ou mdb ");
    fixed(Command3D2, "Sair do programa");
    // The tool bar clears Label4, which holds the row count and the progress, and leaves the hint
    // line alone.
    TopPic.onMouseMove = [this](int, int, double, double) { Label4.setCaption(QString()); };
    Label4.onMouseMove = [this](int, int, double, double) { Label4.setCaption(QString()); };
}

} // namespace fennick
