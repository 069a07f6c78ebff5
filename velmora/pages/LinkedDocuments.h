#pragma once

#include <QString>

namespace plat::media {
class MediaPlayer;
}

namespace velmora {

class Hauptmaske;

// The twenty linked documents of an entry (prog(1) .. prog(20) on the panel Conexted): the
// buttons init(k) open a document with its registered program, a double click during an
// edit chooses one, "Verknüpfen mit einem Programm" registers a program for the current
// box's type, "Explorer" opens the folder of document 1. The panel's player ("Play",
// "Stop") plays the box after PlayPosition with the media player, a video inside Picture2.
class LinkedDocuments {
public:
    static void install(Hauptmaske& hm);

    // State the panel keeps while the main window lives.
    struct State {
        int PlayPosition = 0; // the box the player treats as current, 0 .. 20
        QString SavedBackColor;
        QString SavedForeColor;
        plat::media::MediaPlayer* player = nullptr;
    };
};

} // namespace velmora
