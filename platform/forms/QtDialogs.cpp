#include "platform/forms/QtDialogs.h"

#include "platform/forms/Application.h"
#include "platform/forms/PrinterDialog.h"
#include "platform/forms/TitleBar.h"
#include "platform/system/UserAction.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <iterator>

namespace plat::forms {

namespace {

// The old return code a button of a message box stands for.
constexpr const char* kResult = "vbResult";

struct ButtonSet {
    int result;
    QMessageBox::StandardButton button; // its text in the program's language comes from Qt
};

// Buttons of each style, in the order the old box showed them.
std::vector<ButtonSet> buttonsFor(int style) {
    switch (style & 7) {
    case vbOKCancel:
        return {{vbOK, QMessageBox::Ok}, {vbCancel, QMessageBox::Cancel}};
    case vbAbortRetryIgnore:
        return {
            {vbAbort, QMessageBox::Abort}, {vbRetry, QMessageBox::Retry}, {vbIgnore, QMessageBox::Ignore}};
    case vbYesNoCancel:
        return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}, {vbCancel, QMessageBox::Cancel}};
    case vbYesNo:
        return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}};
    case vbRetryCancel:
        return {{vbRetry, QMessageBox::Retry}, {vbCancel, QMessageBox::Cancel}};
    default:
        return {{vbOK, QMessageBox::Ok}};
    }
}

std::vector<QAbstractButton*> addButtons(QMessageBox& box, const std::vector<ButtonSet>& set) {
    std::vector<QAbstractButton*> made;
    for (const ButtonSet& b : set)
        made.push_back(box.addButton(b.button));
    return made;
}

// The file list's dates in the default locale: Qt's file model writes them in the
// system's, which need not be the program's language.
class LocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QStringList QtDialogs::nameFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& description = parts[i];
        if (description.trimmed().endsWith(QStringLiteral("(%1)").arg(patterns)))
            out << description.trimmed();
        else
            out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out;
}

