#pragma once

#include <QLabel>

namespace plat::forms {

// The widget under labels and panels. A caption its control cannot hold (a label breaks it
// between words first) is drawn in a smaller font, step by step, until it shows whole: a
// long number, a long notice or a long state word is never cut. The control's own font
// stays the one the program set; a caption that not even the smallest size fits is drawn
// in it as it is.
class CaptionLabel : public QLabel {
public:
    // roomForMarks: the label keeps room above its text for the marks of Ä, Ö and Ü.
    CaptionLabel(QWidget* parent, bool roomForMarks);

    // The font the caption is drawn in now.
    QFont drawnFont() const;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void keepRoomForMarks();
    bool holds(const QFont& font) const;

    bool roomForMarks_;
    // The last fit and what it was found for.
    mutable QString fitText_;
    mutable QSize fitSize_;
    mutable QFont fitFrom_, fitted_;
    mutable bool fitWrap_ = false;
    mutable bool fitValid_ = false;
};

} // namespace plat::forms
