#include "velmora/core/Velmora.h"

namespace velmora {

namespace {
std::unique_ptr<Velmora>& current() {
    static std::unique_ptr<Velmora> state;
    return state;
}
} // namespace

Velmora& Velmora::instance() {
    auto& state = current();
    if (!state)
        state = std::make_unique<Velmora>();
    return *state;
}

void Velmora::reset() {
    auto& state = current();
    if (state)
        state->shutdown();
    // Not made anew here: at the program's end nothing may live on into static destruction.
    state.reset();
}

Velmora::Velmora() = default;

Velmora::~Velmora() {
    // The windows may be gone already: nobody is told of the check's end now.
    AddressFileCheck.observe({});
    shutdown();
}

void Velmora::leaveAddressFile() {
    const QString path = AddressDb.isOpen() ? AddressDb.path() : QString();
    // No entry of the file is shown any more: a bookmark of it names nothing in another file.
    Shown = {};
    ShownBefore = {};
    // Recordsets before their databases.
    AddressRs.close();
    AddressDb.close();
    AddressRs2.close();
    AddressDb2.close();
    // The check stops too: it would hold the file in use, and a compaction or backup needs
    // it free. Left without a verdict, the file is looked at anew by whoever opens it next.
    AddressFileCheck.leave(path);
    ++fileTurn_;
}

void Velmora::shutdown() {
    leaveAddressFile();
    PhoneRs.close();
    PhoneDb.close();
    GlobalViewRs.close();
    GlobalViewDb.close();
}

} // namespace velmora
