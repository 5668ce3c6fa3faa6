/*
 * Flags a config as applied before raising its event, so handlers already see Applied() true.
 */
#include "persistence/configs/config.h"

namespace Thornvale::Configs {

void Config::MarkApplied() {
    applied_ = true;
    appliedEvent_.Invoke();
}

}  // namespace Thornvale::Configs
