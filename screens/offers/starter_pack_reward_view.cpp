/*
 * Fills one row of a starter pack popup from a reward entry. Setup checks the entry's kind against
 * a fixed list, which decides only whether an icon appears, then chooses the caption: a display
 * name, a prefixed amount shortened by FormatAmount, or nothing.
 */
#include "screens/offers/starter_pack_reward_view.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "economy/catalogue/starter_pack_items.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {
// The kinds a pack grants; "" stands for no kind (an entry that grants nothing).
constexpr std::array<std::string_view, 11> kKinds{
    "", "Gold", "Davizer", "Gems", "Bomb", "Army", "DoublingArrows", "Pig", "Meteor", "NoAds", "Chest"};
}  // namespace

// Anything under 1,000 is returned unshortened, zero and negatives included.
std::string StarterPackRewardView::FormatAmount(int32_t amount) {
    if (amount < 1000) return std::to_string(amount);
    // Whole thousands stay in integers: 2,000 gives "2K" without passing through the decimal
    // format.
    if (amount % 1000 == 0) return fmt::format("{}K", amount / 1000);
    // At most one decimal, cut as the format rounds: 1,550 reads "1.6K", 1,990 "2K".
    const double thousands = amount / 1000.0;
    std::string text = fmt::format("{:.1f}", thousands);
    // Rounding can still leave a bare ".0": 1,049 formats as "1.0" and ends as "1K".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text + "K";
}

void StarterPackRewardView::Setup(const StarterPackRewardEntry& entry) {
    bool known = false;
    for (std::string_view kind : kKinds) known = known || kind == entry.Type;
    if (Engine::Image* image = icon_.Get()) {
        image->SetSpriteName(known ? entry.Icon : std::string());
        if (!known) image->gameObject().SetActive(false);
    }
    // An unknown kind loses its icon only; the caption below is still built from its amount.
    if (!known)
        Engine::Log::Warning(
            "[StarterPackRewardView] A starter pack reward of the unknown kind '{}' is shown without icon",
            entry.Type);
    // Stays empty for an amount below 1, so the label is cleared instead of reading "0". With
    // prefix "x", 1,500 reads "x1.5K".
    std::string text;
    if (entry.Type == "NoAds" || entry.Type == "Chest")
        text = entry.DisplayName;
    else if (entry.Amount >= 1)
        text = entry.Prefix + FormatAmount(entry.Amount);
    if (Engine::Text* amount = amountText_.Get()) amount->SetText(text);
}

void StarterPackRewardView::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("amountText", amountText_);
}

}  // namespace Bowfolk
