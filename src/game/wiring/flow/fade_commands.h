#pragma once
// The fader's commands. FadeIn and FadeOut hold their sequence until the overlay is opaque or
// clear; the quick ones set it at once.
#include <memory>

#include "game/wiring/flow/fader.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

class FaderCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { fader_ = core::GetView<Fader>(r); }

  protected:
    // The scene's fader; an error naming the command when the scene has none any more.
    Fader& Overlay() const;
    // Holds the sequence until the fade calls back; a command dropped with its sequence meanwhile
    // is not touched.
    void HoldFor(void (Fader::*fade)(Fader::Callback));

  private:
    engine::Ref<Fader> fader_;
    std::shared_ptr<FaderCommand*> self_ = std::make_shared<FaderCommand*>(this);
};

class FadeInCommand : public FaderCommand {
  public:
    void Execute() override { HoldFor(&Fader::FadeIn); }
};

class FadeOutCommand : public FaderCommand {
  public:
    void Execute() override { HoldFor(&Fader::FadeOut); }
};

class FadeInQuickCommand : public FaderCommand {
  public:
    void Execute() override { Overlay().FadeInQuick(); }
};

class FadeOutQuickCommand : public FaderCommand {
  public:
    void Execute() override { Overlay().FadeOutQuick(); }
};

}  // namespace rumpus::wiring
