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
    state.reset();
    state = std::make_unique<Velmora>();
}

Velmora::Velmora() = default;

Velmora::~Velmora() {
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
