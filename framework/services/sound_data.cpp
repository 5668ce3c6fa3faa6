/*
 * Reads and writes a sound's settings, with clips stored by name. Reading only notes the names;
 * ResolveClips later turns them into loaded clips.
 */
#include "framework/services/sound_data.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Bowfolk {

void SoundData::Visit(Engine::FieldVisitor& v) {
    std::vector<std::string> names;
    if (v.IsReading()) {
        names = pendingClipNames_.value_or(std::vector<std::string>{});
    } else if (pendingClipNames_) {
        // Names not yet resolved are written back as they were read, so saving before ResolveClips
        // loses none.
        names = *pendingClipNames_;
    } else {
        for (const auto& clip : clips) names.push_back(clip ? clip->name() : std::string());
    }
    // When the data has no "clips" member, the current clips and pending names are left alone.
    const bool hadClipsMember = !v.IsReading() || v.Peek("clips") == Engine::FieldPresence::Present;
    v.Field("clips", names);
    if (v.BeginObject("count", {"Vector2Int"})) {
        v.Int32("x", count.x, nullptr);
        v.Int32("y", count.y, nullptr);
        v.EndObject();
    }
    v.Field("probabilityAfterGuaranteeCount", probabilityAfterGuaranteeCount);
    v.Field("sound3d", sound3d);
    v.Field("loop", loop);
    v.Field("randomVolume", randomVolume);
    v.Field("randomPitch", randomPitch);
    v.Field("vibration", vibration);
    if (v.IsReading() && hadClipsMember) {
        clips.clear();
        pendingClipNames_ = std::move(names);
    }
}

void SoundData::ResolveClips(Engine::AudioClipLoader& loader) {
    if (!pendingClipNames_) return;
    clips.clear();
    // An empty name adds a null entry, so clips keep the positions of their names.
    for (const std::string& clipName : *pendingClipNames_)
        clips.push_back(clipName.empty() ? nullptr : loader.Load(clipName));
    pendingClipNames_.reset();
}

}  // namespace Bowfolk
