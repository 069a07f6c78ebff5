#pragma once

#include <QString>

namespace orbendal {

// Short notices in the timed notice window `Message`, shown without blocking; the window
// closes itself when its timer fires.
class PlannerNotice {
public:
    // colour as the old 32-bit number; intervalMs 0 keeps the window's own interval.
    static void show(const QString& text, qint32 colour, int intervalMs = 0);
    // The same shown modally: the caller goes on once the timer has closed the notice.
    static void showModal(const QString& text, qint32 colour, int intervalMs);
    // Closes the notice window when it still shows text.
    static void withdraw(const QString& text);
};

} // namespace orbendal
