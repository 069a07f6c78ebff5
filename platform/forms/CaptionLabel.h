#pragma once

#include <QLabel>

namespace plat::forms {

// The widget under labels and panels. A caption its control cannot hold (a label breaks it
// between words first) is drawn in a smaller font, the largest that holds it, so a long
// number, a long notice or a long state word is never cut. The control's own font stays
// the one the program set; a caption that not even the smallest size fits is drawn in it as
// it is. The marks of Ä, Ö and Ü are drawn whole wherever the caption lies in the control.
class CaptionLabel : public QLabel {
public:
    // roomForMarks: the label keeps room above its text for the marks of Ä, Ö and Ü.
    CaptionLabel(QWidget* parent, bool roomForMarks);

    // The font the caption is drawn in now.
    QFont drawnFont() const;
    // Pixels the marks of Ä, Ö and Ü reach above the ascent this font reports.
    static int marksRoom(const QFont& font);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont fit();
    QRect inside() const;
    QRect area(const QFontMetrics& metrics) const;
    QRect textRoom(const QFontMetrics& metrics) const;
    bool inkHeld(const QFontMetrics& metrics) const;
    bool holds(double points);
    int markRoom(const QFontMetrics& metrics) const;

    bool roomForMarks_;
    // What the last fit was found for, and what it found. A new caption of the same length
    // in the same font and box most often fits at the same size: the search starts there.
    QString fitText_;
    qsizetype fitLength_ = -1;
    QSize fitBox_;
    QFont fitFrom_, fitted_;
    bool fitWrap_ = false;
};

} // namespace plat::forms