std::unique_ptr<QMessageBox> QtDialogs::messageBox(const QString& prompt, int buttons, const QString& title) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    box->setText(prompt);
    switch (buttons & 0x70) {
    case vbCritical:
        box->setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box->setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const auto set = buttonsFor(buttons);
    const std::vector<QAbstractButton*> made = addButtons(*box, set);
    const int def = (buttons & 0x300) >> 8;
    if (def < int(made.size()))
        box->setDefaultButton(static_cast<QPushButton*>(made[def]));
    for (size_t i = 0; i < set.size(); ++i) {
        made[i]->setProperty(kResult, set[i].result);
        if (set[i].result == vbCancel || set.size() == 1)
            box->setEscapeButton(made[i]);
    }
    // The box sizes itself to its text and buttons; a title longer than those would be cut
    // in the title bar ("Eintrag...schen"), so the box is at least as wide as its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(
            new QSpacerItem(TitleBar::widthForTitle(*box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

int QtDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
    const plat::sys::UserAction::AskUser asking;
    const auto box = messageBox(prompt, buttons, title);
    bool shown = false;
    if (Application& app = Application::current(); app.holdsTypedAhead()) {
        // How the work ended stands on the screen before what the user typed meanwhile acts;
        // nothing typed until then answers it.
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        shown = true;
        app.drawNow(*box);
        app.takeQueuedInput();
        app.releaseTypedAhead();
    }
    // A key or click the user gave once it stood may have answered it during the take-in:
    // shown again, it would ask twice.
    if (!shown || box->isVisible())
        box->exec();
    if (QAbstractButton* clicked = box->clickedButton())
        return clicked->property(kResult).toInt();
    return buttonsFor(buttons).size() == 1 ? vbOK : vbCancel;
}

QStringList QtDialogs::buttonTexts(int buttons) {
    QMessageBox box;
    QStringList out;
    for (const QAbstractButton* b : addButtons(box, buttonsFor(buttons)))
        out << b->text();
    return out;
}

std::unique_ptr<QInputDialog> QtDialogs::inputDialog(const QString& prompt, const QString& title,
                                                     const QString& defaultText) {
    auto dialog = std::make_unique<QInputDialog>();
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    // The dialog sizes itself to its prompt, and keeps its layout's size; a title longer than
    // the prompt would be cut in the title bar ("Nome ...tabela"). Its layout, which the
    // dialog makes when first asked for its size, takes the title's width as well.
    dialog->sizeHint();
    if (QLayout* layout = dialog->layout())
        layout->addItem(
            new QSpacerItem(TitleBar::widthForTitle(*dialog), 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    return dialog;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const plat::sys::UserAction::AskUser asking;
    const auto dialog = inputDialog(prompt, title, defaultText);
    return dialog->exec() == QDialog::Accepted ? dialog->textValue() : QString();
}

bool QtDialogs::commonDialog(CommonDialogKind kind, CommonDialogState& s) {
    const plat::sys::UserAction::AskUser asking;
    switch (kind) {
    case CommonDialogKind::Open:
    case CommonDialogKind::Save: {
        QFileDialog dlg(nullptr, s.dialogTitle);
        QCheckBox* readOnly = prepareFileDialog(dlg, kind, s);
        const QStringList filters = nameFilters(s.filter);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        if (readOnly)
            s.flags = (s.flags & ~qint64(1)) | (readOnly->isChecked() ? 1 : 0);
        s.fileName = dlg.selectedFiles().front();
        s.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
        return true;
    }
    case CommonDialogKind::Color: {
        const QColor c = QColorDialog::getColor(toQColor(s.color), nullptr, s.dialogTitle);
        if (!c.isValid())
            return false;
        s.color = fromQColor(c);
        return true;
    }
    case CommonDialogKind::Font: {
        bool ok = false;
        const QFont initial = dialogFont(s);
        const QFont f = QFontDialog::getFont(&ok, initial, nullptr, s.dialogTitle);
        if (!ok)
            return false;
        s.fontName = chosenFontName(s.fontName, initial, f);
        s.fontSize = f.pointSizeF();
        s.fontBold = f.bold();
        s.fontItalic = f.italic();
        s.fontUnderline = f.underline();
        s.fontStrikethru = f.strikeOut();
        return true;
    }
    case CommonDialogKind::Printer:
        return PrinterDialog::ask(s.print, s.selection);
    }
    return false;
}

QCheckBox* QtDialogs::prepareFileDialog(QFileDialog& dlg, CommonDialogKind kind, const CommonDialogState& s) {
    // Qt's own dialog, not the desktop's: only it follows the program's locale.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setProxyModel(new LocalDates(&dlg));
    dlg.setAcceptMode(kind == CommonDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (kind == CommonDialogKind::Open)
        dlg.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(s.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        if (s.filterIndex >= 1 && s.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[s.filterIndex - 1]);
    }
    if (!s.initDir.isEmpty())
        dlg.setDirectory(s.initDir);
    if (!s.defaultExt.isEmpty())
        dlg.setDefaultSuffix(s.defaultExt);
    if (!s.fileName.isEmpty())
        dlg.selectFile(s.fileName);
    // Flag 4 hides the read-only box; otherwise an open dialog offers it and returns its
    // tick as flag 1.
    if (kind != CommonDialogKind::Open || (s.flags & 4))
        return nullptr;
    auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
    if (!grid)
        return nullptr;
    auto* readOnly = new QCheckBox(QLocale().language() == QLocale::Portuguese
                                       ? QStringLiteral("Abrir como somente leitura")
                                       : QStringLiteral("Schreibgeschützt öffnen"),
                                   &dlg);
    readOnly->setChecked(s.flags & 1);
    grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    return readOnly;
}

QFont QtDialogs::dialogFont(const CommonDialogState& s) {
    QFont font(s.fontName);
    if (s.fontSize > 0)
        font.setPointSizeF(s.fontSize);
    font.setBold(s.fontBold);
    font.setItalic(s.fontItalic);
    font.setUnderline(s.fontUnderline);
    font.setStrikeOut(s.fontStrikethru);
    // The dialog lists the system's families only: an old name opens on the family that
    // stands in for it, not on the first of the list.
    if (!QFontDatabase::hasFamily(s.fontName))
        font.setFamily(QFontInfo(font).family());
    // The style by the font's own name: the dialog matches it against the names in its
    // list, which the translated "Fett" of a bold font would miss.
    font.setStyleName(QFontInfo(font).styleName());
    return font;
}

QString QtDialogs::chosenFontName(const QString& before, const QFont& opened, const QFont& chosen) {
    // Left on the stand-in, the old name stays, as the files that store it expect.
    return chosen.family() == opened.family() && opened.family() != before ? before : chosen.family();
}

} // namespace plat::forms
