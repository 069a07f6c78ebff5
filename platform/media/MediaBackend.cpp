/*
 * Tells whether Qt's media back end can play and sound here by looking up the GStreamer elements
 * it needs; with another back end chosen, the answer is yes without a look.
 */
#include "platform/media/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>
#include <gst/gst.h>

namespace plat::media {

namespace {

// Other back ends (chosen with QT_MEDIA_BACKEND) check their own needs.
bool usesGStreamer() {
    const QByteArray chosen = qgetenv("QT_MEDIA_BACKEND");
    return chosen.isEmpty() || chosen == "gstreamer";
}

bool haveElements(std::initializer_list<const char*> names) {
    // gst_init_check reports a failed start as false, where gst_init would end the program.
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return false;
    for (const char* name : names) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            return false;
        gst_object_unref(factory);
    }
    return true;
}

} // namespace

// Worked out once per process: a later change of QT_MEDIA_BACKEND or of the plugins has no effect.
bool MediaBackend::canPlay() {
    // The elements Qt's player pipeline is made of.
    static const bool ok =
        !usesGStreamer() ||
        haveElements({"uridecodebin", "input-selector", "queue", "identity", "fakesink", "videoconvert",
                      "videoscale", "audioconvert", "audioresample", "volume"});
    return ok;
}

bool MediaBackend::canSound() {
    static const bool ok = canPlay() && (!usesGStreamer() || haveElements({"autoaudiosink"}));
    return ok;
}

} // namespace plat::media
