#include "orbendal/core/Orbendal.h"

#include "platform/db/WriteGuard.h"
#include "platform/system/Folders.h"

#include <memory>

namespace orbendal {

namespace {
std::unique_ptr<Orbendal>& current() {
    static std::unique_ptr<Orbendal> state;
    return state;
}
} // namespace

Orbendal& Orbendal::instance() {
    auto& state = current();
    if (!state)
        state = std::make_unique<Orbendal>();
    return *state;
}

void Orbendal::reset() {
    auto& state = current();
    if (state)
        state->shutdown();
    // Not made anew here: at the program's end nothing may live on into static destruction.
    state.reset();
}

Orbendal::~Orbendal() {
    // The windows may be gone already: nobody is told of the check's end now.
    PlannerFileCheck.observe({});
    shutdown();
}

void Orbendal::shutdown() {
    PlannerFileCheck.stop();
    // Left without a verdict: whoever opens the file next looks at it anew.
    if (PlannerDb.isOpen())
        plat::db::WriteGuard::leave(PlannerDb.path());
    DayRs.close();
    PlannerDb.close();
}

QString Orbendal::workFile(const QString& name) const {
    return plat::sys::Folders::findCaseInsensitive(PlannerWorkDir, name);
}

} // namespace orbendal
