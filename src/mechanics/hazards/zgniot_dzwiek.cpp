/*
 * Takes the object's AudioSource once at start, then logs a line and plays the clip whenever a 3D
 * collision begins. Without a source, the line is still written.
 */
#include "mechanics/hazards/zgniot_dzwiek.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"

namespace deeplight {

void zgniot_dzwiek::start() { audioSource = object().getComponent<AudioSource>(); }

void zgniot_dzwiek::onCollisionEnter3D(const Contact&) {
    engine().log().write("zgiot");
    if (AudioSource* source = audioSource.get()) source->playOneShot(clip, volume);
}

void zgniot_dzwiek::describe(TypeBuilder<zgniot_dzwiek>& t) {
    t.field("clip", &zgniot_dzwiek::clip).field("volume", &zgniot_dzwiek::volume);
}

}  // namespace deeplight
