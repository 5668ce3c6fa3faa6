/*
 * Builds an animator controller from JSON and answers lookups by name hash. Load fetches the
 * document from an asset store and FromText parses it from a string; both hand it to FromJson,
 * which lets a reader fill a fresh controller and returns it as const, or null on failure. The
 * reader goes through parameters, then the states of the layers, then transitions, because later
 * passes turn names into indices of what earlier ones stored. Those indices are plain positions in
 * the controller's vectors, so stored entries must not be reordered or removed.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Engine {

namespace {

// Builds the lookup table of the reflected CRC-32, one entry per byte value, by running the eight
// bit steps ahead of time. For i = 128 the first seven steps only shift, down to 1, and the eighth
// finds the low bit set, so table[128] is 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
// Being constexpr, the table is computed at compile time, so hashing a name during static
// initialisation does not depend on initialisation order.
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Pairs the spelling used in the JSON with its enum value. The match is exact, so "float" is not
// accepted for "Float".
struct NamedParameterType {
    const char* name;
    AnimatorControllerParameterType type;
};
constexpr NamedParameterType kParameterTypes[] = {{"Float", AnimatorControllerParameterType::Float},
                                                  {"Int", AnimatorControllerParameterType::Int},
                                                  {"Bool", AnimatorControllerParameterType::Bool},
                                                  {"Trigger", AnimatorControllerParameterType::Trigger}};

struct NamedMode {
    const char* name;
    AnimatorConditionMode mode;
};
constexpr NamedMode kModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

}  // namespace

// Standard CRC-32 over the bytes of the name, so it is case-sensitive and different names can,
// rarely, share a hash. Hashes computed elsewhere match only if they use the same algorithm.
int32_t AnimatorController::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    // Reading the bytes as unsigned char keeps those from 0x80 up, as in UTF-8 names, from being
    // sign-extended. The low byte of the running value picks the table entry, and the rest moves
    // down by eight bits.
    for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
    // The bits are kept and only read as signed, so about half of all hashes are negative:
    // "123456789" gives 0xCBF43926, which is -873187034. A negative hash is therefore not an error
    // value.
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

// Reads the JSON form; each broken entry is one warning and is left out.
class AnimatorControllerReader {
public:
    // Keeps references to both arguments, so the controller and the source name must outlive the
    // reader. A temporary string must not be passed as the source.
    AnimatorControllerReader(AnimatorController& out, const std::string& source)
        : out_(out), source_(source) {}

    // False means the controller is unusable: the document is not an object, or "layers" is
    // missing, of the wrong kind or empty. Problems further down only cost the entry concerned.
    // Parameters come first because a state's speed parameter and the conditions of transitions
    // are looked up among them.
    bool Read(const Json& doc) {
        if (!doc.is_object()) {
            Log::Error("[AnimatorController] {}: the document is not an object", source_);
            return false;
        }
        if (const Json* params = Member(doc, "parameters", Json::value_t::array))
            for (const Json& p : *params) ReadParameter(p);
        const Json* layers = Member(doc, "layers", Json::value_t::array);
        if (!layers || layers->empty()) {
            Log::Error("[AnimatorController] {}: there are no layers", source_);
            return false;
        }
        // States first, so transitions can name states declared after them.
        for (const Json& l : *layers) ReadLayerStates(l);
        // Counts stored layers, not array entries. ReadLayerStates stores one layer for each
        // object and none for anything else, so with [5, {...}] the object is entry 1 of the array
        // but layer 0 here. Both passes must skip the same entries, or transitions end up in the
        // wrong layer.
        size_t index = 0;
        for (const Json& l : *layers) {
            if (l.is_object()) ReadLayerTransitions(l, out_.layers_[index++]);
        }
        // The first layer has full weight whatever its "weight" says. The check is needed because
        // an array holding no objects passes the test above yet stores no layers.
        if (!out_.layers_.empty()) out_.layers_[0].defaultWeight = 1.0f;
        return true;
    }

private:
    // Finds an optional member. A missing or null one gives nullptr silently, so the caller's
    // default applies; one of the wrong kind gives nullptr with a warning. The pointer refers into
    // the document and is valid only while that lives unchanged.
    const Json* Member(const Json& j, const char* key, Json::value_t kind) {
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return nullptr;
        // number_float stands for any number here: the parser gives 2 an integer type and 2.0 a
        // float type, and both must be accepted as a length or a time.
        const bool ok = kind == Json::value_t::number_float ? it->is_number() : it->type() == kind;
        if (!ok) {
            Warn(std::string("'") + key + "' has the wrong kind of value");
            return nullptr;
        }
        return &*it;
    }
    float Float(const Json& j, const char* key, float fallback) {
        const Json* v = Member(j, key, Json::value_t::number_float);
        return v ? v->get<float>() : fallback;
    }
    bool Bool(const Json& j, const char* key, bool fallback) {
        const Json* v = Member(j, key, Json::value_t::boolean);
        return v ? v->get<bool>() : fallback;
    }
    std::string String(const Json& j, const char* key, std::string fallback = {}) {
        const Json* v = Member(j, key, Json::value_t::string);
        return v ? v->get<std::string>() : std::move(fallback);
    }
    void Warn(const std::string& problem) { Log::Warning("[AnimatorController] {}: {}", source_, problem); }

    // Stores one parameter, or warns and stores nothing. The push comes after the checks, so a
    // rejected entry takes up no index.
    void ReadParameter(const Json& p) {
        if (!p.is_object()) return Warn("a parameter is not an object");
        AnimatorControllerParameter param;
        param.name = String(p, "name");
        if (param.name.empty()) return Warn("a parameter has no name");
        const std::string type = String(p, "type", "Float");
        bool known = false;
        for (const auto& t : kParameterTypes) {
            if (type == t.name) {
                param.type = t.type;
                known = true;
            }
        }
        if (!known) return Warn("parameter '" + param.name + "' has the unknown type '" + type + "'");
        param.nameHash = AnimatorController::StringToHash(param.name);
        // The first declaration wins. Hashes are compared rather than names, since lookups go by
        // hash and a second entry with the same hash could never be found.
        if (out_.FindParameter(param.nameHash) >= 0)
            return Warn("parameter '" + param.name + "' is declared twice");
        switch (param.type) {
            case AnimatorControllerParameterType::Float:
                param.defaultFloat = Float(p, "default", 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                // The number is read as a float and cut towards zero, so a default of 2.9 becomes
                // 2 and -2.9 becomes -2.
                param.defaultInt = static_cast<int32_t>(Float(p, "default", 0.0f));
                break;
            case AnimatorControllerParameterType::Bool:
                param.defaultBool = Bool(p, "default", false);
                break;
            // A trigger takes no default from the document; a "default" member on it is not read.
            case AnimatorControllerParameterType::Trigger:
                break;
        }
        out_.parameters_.push_back(std::move(param));
    }

    // Returns the index of the state's clip in the controller's list, which all layers share,
    // adding the clip if its name is new. A state without "clip" uses its own name as the clip
    // name.
    int32_t Clip(const Json& s, const std::string& stateName) {
        const std::string clipName = String(s, "clip", stateName);
        // A known clip is reused as it stands: the length, loop flag and events come from the
        // first state that named it, and those written on later states are not read. If Walk and
        // Sneak both name "step" with lengths 1 and 2, both play the clip of length 1.
        for (size_t i = 0; i < out_.clips_.size(); ++i)
            if (out_.clips_[i].name == clipName) return static_cast<int32_t>(i);
        AnimationClip clip;
        clip.name = clipName;
        clip.length = Float(s, "length", 1.0f);
        // Written as a negated comparison so that NaN, which fails every ordering test, would be
        // replaced by 0 too.
        if (!(clip.length >= 0.0f)) {
            Warn("state '" + stateName + "' has a negative length; it is taken as 0");
            clip.length = 0.0f;
        }
        clip.isLooping = Bool(s, "loop", false);
        if (const Json* events = Member(s, "events", Json::value_t::array)) {
            for (const Json& e : *events) {
                if (!e.is_object()) {
                    Warn("an event of state '" + stateName + "' is not an object");
                    continue;
                }
                AnimationEventDefinition def;
                def.time = Float(e, "time", 0.0f);
                def.functionName = String(e, "function");
                def.floatParameter = Float(e, "float", 0.0f);
                def.intParameter = static_cast<int32_t>(Float(e, "int", 0.0f));
                def.stringParameter = String(e, "string");
                // Event times are fractions of the clip, not seconds, and both ends are allowed.
                // For a clip of length 2, an event at the halfway point has time 0.5; a time of
                // 1.5 is dropped.
                if (def.time < 0.0f || def.time > 1.0f) {
                    Warn("event '" + def.functionName + "' of state '" + stateName + "' lies outside 0..1");
                    continue;
                }
                // Events keep the order of the document; they are not sorted by time here.
                clip.events.push_back(std::move(def));
            }
        }
        out_.clips_.push_back(std::move(clip));
        return static_cast<int32_t>(out_.clips_.size() - 1);
    }

    // Stores one layer with its states but without transitions, which need the whole state list.
    // An object is stored even if it ends up with no states, which keeps Read's second pass in
    // step.
    void ReadLayerStates(const Json& l) {
        AnimatorControllerLayer layer;
        if (!l.is_object()) {
            Warn("a layer is not an object");
            return;
        }
        // The fallback number is the count of layers stored so far, so an unnamed first layer is
        // "Layer 0". The name must be settled before the states are read, because it goes into
        // their full path hashes.
        layer.name = String(l, "name", "Layer " + std::to_string(out_.layers_.size()));
        // Without a "weight", the first layer gets 1 and later ones 0, so an extra layer has to
        // ask for its influence.
        layer.defaultWeight = Float(l, "weight", out_.layers_.empty() ? 1.0f : 0.0f);
        if (const Json* states = Member(l, "states", Json::value_t::array)) {
            for (const Json& s : *states) {
                if (!s.is_object()) {
                    Warn("a state of layer '" + layer.name + "' is not an object");
                    continue;
                }
                AnimatorState state;
                state.name = String(s, "name");
                if (state.name.empty()) {
                    Warn("a state of layer '" + layer.name + "' has no name");
                    continue;
                }
                state.nameHash = AnimatorController::StringToHash(state.name);
                // A state is known by two hashes: for "Idle" in layer "Base" these are the hashes
                // of "Idle" and of "Base.Idle". The second tells apart states of the same name in
                // different layers.
                state.fullPathHash = AnimatorController::StringToHash(layer.name + "." + state.name);
                // The test covers this layer only, as other layers may reuse a name. It runs
                // before Clip, so a dropped duplicate does not add a clip.
                bool duplicate = false;
                for (const AnimatorState& other : layer.states)
                    duplicate = duplicate || other.nameHash == state.nameHash;
                if (duplicate) {
                    Warn("state '" + state.name + "' appears twice in layer '" + layer.name + "'");
                    continue;
                }
                state.tag = String(s, "tag");
                state.tagHash = AnimatorController::StringToHash(state.tag);
                state.speed = Float(s, "speed", 1.0f);
                state.clip = Clip(s, state.name);
                const std::string speedParameter = String(s, "speedParameter");
                if (!speedParameter.empty()) {
                    // The name is turned into an index once, at load. If it is unknown or not a
                    // float, the state is still kept, just without a speed parameter from the
                    // document.
                    const int32_t p = out_.FindParameter(AnimatorController::StringToHash(speedParameter));
                    if (p < 0 || out_.parameters_[p].type != AnimatorControllerParameterType::Float)
                        Warn("state '" + state.name + "' names '" + speedParameter +
                             "', which is no float parameter");
                    else
                        state.speedParameter = p;
                }
                layer.states.push_back(std::move(state));
            }
        }
        const std::string defaultState = String(l, "defaultState");
        if (!defaultState.empty()) {
            // Marks the state as not found during the search, so that an unknown name can be told
            // from index 0. The search has to follow the loop above, since the default may be any
            // state of the layer.
            layer.defaultState = -1;
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == defaultState) layer.defaultState = static_cast<int32_t>(i);
            if (layer.defaultState < 0) {
                Warn("layer '" + layer.name + "' starts in the unknown state '" + defaultState + "'");
                layer.defaultState = 0;
            }
        }
        out_.layers_.push_back(std::move(layer));
    }

    // Second pass over a layer, adding transitions to the states already stored. The states are
    // found again by name, because entries left out in the first pass make array positions and
    // stored indices differ.
    void ReadLayerTransitions(const Json& l, AnimatorControllerLayer& layer) {
        if (const Json* any = Member(l, "anyState", Json::value_t::array)) {
            for (const Json& t : *any) {
                AnimatorTransition transition;
                if (ReadTransition(t, layer, "any state", transition))
                    layer.anyStateTransitions.push_back(transition);
            }
        }
        const Json* states = Member(l, "states", Json::value_t::array);
        if (!states) return;
        for (const Json& s : *states) {
            if (!s.is_object()) continue;
            const int32_t from = FindState(layer, String(s, "name"));
            // Entries without a name land here as well: the first pass stores no state with an
            // empty name, so the search finds none.
            if (from < 0) continue;
            // A state that was left out (a duplicate) must not take the other's transitions.
            if (!layer.states[from].transitions.empty()) continue;
            const Json* transitions = Member(s, "transitions", Json::value_t::array);
            if (!transitions) continue;
            for (const Json& t : *transitions) {
                AnimatorTransition transition;
                if (ReadTransition(t, layer, "state '" + layer.states[from].name + "'", transition))
                    layer.states[from].transitions.push_back(transition);
            }
        }
    }

    // Searches by exact name within one layer, so a transition cannot lead to a state of another
    // layer. The result is an index into that layer's states, or -1.
    static int32_t FindState(const AnimatorControllerLayer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int32_t>(i);
        return -1;
    }

    // Fills `out` and returns true if the transition can be used. On false `out` may be half
    // filled, so the caller must discard it, as both callers do with their local variable. `from`
    // serves only the warning texts.
    bool ReadTransition(const Json& t, const AnimatorControllerLayer& layer, const std::string& from,
                        AnimatorTransition& out) {
        if (!t.is_object()) {
            Warn("a transition from " + from + " is not an object");
            return false;
        }
        const std::string to = String(t, "to");
        out.destination = FindState(layer, to);
        if (out.destination < 0) {
            Warn("a transition from " + from + " leads to the unknown state '" + to + "'");
            return false;
        }
        out.hasExitTime = Bool(t, "hasExitTime", false);
        out.exitTime = Float(t, "exitTime", 1.0f);
        // Left out, this is true, so a bare "duration" is not taken as a fraction of the state's
        // length. With neither member given, the duration is 0.
        out.hasFixedDuration = Bool(t, "fixedDuration", true);
        // A negative duration becomes 0 without a warning.
        out.duration = std::max(0.0f, Float(t, "duration", 0.0f));
        out.offset = Float(t, "offset", 0.0f);
        out.canTransitionToSelf = Bool(t, "canTransitionToSelf", false);
        if (const Json* conditions = Member(t, "conditions", Json::value_t::array)) {
            for (const Json& c : *conditions) {
                if (!c.is_object()) {
                    Warn("a condition of a transition from " + from + " is not an object");
                    // One bad condition discards the whole transition, here and below. Dropping
                    // just the condition would leave a transition that tests less than the
                    // document asks for and could fire when it should not.
                    return false;
                }
                AnimatorCondition condition;
                const std::string parameter = String(c, "parameter");
                // Conditions hold the parameter's index rather than its hash, so evaluating one
                // needs no search.
                condition.parameter = out_.FindParameter(AnimatorController::StringToHash(parameter));
                if (condition.parameter < 0) {
                    Warn("a transition from " + from + " tests the unknown parameter '" + parameter + "'");
                    return false;
                }
                const std::string mode = String(c, "mode", "If");
                bool known = false;
                for (const auto& m : kModes) {
                    if (mode == m.name) {
                        condition.mode = m.mode;
                        known = true;
                    }
                }
                if (!known) {
                    Warn("a transition from " + from + " has the unknown condition mode '" + mode + "'");
                    return false;
                }
                condition.threshold = Float(c, "threshold", 0.0f);
                out.conditions.push_back(condition);
            }
        }
        return true;
    }

    AnimatorController& out_;
    const std::string& source_;
};

// Returns null if the reader rejects the document; the partly filled controller is then freed. On
// success the caller gets a pointer to const, so several animators can share one controller.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& document,
                                                                       std::string name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::move(name);
    // The reader is given the controller's own copy of the name, since `name` has just been moved
    // from and the reader keeps a reference.
    AnimatorControllerReader reader(*controller, controller->name_);
    if (!reader.Read(document)) return nullptr;
    return controller;
}

// Returns null for malformed text as well as for a document that FromJson rejects; either way an
// error has been logged.
std::shared_ptr<const AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                       std::string name) {
    // Through the bounded parser: a damaged asset nested without end must not overflow the stack.
    Json document;
    std::string error;
    if (!ParseJson(text, document, error)) {
        Log::Error("[AnimatorController] {}: malformed JSON: {}", name, error);
        return nullptr;
    }
    return FromJson(document, std::move(name));
}

// Reads the document through the store and names the controller after the asset. A failed read is
// logged and gives null.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const AssetStore& store,
                                                                   std::string_view name) {
    const JsonAsset asset = store.ReadJson(name);
    if (!asset) {
        // Logs the file if the store reported one, otherwise the asset name asked for.
        Log::Error("[AnimatorController] {}: {}", asset.file.empty() ? std::string(name) : asset.file,
                   asset.error);
        return nullptr;
    }
    return FromJson(*asset.document, std::string(name));
}

// Returns the parameter's position, or -1 if there is none. The reader also calls this while
// parameters are still being added, to detect duplicates, so it must work on a partly filled list.
int32_t AnimatorController::FindParameter(int32_t nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int32_t>(i);
    return -1;
}

// Accepts either the hash of the bare state name or that of "Layer.State", and returns the first
// match. A layer out of range gives -1, the same as an unknown state, so callers need not check
// the layer first.
int32_t AnimatorController::FindState(int32_t layer, int32_t stateHash) const {
    if (layer < 0 || layer >= static_cast<int32_t>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == stateHash || states[i].fullPathHash == stateHash)
            return static_cast<int32_t>(i);
    return -1;
}

}  // namespace Engine
