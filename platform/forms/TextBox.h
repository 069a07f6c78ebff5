#pragma once

#include "platform/forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace plat::forms {

// Text box, single or multi-line. Writing Text raises Change at once, only when the text
// really changes; the user's typing raises it too. PasswordChar, MaxLength (0 = none),
// Locked (read-only but focusable), SelStart/SelLength/SelText, Alignment.
class TextBox : public Control {
public:
    TextBox(Form& form, const ControlDesign& design, QWidget* parent);

    bool multiLine() const { return multiLine_; }
    virtual QString text() const;
    virtual void setText(const QString& text);
    QString passwordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& ch);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool locked() const { return locked_; }
    void setLocked(bool on);
    int alignment() const { return alignment_; }
    void setAlignment(int a);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int pos); // also empties the selection, as the old box did
    void setSelLength(int length);
    void setSelText(const QString& text); // replaces the selection, raises Change

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyPress(int keyAscii) override;
    bool defaultKeyDown(int keyCode, int shift) override;
    void applyDesign(const ControlDesign& design) override;

protected:
    // Called on every change of the widget's text, from code or the user.
    void textChangedInWidget();
    QString widgetText() const;
    void setWidgetText(const QString& t);
    QLineEdit* line() const;
    QPlainTextEdit* plain() const;

    bool multiLine_ = false;
    QString passwordChar_;
    int maxLength_ = 0;
    bool locked_ = false;
    int alignment_ = 0;
    QString lastText_;
    int selStart_ = 0, selLength_ = 0; // kept ourselves: offscreen widgets lose selections
};

} // namespace plat::forms
