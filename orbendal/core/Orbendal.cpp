#include "orbendal/core/Orbendal.h"

#include "orbendal/core/FileList.h"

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
        state->leaveFile();
    // Not made anew here: at the program's end nothing may live on into static destruction.
    state.reset();
}

Orbendal::~Orbendal() {
    // The windows may be gone already: nobody is told of the check's end now.
    PlannerFileCheck.observe({});
    tellsLists_ = false;
    leaveFile();
}

void Orbendal::leaveFile() {
    if (DayRs.isOpen() && DayRs.editMode() != plat::db::EditMode::None)
        DayRs.cancelUpdate();
    const QString path = PlannerDb.isOpen() ? PlannerDb.path() : QString();
    // Closed first: the window, told by the check, finds the file gone.
    DayRs.close();
    ShownDay = {};
    PlannerDb.close();
    PlannerFileCheck.leave(path);
    ++fileTurn_;
    if (tellsLists_)
        FileList::tellEvery();
}

QString Orbendal::workFile(const QString& name) const {
    return plat::sys::Folders::findCaseInsensitive(PlannerWorkDir, name);
}

} // namespace orbendal
