#pragma once

namespace orbendal {

// The planner's sounds; they play only while "Sound aktivieren" of the settings window is
// ticked, and a missing file plays the system's default sound.
class PlannerSound {
public:
    static bool enabled();
    // mapaexit.wav of the working folder (PlayClickSound and PlayFormClickSound).
    static void PlayClickSound();
    static void PlayFormClickSound() { PlayClickSound(); }
    // gota.wav: a day was deleted.
    static void playDelete();
};

} // namespace orbendal
