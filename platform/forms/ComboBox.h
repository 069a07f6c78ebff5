#pragma once

#include "platform/forms/ListControl.h"

class QComboBox;

namespace plat::forms {

// Combo box. Style 0 drop-down combo and 1 simple combo (editable text), 2 drop-down
// list (Text is always the chosen item). Text written by code or typed raises Change when
// it really changes; a change of ListIndex raises Click (and sets Text to the item).
class ComboBox : public ListControl {
public:
    ComboBox(Form& form, const ControlDesign& design, QWidget* parent);

    int style() const { return style_; }
    QString text() const { return text_; }
    // For style 2 only an item of the list (case-insensitive) is accepted; false otherwise.
    bool setText(const QString& text);
    int selStart() const;
    int selLength() const;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyPress(int keyAscii) override;
    void click() override;
    void applyDesign(const ControlDesign& design) override;

protected:
    void syncItems() override;
    void syncIndex() override;
    void listIndexChanged() override;

private:
    QComboBox* combo() const;
    void editTextChanged(const QString& t);
    int style_ = 0;
    QString text_;
};

} // namespace plat::forms
