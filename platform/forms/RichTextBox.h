#pragma once

#include "platform/forms/Control.h"

class QTextEdit;
class QTextCharFormat;

namespace plat::forms {

// Rich text box: TextRTF (the document as RTF, read and written through the RTF layer),
// Text (plain), SelStart/SelLength/SelText, SelBold/SelItalic/SelUnderline/SelStrikeThru/
// SelFontName/SelFontSize/SelColor on the selection, Locked. A change of the text raises
// Change. RTF given to the box comes back byte for byte until its text or formatting
// changes; only then is it written anew from the document.
class RichTextBox : public Control {
public:
    RichTextBox(Form& form, const ControlDesign& design, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    QString textRTF() const;
    bool setTextRTF(const QString& rtf); // false when the RTF was damaged (what could be read is kept)
    bool locked() const { return locked_; }
    void setLocked(bool on);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int pos);
    void setSelLength(int length);
    void setSelText(const QString& text);
    bool selBold() const;
    bool selItalic() const;
    bool selUnderline() const;
    bool selStrikeThru() const;
    // "" when the selection holds more than one font.
    QString selFontName() const;
    double selFontSize() const;
    OleColor selColor() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelFontName(const QString& family);
    void setSelFontSize(double points);
    void setSelColor(OleColor c);

    QVariant get(const QString& property, int index = -1) const override;
    bool set(const QString& property, const QVariant& value, int index = -1) override;
    bool defaultKeyPress(int keyAscii) override;
    void applyDesign(const ControlDesign& design) override;

private:
    QTextEdit* edit() const;
    void mergeSel(const QTextCharFormat& f);
    QString familyOf(const QTextCharFormat& f) const;
    void textChangedInWidget();
    bool locked_ = false;
    QString lastText_;
    // The RTF last given, while the document still holds exactly what it said.
    QString givenRtf_;
    bool keepGivenRtf_ = false;
    int selStart_ = 0, selLength_ = 0;
};

} // namespace plat::forms
