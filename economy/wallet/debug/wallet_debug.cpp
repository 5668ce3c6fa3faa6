/*
 * Builds the debug panel's rows once, in Start, from a snapshot of the registry's currencies. Each
 * row is made from the template, placed below the previous one and given its currency, and then
 * the panel is stretched to fit. Currencies registered after Start get no row.
 */
#include "economy/wallet/debug/wallet_debug.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Wallet::Debug {

void WalletDebug::Inject(Engine::Injector& injector) {
    Currencies = injector.TryGet<CurrencyFactory>();
    instantiator_ = &injector.container();
}

void WalletDebug::Start() {
    currencyTypes_ = Currencies ? Currencies->Currencies() : std::vector<const ICurrencyType*>{};
    if (currencyTypes_.empty() || !instantiator_) {
        // Nothing to show: the section goes, with the separators on either side of it.
        Engine::Transform* parent = transform().parent();
        // With index 3 the neighbours are 4 and 2, and either may be missing at the ends. The
        // later one is removed first, which cannot shift the position of the earlier one.
        const int index = transform().GetSiblingIndex();
        if (parent) {
            if (Engine::Transform* next =
                    index + 1 < parent->childCount() ? parent->GetChild(index + 1) : nullptr)
                world().Destroy(&next->gameObject());
            if (Engine::Transform* previous = index > 0 ? parent->GetChild(index - 1) : nullptr)
                world().Destroy(&previous->gameObject());
        }
        world().Destroy(&gameObject());
        return;
    }
    float lineHeight = 0.0f;
    for (const ICurrencyType* currency : currencyTypes_) {
        Engine::GameObject* made = instantiator_->InstantiateTemplate(lineTemplate_, &transform());
        CurrencyDebugLine* line = made ? made->GetComponent<CurrencyDebugLine>() : nullptr;
        if (!line) {
            Engine::Log::Error("[WalletDebug] The line template '{}' gives no CurrencyDebugLine",
                               lineTemplate_);
            if (made) world().Destroy(made);
            // Every row uses the same template, so the loop stops at the first failure; rows
            // already made stay and still count towards the panel's height.
            break;
        }
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) {
            lineHeight = rect->sizeDelta().y;
            // The number of rows made so far gives the offset: at a height of 40 the rows sit at
            // 0, -40 and -80, and the panel below grows by 120.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -lineHeight * walletDebugLines_.size()});
        }
        made->SetName(made->name() + "_" + std::string(currency->Name()));
        // Set right after creation, because the row's Start reads its saved amount under the
        // currency's name.
        line->Init(*currency);
        walletDebugLines_.emplace_back(line);
    }
    if (Engine::RectTransform* panel = panelRect_.Get()) {
        const Engine::Vector2 size = panel->sizeDelta();
        panel->SetSizeDelta({size.x, size.y + lineHeight * static_cast<float>(walletDebugLines_.size())});
    }
}

void WalletDebug::Visit(Engine::FieldVisitor& v) {
    v.Field("panelRect", panelRect_);
    v.Field("lineTemplate", lineTemplate_);
}

}  // namespace Thornvale::Wallet::Debug
#endif
