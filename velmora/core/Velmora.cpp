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

void Velmora::shutdown() {
    AddressFileCheck.stop();
    // Recordsets before their databases, as the main window's unload closes them.
    AddressRs.close();
    AddressDb.close();
    AddressRs2.close();
    AddressDb2.close();
    PhoneRs.close();
    PhoneDb.close();
    GlobalViewRs.close();
    GlobalViewDb.close();
}

} // namespace velmora
