#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Dialogs.h"

namespace plat::forms {

// Common dialog control: the properties of CommonDialogState, then ShowOpen, ShowSave,
// ShowColor, ShowFont, ShowPrinter. Each asks through the runtime's Dialogs seam and
// returns false when the user cancelled (the properties then stay as they were).
class CommonDialog : public Control {
public:
    CommonDialog(Form& form, const ControlDesign& design, QWidget* parent);

    CommonDialogState& state() { return state_; }
    const CommonDialogState& state() const { return state_; }

    bool showOpen() { return show(CommonDialogKind::Open); }
    bool showSave() { return show(CommonDialogKind::Save); }
    bool showColor() { return show(CommonDialogKind::Color); }
    bool showFont() { return show(CommonDialogKind::Font); }
    bool showPrinter() { return show(CommonDialogKind::Printer); }
    bool show(CommonDialogKind kind);
    // The printer dialog before one print, opened on the program's printer: what is chosen
    // there goes with the next document only, but for the printer or PDF file chosen, which
    // the program prints to from now on (not a job already running). False when the user
    // cancelled. selection, given and true, has the dialog offer printing the selection,
    // preselected; it says afterwards whether the user kept it (false: the whole document).
    bool choosePrinter(bool* selection = nullptr);
    // The print set-up dialog (Flags 64): what is chosen there takes the documents to come.
    bool showPrinterSetup();

    QString fileName() const { return state_.fileName; }
    QString fileTitle() const;
    OleColor color() const { return state_.color; }

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;

private:
    bool askPrinter(bool setUp, bool* selection = nullptr);

    CommonDialogState state_;
};

} // namespace plat::forms
