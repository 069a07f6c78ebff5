#include "orbendal/styles/ExtraFields.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/HauptmaskeLayout.h"
#include "orbendal/settings/Styles.h"
#include "platform/forms/Application.h"

#include <algorithm>

namespace orbendal {

using namespace plat::forms;

namespace {

// A window lower than the margin leaves the note no room rather than a negative height.
void setNoteHeight(Hauptmaske& hm, double margin) {
    hm.Bemerkung.setHeight(std::max(0.0, hm.height() - margin));
}

void gridLayout(Hauptmaske& hm) {
    setNoteHeight(hm, ExtraFields::GridMargin);
    hm.Bemerkung.refresh();
    hm.Command1.setCaption(QStringLiteral("E"));
    const double gap = 0;
    for (int r = 0; r < 7; ++r) {
        // Everything from the note and Feld(5) as they are now, so a second run lands
        // on the same places.
        const double top = hm.Bemerkung.top() + hm.Bemerkung.height() + r * hm.Feld(5).height();
        const double width = hm.Bemerkung.width() / 2 - gap;
        auto& left = hm.Feld(HauptmaskeLayout::ExtraFieldGrid[r][0]);
        left.setTop(top);
        left.setWidth(width);
        auto& right = hm.Feld(HauptmaskeLayout::ExtraFieldGrid[r][1]);
        right.setTop(top);
        right.setWidth(width);
        right.setLeft(hm.Feld(5).left() + hm.Feld(5).width() + gap);
    }
    for (int i = 0; i <= 17; ++i) {
        hm.Feld(i).setVisible(true);
        hm.Feld(i).refresh();
    }
}

void hiddenLayout(Hauptmaske& hm) {
    // Title, date and weekday keep their own visibility; the last change stays in sight.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        hm.Feld(i).setVisible(false);
    hm.Feld(11).setVisible(true);
    for (int i : {12, 14, 15, 16})
        hm.Feld(i).setVisible(false);
    setNoteHeight(hm, ExtraFields::HiddenMargin);
    hm.Command1.setCaption(QStringLiteral("V"));
}

} // namespace

void ExtraFields::ArrangeExtraFields(Styles& w) {
    auto& hm = Application::current().get<Hauptmaske>();
    if (w.Check3d1.value() == 1)
        gridLayout(hm);
    else
        hiddenLayout(hm);
}

} // namespace orbendal
