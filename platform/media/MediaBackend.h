#pragma once

namespace plat::media {

// What Qt's media back end can do on this machine. Qt's GStreamer back end builds its
// pipeline from GStreamer elements and crashes when one is missing (a machine without the
// base plugins); the player asks here first and stays silent instead.
class MediaBackend {
public:
    // The back end can open and play a file.
    static bool canPlay();
    // It can also send the sound to a device.
    static bool canSound();
};

} // namespace plat::media
