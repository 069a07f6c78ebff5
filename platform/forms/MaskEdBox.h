#pragma once

#include "platform/forms/TextBox.h"

namespace plat::forms {

// Masked edit box: Mask with # (digit), ? (letter), A (letter or digit), & and C (any
// character), \ (next is literal) and literals in between; PromptChar (default "_").
// Text includes literals and prompts, ClipText only what was typed.
class MaskEdBox : public TextBox {
public:
    MaskEdBox(Form& form, const ControlDesign& design, QWidget* parent);

    QString mask() const { return written_; }
    void setMask(const QString& mask);
    QString promptChar() const { return promptChar_; }
    void setPromptChar(const QString& ch);
    QString clipText() const;
    void setText(const QString& text) override;

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyPress(int keyAscii) override;

private:
    bool isSlot(int maskPos) const;
    bool accepts(int slot, QChar c) const;
    QString blank() const;
    QString written_; // the mask as written
    QString mask_;    // one character per text position, escapes resolved
    QString slots_;   // one entry per text position: the mask character or 0 for a literal
    QString promptChar_ = "_";
};

} // namespace plat::forms
