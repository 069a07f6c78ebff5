/*
 * Keeps the text in the shape of a mask, with slots to fill and literals that stay. setMask splits
 * the written mask into mask_ and slots_, which run in step with the text positions, and the other
 * methods decide by them. Text from code passes through setText and keys through defaultKeyPress;
 * both hand the finished text to TextBox::setText. With an empty mask the control acts as a plain
 * text box.
 */
#include "platform/forms/MaskEdBox.h"

#include "platform/forms/PropertyName.h"

namespace plat::forms {

MaskEdBox::MaskEdBox(Form& form, const ControlDesign& design, QWidget* parent)
    : TextBox(form, design, parent) {}

void MaskEdBox::setMask(const QString& mask) {
    written_ = mask;
    mask_.clear();
    slots_.clear();
    for (int i = 0; i < mask.size(); ++i) {
        QChar m = mask[i];
        // The mask \##-# gives the text #_-_ with the first # as a literal. A backslash at the
        // very end has nothing to escape and becomes a literal itself.
        if (m == QLatin1Char('\\') && i + 1 < mask.size()) {
            mask_ += mask[++i];
            slots_ += QChar(0);
            continue;
        }
        mask_ += m;
        slots_ += QStringLiteral("#?Aa&C9").contains(m) ? m : QChar(0);
    }
    const QString b = blank();
    TextBox::setText(b);
}

void MaskEdBox::setPromptChar(const QString& ch) {
    // An empty string is ignored, because promptChar_.at(0) needs a character.
    if (!ch.isEmpty())
        promptChar_ = ch.left(1);
}

bool MaskEdBox::isSlot(int pos) const {
    return pos >= 0 && pos < slots_.size() && !slots_[pos].isNull();
}

// Reads slots_ without a range check, so callers make sure that pos is a slot first.
bool MaskEdBox::accepts(int pos, QChar c) const {
    switch (slots_[pos].unicode()) {
    case '#':
    case '9':
        return c.isDigit();
    case '?':
        return c.isLetter();
    case 'A':
    case 'a':
        return c.isLetterOrNumber();
    default:
        return c.isPrint();
    }
}

QString MaskEdBox::blank() const {
    QString out;
    for (int i = 0; i < slots_.size(); ++i)
        out += isSlot(i) ? promptChar_.at(0) : mask_[i];
    return out;
}

QString MaskEdBox::clipText() const {
    if (mask_.isEmpty())
        return text();
    QString out;
    const QString t = text();
    for (int i = 0; i < t.size() && i < slots_.size(); ++i)
        if (isSlot(i) && t[i] != promptChar_.at(0))
            out += t[i];
    return out;
}

void MaskEdBox::setText(const QString& value) {
    if (mask_.isEmpty()) {
        TextBox::setText(value);
        return;
    }
    // The text either fits the mask as a whole or gives the characters of its slots.
    QString out = blank();
    if (value.size() == out.size()) {
        bool fits = true;
        for (int i = 0; i < out.size() && fits; ++i)
            fits = isSlot(i) ? (value[i] == promptChar_.at(0) || accepts(i, value[i])) : value[i] == mask_[i];
        if (fits) {
            TextBox::setText(value);
            return;
        }
    }
    // A character its slot refuses is dropped, and the next one tries the same slot. With the mask
    // ##-## both "1234" and "12-34" give "12-34", while "1-2" gives "12-__".
    int at = 0;
    for (QChar c : value) {
        while (at < out.size() && !isSlot(at))
            ++at;
        if (at >= out.size())
            break;
        if (accepts(at, c))
            out[at++] = c;
    }
    TextBox::setText(out);
}

bool MaskEdBox::defaultKeyPress(int ascii) {
    if (mask_.isEmpty())
        return TextBox::defaultKeyPress(ascii);
    if (locked_)
        return true;
    QString t = text();
    int pos = selStart();
    if (ascii == 8) {
        // Steps back over literals: with the caret at 3 in "12-__", the 2 is blanked and the caret
        // goes to 1.
        int back = pos - 1;
        while (back >= 0 && !isSlot(back))
            --back;
        if (back >= 0) {
            t[back] = promptChar_.at(0);
            TextBox::setText(t);
            setSelStart(back);
        }
        return true;
    }
    if (ascii < 32)
        return false;
    while (pos < t.size() && !isSlot(pos))
        ++pos;
    if (pos >= t.size() || !accepts(pos, QChar(ascii)))
        return true; // refused, as the old box beeped
    t[pos] = QChar(ascii);
    TextBox::setText(t);
    // The caret skips on to the next slot: a 2 typed at position 1 of "1_-__" leaves it at 3,
    // behind the literal.
    ++pos;
    while (pos < t.size() && !isSlot(pos))
        ++pos;
    setSelStart(pos);
    return true;
}

QVariant MaskEdBox::get(const QString& p, int index) const {
    if (is(p, "Mask"))
        return written_;
    if (is(p, "PromptChar"))
        return promptChar_;
    if (is(p, "ClipText"))
        return clipText();
    return TextBox::get(p, index);
}

bool MaskEdBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Mask"))
        setMask(v.toString());
    else if (is(p, "PromptChar"))
        setPromptChar(v.toString());
    else if (is(p, "Text"))
        setText(v.toString());
    else
        return TextBox::set(p, v, index);
    return true;
}

} // namespace plat::forms
