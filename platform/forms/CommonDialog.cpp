#include "platform/forms/CommonDialog.h"

#include "platform/forms/Application.h"
#include "platform/forms/PropertyName.h"
#include "platform/print/OnePrint.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"

#include <QFileInfo>

namespace plat::forms {

CommonDialog::CommonDialog(Form& form, const ControlDesign& design, QWidget*)
    : Control(form, design, nullptr) {}

bool CommonDialog::show(CommonDialogKind kind) {
    CommonDialogState answer = state_;
    if (!form_.app().dialogs().commonDialog(kind, answer))
        return false;
    state_ = answer;
    return true;
}

QString CommonDialog::fileTitle() const {
    return QFileInfo(state_.fileName).fileName();
}

QVariant CommonDialog::get(const QString& p, int) const {
    if (is(p, "FileName"))
        return state_.fileName;
    if (is(p, "FileTitle"))
        return fileTitle();
    if (is(p, "DialogTitle"))
        return state_.dialogTitle;
    if (is(p, "Filter"))
        return state_.filter;
    if (is(p, "FilterIndex"))
        return state_.filterIndex;
    if (is(p, "Flags"))
        return state_.flags;
    if (is(p, "InitDir"))
        return state_.initDir;
    if (is(p, "DefaultExt"))
        return state_.defaultExt;
    if (is(p, "Color"))
        return state_.color;
    if (is(p, "FontName"))
        return state_.fontName;
    if (is(p, "FontSize"))
        return state_.fontSize;
    if (is(p, "FontBold"))
        return state_.fontBold;
    if (is(p, "FontItalic"))
        return state_.fontItalic;
    if (is(p, "Copies"))
        return state_.print.copies;
    if (is(p, "Name"))
        return name_;
    return {};
}

bool CommonDialog::set(const QString& p, const QVariant& v, int) {
    if (is(p, "FileName"))
        state_.fileName = v.toString();
    else if (is(p, "DialogTitle"))
        state_.dialogTitle = v.toString();
    else if (is(p, "Filter"))
        state_.filter = v.toString();
    else if (is(p, "FilterIndex"))
        state_.filterIndex = v.toInt();
    else if (is(p, "Flags"))
        state_.flags = v.toLongLong();
    else if (is(p, "InitDir"))
        state_.initDir = v.toString();
    else if (is(p, "DefaultExt"))
        state_.defaultExt = v.toString();
    else if (is(p, "Color"))
        state_.color = v.toLongLong();
    else if (is(p, "FontName"))
        state_.fontName = v.toString();
    else if (is(p, "FontSize"))
        state_.fontSize = v.toDouble();
    else if (is(p, "FontBold"))
        state_.fontBold = v.toBool();
    else if (is(p, "FontItalic"))
        state_.fontItalic = v.toBool();
    else if (is(p, "Copies"))
        state_.print.copies = v.toInt();
    // The old control opened its dialog when Action was set: 1 open, 2 save, 3 colour, 4 font, 5 printer.
    else if (is(p, "Action")) {
        static constexpr CommonDialogKind kinds[] = {CommonDialogKind::Open, CommonDialogKind::Save,
                                                     CommonDialogKind::Color, CommonDialogKind::Font,
                                                     CommonDialogKind::Printer};
        const int a = v.toInt();
        if (a < 1 || a > 5)
            return false;
        show(kinds[a - 1]);
    } else
        return false;
    return true;
}

bool CommonDialog::showPrinterSetup() {
    state_.flags = 64;
    return askPrinter(true);
}

bool CommonDialog::choosePrinter(bool* selection) {
    return askPrinter(false, selection);
}

bool CommonDialog::askPrinter(bool setUp, bool* selection) {
    // One print at a time: while a print runs, a print command or a set-up given between its
    // pages asks nothing and changes none of the running print's choices.
    if (plat::print::printRunning()) {
        MsgBox(plat::print::OnePrint::busyWords(), vbOKOnly + vbExclamation, QStringLiteral("Drucken"));
        return false;
    }
    auto* system = dynamic_cast<plat::print::PrinterSurface*>(&plat::print::Printer());
    // The dialog opens on what the program prints to now and how, a file chosen before
    // included, whichever window's dialog chose it. A set-up sets the printer for the
    // documents to come; a dialog before one print sets that print.
    if (system)
        state_.print = system->choices();
    // Only the one print it is asked for offers a part of its document.
    state_.selection = selection && *selection;
    const bool chosen = showPrinter();
    if (selection && chosen)
        *selection = state_.selection;
    state_.selection = false;
    if (!chosen)
        return false;
    if (system && !system->inDocument()) {
        if (setUp)
            system->choose(state_.print);
        else
            system->chooseForOnePrint(state_.print);
    }
    return true;
}

} // namespace plat::forms
