#pragma once
// Audio sources, one-shots and the master volume, over a sound device.
namespace deeplight {

class Audio {
public:
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v; }

private:
    float masterVolume_ = 1.0f;
};

}  // namespace deeplight
