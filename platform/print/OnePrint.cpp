#include "platform/print/OnePrint.h"

namespace plat::print {

namespace {
// Only the window thread prints and lets the windows run.
int& turns() {
    static int open = 0;
    return open;
}
} // namespace

OnePrint::WindowsTurn::WindowsTurn() {
    ++turns();
}

OnePrint::WindowsTurn::~WindowsTurn() {
    --turns();
}

int OnePrint::turn() {
    return turns();
}

QString OnePrint::busyWords() {
    return QStringLiteral("Es wird schon gedruckt. Bitte warten Sie, bis der Druck beendet ist.");
}

} // namespace plat::print
