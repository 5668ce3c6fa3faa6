/*
 * Plays the consent SDK from settings: requests queue their answers through Later, and Tick runs
 * them at a later frame. A form is answered by the settings, by the unattended default, or by a
 * person pressing a button on an instantiated template; the last two, like a configured "consent"
 * or "deny", end in Answer. Answer sets the status and saves the preference texts, which the
 * constructor reads back at the next start. The status itself is not read back.
 */
#include "platform/consent/consent_sdk_stand_in.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_text.h"
#include "engine/ui/button.h"

namespace Platform {

std::string_view NameOf(UmpConsentStatus status) {
    switch (status) {
        case UmpConsentStatus::Unknown: return "Unknown";
        case UmpConsentStatus::NotRequired: return "NotRequired";
        case UmpConsentStatus::Required: return "Required";
        case UmpConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

namespace {

constexpr const char* kTag = "[ConsentSdkStandIn]";

Engine::Json ErrorFields(const std::optional<UmpFormError>& error) {
    if (!error) return {{"error", nullptr}};
    return {{"error", error->message}};
}

}  // namespace

// Without a data directory sharedPrefsFile_ stays empty, which also makes StoreSharedPrefs do
// nothing. A missing file is the normal first start and passes without a warning.
ConsentSdkStandIn::ConsentSdkStandIn(Engine::World& world, ConsentStandInSettings settings,
                                     std::filesystem::path dataDirectory)
    : world_(&world),
      settings_(std::move(settings)),
      trace_(world, dataDirectory, kTraceFile, kTag) {
    if (dataDirectory.empty()) return;
    sharedPrefsFile_ = dataDirectory / kSharedPrefsFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(sharedPrefsFile_, 1u << 16);
    if (!text) {
        if (!text.notFound())
            Engine::Log::Warning("{} {}; the shared preferences start empty", kTag, text.error());
        return;
    }
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error) || !document.is_object()) {
        Engine::Log::Warning("{} {} is no JSON object of texts; the shared preferences start empty", kTag,
                             sharedPrefsFile_.string());
        return;
    }
    // Values that are not texts are left out, and since StoreSharedPrefs writes the whole map, the
    // next store drops them from the file.
    for (const auto& [key, value] : document.items())
        if (value.is_string()) sharedPrefs_[key] = value.get<std::string>();
}

// An open form is destroyed through world_, so the world must still exist at this point. Answers
// still queued are dropped without being called.
ConsentSdkStandIn::~ConsentSdkStandIn() {
    CloseForm();
}

// At least one frame passes: at frame 100, answerFrames 0 gives 101 and 5 gives 105. Entries are
// appended in due order as long as the delay stays the same, which Tick needs because it looks
// only at the front.
void ConsentSdkStandIn::Later(std::function<void()> callback) {
    later_.emplace_back(trace_.frame() + std::max<int32_t>(1, settings_.answerFrames), std::move(callback));
}

// With "never" the callback is dropped; any text other than "never" and "error" counts as success.
void ConsentSdkStandIn::RequestConsentInfoUpdate(UmpCallback onDone) {
    trace_.Write("RequestConsentInfoUpdate", {{"outcome", settings_.update}});
    if (settings_.update == "never") return;
    if (settings_.update == "error") {
        Later([this, onDone = std::move(onDone)] {
            const UmpFormError error{1, "The consent information could not be updated"};
            trace_.Write("ConsentInfoUpdated", ErrorFields(error));
            if (onDone) onDone(error);
        });
        return;
    }
    Later([this, onDone = std::move(onDone)] {
        // The entry for the configured region, if there is one, wins over this general value. An
        // Obtained status is then replaced only by 0: with 2 configured it stays Obtained.
        int status = settings_.statusAfterUpdate;
        if (const auto at = settings_.statusByRegion.find(settings_.region); at != settings_.statusByRegion.end())
            status = at->second;
        // A stored answer stays obtained, as the SDK keeps it on the device.
        if (status_ != UmpConsentStatus::Obtained || status == 0) status_ = static_cast<UmpConsentStatus>(status);
        // Set before onDone, so a callback asking for PrivacyOptionsRequirement already gets the
        // configured answer. A failed update does not set it.
        updated_ = true;
        trace_.Write("ConsentInfoUpdated", {{"error", nullptr}, {"status", std::string(NameOf(status_))}});
        if (onDone) onDone(std::nullopt);
    });
}

PrivacyOptionsRequirementStatus ConsentSdkStandIn::PrivacyOptionsRequirement() const {
    if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
    return settings_.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                            : PrivacyOptionsRequirementStatus::NotRequired;
}

// The outcome is reported but not remembered, so ShowForm does not depend on an earlier load.
void ConsentSdkStandIn::LoadConsentForm(UmpCallback onLoaded) {
    trace_.Write("LoadConsentForm", {{"outcome", settings_.formLoad}});
    if (settings_.formLoad == "never") return;
    std::optional<UmpFormError> error;
    if (settings_.formLoad == "error") error = UmpFormError{2, "The consent form could not be loaded"};
    Later([this, error, onLoaded = std::move(onLoaded)] {
        trace_.Write("ConsentFormLoaded", ErrorFields(error));
        if (onLoaded) onLoaded(error);
    });
}

void ConsentSdkStandIn::ShowConsentForm(UmpCallback onDismissed) {
    ShowForm("consent", std::move(onDismissed));
}

void ConsentSdkStandIn::ShowPrivacyOptionsForm(UmpCallback onDismissed) {
    ShowForm("privacy_options", std::move(onDismissed));
}

// The held formDismissed_ callback is itself the mark that a form is up; it is taken out when the
// form ends. The configured answer is tried first, then the unattended default, and only then is a
// real form built.
void ConsentSdkStandIn::ShowForm(std::string_view kind, UmpCallback onDismissed) {
    trace_.Write("ShowForm", {{"form", kind}, {"answer", settings_.formAnswer}});
    if (formDismissed_) {
        // One form at a time, as on the phone: the second is refused.
        Later([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(UmpFormError{3, "Another form is on screen"});
        });
        return;
    }
    formDismissed_ = std::move(onDismissed);
    formKind_ = std::string(kind);
    const std::string& answer = settings_.formAnswer;
    if (answer == "error") {
        Later([this] {
            // This path leaves the status and the stored preferences as they were, unlike Answer.
            UmpCallback done = std::exchange(formDismissed_, nullptr);
            const UmpFormError error{4, "The form could not be shown"};
            trace_.Write("FormDismissed", ErrorFields(error));
            if (done) done(error);
        });
        return;
    }
    if (answer == "consent" || answer == "deny") {
        Later([this, consent = answer == "consent"] { Answer(consent); });
        return;
    }
    if (answerUnattended_) {
        Engine::Log::Info("{} Nobody is there to answer the {} form; it answers Consent", kTag, formKind_);
        Later([this] { Answer(true); });
        return;
    }
    Engine::GameObject* form = world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(kFormTemplate);
    if (!form) return;  // the instantiator said why; the form waits as a form nobody answers would
    world_->DontDestroyOnLoad(form);
    form_ = form;
    // A button missing from the template is skipped, and that answer then cannot be given. The
    // connections are kept in formButtons_ until CloseForm clears them.
    for (const auto& [path, consent] : {std::pair{"Window/ConsentButton", true}, std::pair{"Window/DenyButton", false}})
        if (Engine::Transform* at = form->transform().Find(path))
            if (auto* button = at->gameObject().GetComponent<Engine::Button>())
                formButtons_.push_back(button->onClick().Subscribe([this, answer = consent] { Answer(answer); }));
    trace_.Write("Asking", {{"form", formKind_}});
}

// True only for a form built from the template; one answered by the settings has no object, though
// it still counts as up for ShowForm.
bool ConsentSdkStandIn::formOpen() const {
    return static_cast<bool>(form_);
}

// The caller's callback is taken out first and called last. By then the form is closed and the
// answer stored, so the callback can read the new preferences or show another form without being
// refused.
void ConsentSdkStandIn::Answer(bool consent) {
    UmpCallback done = std::exchange(formDismissed_, nullptr);
    CloseForm();
    status_ = UmpConsentStatus::Obtained;
    sharedPrefs_[kPurposeConsentsKey] = consent ? settings_.purposeConsentsGiven : settings_.purposeConsentsDenied;
    StoreSharedPrefs();
    trace_.Write("FormDismissed", {{"error", nullptr},
                                   {"form", formKind_},
                                   {"answer", consent ? "consent" : "deny"},
                                   {"purposeConsents", sharedPrefs_[kPurposeConsentsKey]}});
    if (done) done(std::nullopt);
}

// Also called when no form was built, and then there is nothing to destroy. The handle can be
// empty too if the object was destroyed elsewhere.
void ConsentSdkStandIn::CloseForm() {
    formButtons_.clear();
    if (Engine::GameObject* form = form_.Get()) world_->Destroy(form);
    form_ = {};
}

// Only keys that begin with the prefix go: "IABTCF_x" is erased, "my_IABTCF_x" stays. Answers
// already queued are not cancelled and can still change the status afterwards.
void ConsentSdkStandIn::Reset() {
    trace_.Write("Reset");
    status_ = UmpConsentStatus::Unknown;
    updated_ = false;
    std::erase_if(sharedPrefs_, [](const auto& entry) { return entry.first.rfind("IABTCF_", 0) == 0; });
    StoreSharedPrefs();
}

// Searching by string_view needs a map whose comparison accepts it without building a string.
std::string ConsentSdkStandIn::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto at = sharedPrefs_.find(key);
    return at != sharedPrefs_.end() ? at->second : std::string(defaultValue);
}

// Writes the whole map each time. When the write fails, GetString still returns the new values
// until the program ends.
void ConsentSdkStandIn::StoreSharedPrefs() {
    if (sharedPrefsFile_.empty()) return;
    Engine::Json document = Engine::Json::object();
    for (const auto& [key, value] : sharedPrefs_) document[key] = value;
    if (const Engine::IoResult written = Engine::FileSystem::WriteAllTextAtomic(sharedPrefsFile_, document.dump(2));
        !written)
        Engine::Log::Warning("{} {}; the answer stays in memory only", kTag, written.error());
}

// Due callbacks are moved out before any of them runs, because a callback may call Later and
// change the queue. With entries due at 7, 7 and 9, frame 8 runs the first two in order and leaves
// the third.
void ConsentSdkStandIn::Tick() {
    const int64_t now = trace_.frame();
    std::deque<std::function<void()>> due;
    while (!later_.empty() && later_.front().first <= now) {
        due.push_back(std::move(later_.front().second));
        later_.pop_front();
    }
    for (auto& callback : due) callback();
}

}  // namespace Platform
