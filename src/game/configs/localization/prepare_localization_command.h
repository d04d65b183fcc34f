#pragma once
// The first step of the start sequence: the text table, before anything shows a text.
#include "game/configs/localization/l10n.h"
#include "ioc/command.h"

namespace rumpus::configs {

class PrepareLocalizationCommand : public ioc::Command {
  public:
    void Execute() override { L10n::Prepare(); }
};

}  // namespace rumpus::configs
