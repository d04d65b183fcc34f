#pragma once
// Writes the provider's events to the log, as its flags allow (a debugging aid placed in a
// scene). Fields (JSON): "logTap", "logPointer", "logPointerMove", "logDrag", "logDragMove".
#include <memory>
#include <vector>

#include "game/core/framework/view.h"
#include "game/input/input_provider.h"
#include "ioc/connection.h"

namespace rumpus::input {

class InputLogger : public core::View {
  public:
    bool logTap = false;
    bool logPointer = false;
    bool logPointerMove = false;
    bool logDrag = false;
    bool logDragMove = false;

    void Inject(ioc::Resolver& r) override { inputProvider_ = r.Get<IInputProvider>(); }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<IInputProvider> inputProvider_;
    std::vector<ioc::ScopedConnection> connections_;
};

}  // namespace rumpus::input
