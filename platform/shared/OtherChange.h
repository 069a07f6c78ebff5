#pragma once

namespace plat::shared {

// An entry being edited here was changed or deleted by another program meanwhile. Both
// programs say it in these words and offer the same choice.
class OtherChange {
public:
    enum class Choice { KeepMine, TakeTheirs, GoOnEditing };

    // Asks which version stays: Yes keeps the user's (the other change is overwritten), No
    // loads the stored one (the user's typing is dropped), Cancel goes on editing.
    static Choice askWhichStays();
    // Says that another program deleted the entry.
    static void tellDeleted();
};

} // namespace plat::shared
