#pragma once

namespace Bowfolk {

// The saved volume switches that sound reads: the game's "Settings" save component gives them
// (nominally 0..1, default 1; the settings popup writes 0 or 1).
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    virtual float SFXVol() const = 0;
    virtual float MusicVol() const = 0;
    virtual float AmbientVol() const = 0;
};

}  // namespace Bowfolk
