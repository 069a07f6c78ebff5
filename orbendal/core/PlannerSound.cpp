/*
 * Plays a fixed wave file of the working folder per event, asking the tick box of the settings
 * window again before each sound.
 */
#include "orbendal/core/PlannerSound.h"

#include "orbendal/core/Orbendal.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"

namespace orbendal {

namespace {
void playWorkFile(const char* name) {
    if (PlannerSound::enabled())
        plat::sys::Sound::play(plat::sys::Folders::join(om().PlannerWorkDir, QString::fromLatin1(name)));
}
} // namespace

bool PlannerSound::enabled() {
    auto* box = plat::forms::Application::current().find(QStringLiteral("Styles.SSCheck1"));
    // A box that is not found counts as sound off, like a value other than 1.
    return box && box->get(QStringLiteral("Value")).toInt() == 1;
}

void PlannerSound::PlayClickSound() {
    playWorkFile("mapaexit.wav");
}

void PlannerSound::playDelete() {
    playWorkFile("gota.wav");
}

} // namespace orbendal
